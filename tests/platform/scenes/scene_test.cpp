// Draws every scene on our platform and compares it pixel for pixel with the
// reference image a real GDI painted (tests/platform/scenes/expected/, made
// by scripts/make-reference-images.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "metafile_scene.h"
#include "reference_image.h"
#include "scene.h"
#include "scene_comparison.h"
#include "scene_surface.h"
#include "stored_png.h"
#include "text_scene.h"

namespace {

// Scenes our platform does not draw as the reference does yet, each with
// what differs; they are skipped, not hidden. A listed scene that comes to
// match fails until it is taken off this list.
struct PendingScene {
  const char* name;
  const char* reason;
};
// None at present.
const std::vector<PendingScene> kPending = {};

// The random scenes of the differential test (random_scenes.cpp) where the
// reference GDI departs from Windows' documented behaviour and this platform
// follows Windows: each must differ from its reference by exactly the pixels
// listed, so that any other change to what it draws still fails.
struct DepartingRandomScene {
  const char* name;
  int differing;
  const char* reason;
};
constexpr const char* kRoundDots =
    "PS_DOT with round or square caps on a geometric pen: the reference GDI departs from Windows here and draws "
    "only the first dot of each segment (with flat caps it repeats the dots along the whole segment); Windows "
    "documents PS_DOT as a dotted pen whose pattern repeats along the line (ExtCreatePen), and draws every dot, "
    "each with its caps, as this platform does";
const DepartingRandomScene kDepartingRandom[] = {
    {"random_11", 155, kRoundDots},
    {"random_20", 207, kRoundDots},
    {"random_24", 231, kRoundDots},
    {"random_45", 116, kRoundDots},
};

// The blit scenes where this platform departs from the reference on
// purpose: each differs by exactly `differing` pixels, none of them by more
// than `maxChannel` in any channel (255, no bound, where the departure is
// which pixel or colour is taken rather than how it is filtered).
struct DepartingBlitScene {
  const char* name;
  int differing;
  int maxChannel;
  const char* reason;
};
constexpr const char* kAreaAverage =
    "HALFTONE onto a colour surface: Windows documents the mode as averaging the source pixels each destination "
    "pixel covers; this platform weighs every source pixel by the share of the destination pixel it lies under "
    "(a box filter, each channel rounded to the nearest), where the reference interpolates between the two "
    "nearest source pixels on each axis and leaves a 1-bit source unfiltered";
constexpr const char* kAreaAverageMono =
    "HALFTONE, both onto colour (area averaging, as for the other halftone scenes) and onto a monochrome bitmap, "
    "where this platform takes the pixel COLORONCOLOR takes, so that the source's background colour alone "
    "becomes 1, and the reference filters first";
constexpr const char* kAreaAverageSmooth =
    "HALFTONE of smooth gradients: the area average (this platform) and the reference's interpolation sample "
    "the source at positions up to half a source pixel apart, which on these slopes of at most 7 levels a pixel "
    "moves a channel by at most 6";
constexpr const char* kPatternPhase =
    "ROP3s that read both source and pattern, with source x offsets that are not multiples of 8: the reference "
    "shifts the pattern by the source's offset in some of these operations (MERGECOPY, 0x6A, 0x96 here) and not "
    "in others (0xB8, 0xE2, 0x1C, 0x78, 0xD2); Windows aligns the pattern to the brush origin on the destination "
    "(SetBrushOrgEx) whatever the source, as this platform does in every operation";
constexpr const char* kMaskBltHatch =
    "MaskBlt through operations that read a hatched brush with a moved origin: the reference paints the hatch's "
    "background white and moves its lines, where its BitBlt with the same brush uses the background colour and "
    "the origin; Windows paints a hatched brush's background in the DC's background colour (OPAQUE) aligned to "
    "the brush origin in every blit, as this platform does";
constexpr const char* kTopDownSourceY =
    "StretchDIBits of a top-down DIB from a source offset, stretched, under SRCCOPY: the reference counts sourceY "
    "from the DIB's bottom row there (and from its top under other operations); Windows documents a top-down "
    "DIB's origin as its upper-left corner, so this platform counts sourceY from the top under every operation";
// The hard-edged scenes differ by up to nearly the full range in places:
// where a single black or white source pixel falls between destination
// pixels, one filter shows it and the other averages it away.
const DepartingBlitScene kDepartingBlits[] = {
    {"blit_stretch_halftone", 4686, 194, kAreaAverage},
    {"blit_dibits_halftone", 6106, 136, kAreaAverage},
    {"blit_stretch_mono", 649, 255, kAreaAverageMono},
    {"blit_halftone_gradient", 4151, 6, kAreaAverageSmooth},
    {"blit_rops_odd_source_offsets", 765, 255, kPatternPhase},
    {"blit_maskblt_hatched", 1155, 255, kMaskBltHatch},
    {"blit_dibits_top_down_offsets", 660, 255, kTopDownSourceY},
};

const DepartingBlitScene* BlitDeparture(const char* name) {
  for (const DepartingBlitScene& d : kDepartingBlits)
    if (std::strcmp(d.name, name) == 0) return &d;
  return nullptr;
}

// The largest difference of one channel between two pictures.
int LargestChannelDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int largest = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    for (int shift = 0; shift < 24; shift += 8) {
      const int d = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
      largest = std::max(largest, d < 0 ? -d : d);
    }
  return largest;
}

