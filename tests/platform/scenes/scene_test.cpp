// Draws every scene on our platform and compares it pixel for pixel with the
// reference image a real GDI painted (tests/platform/scenes/expected/, made
// by scripts/make-reference-images.sh).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "scene.h"
#include "scene_comparison.h"
#include "scene_surface.h"
#include "reference_image.h"

namespace {

// Scenes whose drawing our platform does not support yet, with the reason;
// they are skipped, not hidden.
struct PendingScene {
  const char* name;
  const char* reason;
};
const PendingScene kPending[] = {
    {"", ""},  // placeholder so the table is never empty
};

const char* PendingReason(const char* name) {
  for (const PendingScene& p : kPending)
    if (p.name[0] != '\0' && std::strcmp(p.name, name) == 0) return p.reason;
  return nullptr;
}

std::vector<const Scene*> AllScenes() {
  std::vector<const Scene*> scenes;
  for (int g = 0; g < kSceneGroupCount; ++g)
    for (int i = 0; i < kSceneGroups[g]->count; ++i) scenes.push_back(&kSceneGroups[g]->scenes[i]);
  return scenes;
}

std::string ExpectedPath(const char* name) {
  return std::string(VEP_SCENE_EXPECTED_DIR) + "/" + name + ".png";
}

class SceneTest : public ::testing::TestWithParam<const Scene*> {};

TEST_P(SceneTest, MatchesReferenceImage) {
  const Scene& scene = *GetParam();
  if (const char* reason = PendingReason(scene.name)) GTEST_SKIP() << "pending: " << reason;

  int width = 0, height = 0;
  std::vector<uint32_t> expected;
  std::string error;
  ASSERT_TRUE(ReadReferenceImage(ExpectedPath(scene.name), &width, &height, &expected, &error))
      << error;
  ASSERT_EQ(width, scene.width) << "reference image of another size: regenerate it";
  ASSERT_EQ(height, scene.height) << "reference image of another size: regenerate it";

  std::vector<uint32_t> actual;
  ASSERT_TRUE(RenderScene(scene, &actual)) << "cannot make the drawing surface";
  SceneComparison comparison = CompareScenePixels(scene, expected, actual);
  EXPECT_TRUE(comparison.matches) << comparison.report;
  if (comparison.matches && comparison.differing > 0)
    std::cout << "tolerated differences\n" << comparison.report;
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneTest, ::testing::ValuesIn(AllScenes()),
                         [](const ::testing::TestParamInfo<const Scene*>& info) {
                           return std::string(info.param->name);
                         });

// Every reference image belongs to a scene, and scene names are unique, so
// a renamed or removed scene cannot leave a stale image behind.
TEST(SceneTable, ReferenceImagesAndScenesCorrespond) {
  std::set<std::string> names;
  for (const Scene* scene : AllScenes())
    EXPECT_TRUE(names.insert(scene->name).second) << "two scenes named " << scene->name;
  for (const auto& entry : std::filesystem::directory_iterator(VEP_SCENE_EXPECTED_DIR)) {
    if (entry.path().extension() != ".png") continue;
    EXPECT_TRUE(names.count(entry.path().stem().string()))
        << entry.path().filename() << " has no scene";
  }
}

}  // namespace
