// Draws every scene on our platform and compares it pixel for pixel with the
// reference image a real GDI painted (tests/platform/scenes/expected/, made
// by scripts/make-reference-images.sh).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "reference_image.h"
#include "scene.h"
#include "scene_comparison.h"
#include "scene_surface.h"
#include "stored_png.h"

namespace {

// Scenes our platform does not draw as the reference does yet, each with
// what differs; they are skipped, not hidden. A listed scene that comes to
// match fails until it is taken off its list (this one or kPendingRandom).
struct PendingScene {
  const char* name;
  const char* reason;
};
const PendingScene kPending[] = {
    {"path_fill_stroke",
     "the path's Bezier curve is flattened to other points than the reference GDI's (which subdivides in 1/16 "
     "pixels, halving with (a + b + 1) / 2 and rounding each point back to whole pixels, but stops subdividing by a "
     "test not yet found): the stroke and outline along the curve differ"},
    {"arc_pie",
     "arc ends and pies: an arc's pixels are a run of the ellipse's one-pixel outline (the curve between its ends "
     "matches), but the run's ends are neither the outline pixels whose angles (of pixel centres or corners, on the "
     "ellipse's axes or not) pass the radials nor those where the radials meet the ellipse; a pie's curve, radials "
     "and fill differ (68 pixels). The one-pixel outline that pies and wide outlines rest on is itself not yet "
     "exact: the reference's is the 4-way boundary of a filled region, but the region's rows differ from the "
     "margin model's for about a third of boxes up to 25 pixels (Ellipse(3, 3, 13, 20) is one)"},
};

// The random scenes of the differential test (random_scenes.cpp) that
// differ, each with the pixels that differed when it was listed and why.
struct PendingRandomScene {
  const char* name;
  int differing;
  const char* reason;
};
constexpr const char* kBezierFlattening =
    "Bezier curves (PolyBezier, or a path's PolyBezierTo) are flattened to other points than the reference "
    "GDI's: the pixels along the curves differ";
constexpr const char* kRoundDots =
    "PS_DOT with round or square caps: the reference GDI draws only the first dot of each segment, Windows and "
    "this platform every dot";
constexpr const char* kIsotropicExtent =
    "MM_ISOTROPIC with window extent 1 x 2 and viewport extent 2 x 3: the reference GDI shrinks the viewport's x "
    "extent to 1 (1.5 rounded down), this platform to 2, so the whole drawing maps elsewhere";
const PendingRandomScene kPendingRandom[] = {
    {"random_1", 211, kBezierFlattening},  {"random_4", 71, kBezierFlattening},   {"random_9", 5387, kIsotropicExtent},
    {"random_10", 54, kBezierFlattening},  {"random_11", 155, kRoundDots},        {"random_12", 145, kBezierFlattening},
    {"random_14", 134, kBezierFlattening}, {"random_18", 6, kBezierFlattening},   {"random_20", 213, kBezierFlattening},
    {"random_21", 76, kBezierFlattening},  {"random_22", 48, kBezierFlattening},  {"random_23", 64, kBezierFlattening},
    {"random_24", 231, kRoundDots},        {"random_26", 26, kBezierFlattening},  {"random_27", 29, kBezierFlattening},
    {"random_28", 1, kBezierFlattening},   {"random_31", 227, kBezierFlattening}, {"random_35", 33, kBezierFlattening},
    {"random_37", 48, kBezierFlattening},  {"random_38", 8, kBezierFlattening},   {"random_39", 76, kBezierFlattening},
    {"random_41", 24, kBezierFlattening},  {"random_43", 34, kBezierFlattening},  {"random_45", 116, kRoundDots},
};

const char* PendingReason(const char* name) {
  for (const PendingScene& p : kPending)
    if (std::strcmp(p.name, name) == 0) return p.reason;
  for (const PendingRandomScene& p : kPendingRandom)
    if (std::strcmp(p.name, name) == 0) return p.reason;
  return nullptr;
}

// How many pixels a pending random scene differed by when it was listed;
// -1 for any other scene.
int PendingDifference(const char* name) {
  for (const PendingRandomScene& p : kPendingRandom)
    if (std::strcmp(p.name, name) == 0) return p.differing;
  return -1;
}

std::vector<const Scene*> AllScenes() {
  std::vector<const Scene*> scenes;
  for (int g = 0; g < kSceneGroupCount; ++g)
    for (int i = 0; i < kSceneGroups[g]->count; ++i) scenes.push_back(&kSceneGroups[g]->scenes[i]);
  return scenes;
}

std::string ExpectedPath(const char* name) { return std::string(VEP_SCENE_EXPECTED_DIR) + "/" + name + ".png"; }

// On a mismatch our picture is written as <build>/scene_actual/<name>.png,
// beside the reference, for a person to look at; a match removes the
// picture an earlier run may have left.
std::filesystem::path ActualImagePath(const Scene& scene) {
  return std::filesystem::path(VEP_BINARY_DIR) / "scene_actual" / (std::string(scene.name) + ".png");
}

void WriteActualImage(const Scene& scene, const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> png;
  if (!EncodeStoredPng(scene.width, scene.height, pixels, &png)) return;
  std::filesystem::path path = ActualImagePath(scene);
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (FILE* file = std::fopen(path.string().c_str(), "wb")) {
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
    std::cout << "our picture: " << path.string() << "\n";
  }
}

void RemoveActualImage(const Scene& scene) {
  std::error_code error;
  std::filesystem::remove(ActualImagePath(scene), error);
}

}  // namespace