const char* PendingReason(const char* name) {
  for (const PendingScene& p : kPending)
    if (std::strcmp(p.name, name) == 0) return p.reason;
  return nullptr;
}

const DepartingRandomScene* Departure(const char* name) {
  for (const DepartingRandomScene& d : kDepartingRandom)
    if (std::strcmp(d.name, name) == 0) return &d;
  return nullptr;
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
    GTEST_SKIP() << "pending: " << reason << "; " << comparison.differing << " pixels differ";
  }
  if (const DepartingRandomScene* departure = Departure(scene.name)) {
    EXPECT_EQ(comparison.differing, departure->differing)
        << scene.name << " departs from the reference on purpose (" << departure->reason
        << "), but by other pixels than when it was listed\n"
        << comparison.report;
    return;
  }
  if (const DepartingBlitScene* departure = BlitDeparture(scene.name)) {
    EXPECT_EQ(comparison.differing, departure->differing)
        << scene.name << " departs from the reference on purpose (" << departure->reason
        << "), but by other pixels than when it was listed\n"
        << comparison.report;
    EXPECT_LE(LargestChannelDifference(expected, actual), departure->maxChannel)
        << scene.name << ": a channel differs from the reference by more than the filters explain";
    return;
  }
  EXPECT_TRUE(comparison.matches) << comparison.report;
  if (comparison.matches && comparison.differing > 0) std::cout << "tolerated differences\n" << comparison.report;
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneTest, ::testing::ValuesIn(AllScenes()),
                         [](const ::testing::TestParamInfo<const Scene*>& info) {
                           return std::string(info.param->name);
                         });

// Every reference image and every pending entry belongs to a scene (a
// drawing scene, a text scene of text_scene_test or a metafile scene of
// metafile_scene_test), and scene names are unique, so a renamed or removed
// scene leaves nothing stale behind.
TEST(SceneTable, ReferenceImagesAndScenesCorrespond) {
  std::set<std::string> names;
  for (const Scene* scene : AllScenes())
    EXPECT_TRUE(names.insert(scene->name).second) << "two scenes named " << scene->name;
  std::set<std::string> imageNames = names;
  for (int i = 0; i < kTextScenes.count; ++i)
    EXPECT_TRUE(imageNames.insert(kTextScenes.scenes[i].name).second)
        << "two scenes named " << kTextScenes.scenes[i].name;
  for (int i = 0; i < kMetafileScenes.count; ++i)
    EXPECT_TRUE(imageNames.insert(kMetafileScenes.scenes[i].name).second)
        << "two scenes named " << kMetafileScenes.scenes[i].name;
  for (const PendingScene& pending : kPending)
    EXPECT_TRUE(names.count(pending.name)) << "pending scene " << pending.name << " does not exist";
  for (const DepartingRandomScene& departing : kDepartingRandom)
    EXPECT_TRUE(names.count(departing.name)) << "departing scene " << departing.name << " does not exist";
  for (const DepartingBlitScene& departing : kDepartingBlits)
    EXPECT_TRUE(names.count(departing.name)) << "departing scene " << departing.name << " does not exist";
  for (const auto& entry : std::filesystem::directory_iterator(VEP_SCENE_EXPECTED_DIR)) {
    if (entry.path().extension() != ".png") continue;
    EXPECT_TRUE(imageNames.count(entry.path().stem().string())) << entry.path().filename() << " has no scene";
  }
}

}  // namespace