// Names a scene in the test's messages instead of printing its address.
void PrintTo(const Scene* scene, std::ostream* out) { *out << scene->name; }

namespace {

class SceneTest : public ::testing::TestWithParam<const Scene*> {};

TEST_P(SceneTest, MatchesReferenceImage) {
  const Scene& scene = *GetParam();
  int width = 0, height = 0;
  std::vector<uint32_t> expected;
  std::string error;
  ASSERT_TRUE(ReadReferenceImage(ExpectedPath(scene.name), &width, &height, &expected, &error)) << error;
  ASSERT_EQ(width, scene.width) << "reference image of another size: regenerate it";
  ASSERT_EQ(height, scene.height) << "reference image of another size: regenerate it";

  std::vector<uint32_t> actual;
  ASSERT_TRUE(RenderScene(scene, &actual)) << "cannot make the drawing surface";
  SceneComparison comparison = CompareScenePixels(scene, expected, actual);
  if (comparison.matches)
    RemoveActualImage(scene);
  else
    WriteActualImage(scene, actual);
  if (const char* reason = PendingReason(scene.name)) {
    if (comparison.matches) FAIL() << scene.name << " is listed as pending but now matches: take it off kPending";
    // A listed random scene that comes to differ more has gained a fault.
    int listed = PendingDifference(scene.name);
    if (listed >= 0 && comparison.differing > listed)
      FAIL() << scene.name << " now differs in " << comparison.differing << " pixels, " << listed
             << " when it was listed as pending\n"
             << comparison.report;
    GTEST_SKIP() << "pending: " << reason << "; " << comparison.differing << " pixels differ";
  }
  EXPECT_TRUE(comparison.matches) << comparison.report;
  if (comparison.matches && comparison.differing > 0) std::cout << "tolerated differences\n" << comparison.report;
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneTest, ::testing::ValuesIn(AllScenes()),
                         [](const ::testing::TestParamInfo<const Scene*>& info) {
                           return std::string(info.param->name);
                         });

// Every reference image and every pending entry belongs to a scene, and scene
// names are unique, so a renamed or removed scene leaves nothing stale behind.
TEST(SceneTable, ReferenceImagesAndScenesCorrespond) {
  std::set<std::string> names;
  for (const Scene* scene : AllScenes())
    EXPECT_TRUE(names.insert(scene->name).second) << "two scenes named " << scene->name;
  for (const PendingScene& pending : kPending)
    EXPECT_TRUE(names.count(pending.name)) << "pending scene " << pending.name << " does not exist";
  for (const PendingRandomScene& pending : kPendingRandom)
    EXPECT_TRUE(names.count(pending.name)) << "pending scene " << pending.name << " does not exist";
  for (const auto& entry : std::filesystem::directory_iterator(VEP_SCENE_EXPECTED_DIR)) {
    if (entry.path().extension() != ".png") continue;
    EXPECT_TRUE(names.count(entry.path().stem().string())) << entry.path().filename() << " has no scene";
  }
}

}  // namespace
