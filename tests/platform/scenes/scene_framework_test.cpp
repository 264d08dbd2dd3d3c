// The scene framework itself, without drawing: the PNG encoder of the
// reference runner, read back with libpng, and the pixel comparison with its
// tolerances and diff map.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "reference_image.h"
#include "scene.h"
#include "scene_comparison.h"
#include "stored_png.h"

namespace {

std::vector<uint32_t> Pattern(int width, int height, int colours) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.push_back((static_cast<uint32_t>((x * 7 + y * 3) % colours) * 0x010305u) & 0x00FFFFFFu);
  return pixels;
}

// Writes `png` to a file in the test's temporary folder and reads it back
// with libpng.
bool RoundTrip(const std::vector<uint8_t>& png, int* width, int* height, std::vector<uint32_t>* pixels,
               std::string* error) {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& ch : name)
    if (ch == '/') ch = '_';
  std::string path =
      (std::filesystem::temp_directory_path() / ("scene_framework_" + std::to_string(getpid()) + "_" + name + ".png"))
          .string();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::fwrite(png.data(), 1, png.size(), file);
  std::fclose(file);
  bool ok = ReadReferenceImage(path, width, height, pixels, error);
  std::remove(path.c_str());
  return ok;
}

struct EncodeCase {
  const char* what;
  int width;
  int height;
  int colours;
  int bitDepth;    // byte 24 of the file: IHDR's bit depth
  int colourType;  // byte 25: 3 palette, 2 RGB
};

class StoredPngTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(StoredPngTest, LibpngReadsBackTheSamePixels) {
  const EncodeCase& c = GetParam();
  std::vector<uint32_t> pixels = Pattern(c.width, c.height, c.colours);
  std::vector<uint8_t> png;
  ASSERT_TRUE(EncodeStoredPng(c.width, c.height, pixels, &png));
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[24], c.bitDepth);
  EXPECT_EQ(png[25], c.colourType);

  int width = 0, height = 0;
  std::vector<uint32_t> back;
  std::string error;
  ASSERT_TRUE(RoundTrip(png, &width, &height, &back, &error)) << error;
  EXPECT_EQ(width, c.width);
  EXPECT_EQ(height, c.height);
  EXPECT_EQ(back, pixels);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredPngTest,
                         ::testing::Values(EncodeCase{"one_colour_1bit", 13, 5, 1, 1, 3},
                                           EncodeCase{"three_colours_2bit", 9, 4, 3, 2, 3},
                                           EncodeCase{"ten_colours_4bit", 7, 7, 10, 4, 3},
                                           EncodeCase{"two_hundred_colours_8bit", 33, 9, 200, 8, 3},
                                           EncodeCase{"too_many_colours_rgb", 40, 20, 300, 8, 2},
                                           // 200 x 120 RGB rows are 72,120 bytes: two stored blocks.
                                           EncodeCase{"rgb_over_one_block", 200, 120, 1000, 8, 2}),
                         [](const ::testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.what); });

TEST(StoredPng, RefusesBadSizes) {
  std::vector<uint8_t> png = {1, 2, 3};
  EXPECT_FALSE(EncodeStoredPng(0, 4, std::vector<uint32_t>(4), &png));
  EXPECT_TRUE(png.empty());
  EXPECT_FALSE(EncodeStoredPng(4, -1, std::vector<uint32_t>(4), &png));
  EXPECT_FALSE(EncodeStoredPng(4, 4, std::vector<uint32_t>(15), &png));  // one pixel short
  EXPECT_FALSE(EncodeStoredPng(0x10000, 0x10000, std::vector<uint32_t>(4), &png));
  EXPECT_TRUE(png.empty());
}

// A 4 x 3 scene: white everywhere in the reference, one pixel changed at (1,1).
const uint32_t W = 0x00FFFFFFu;
const std::vector<uint32_t> kReference(12, W);
std::vector<uint32_t> WithPixel(int x, int y, uint32_t colour) {
  std::vector<uint32_t> pixels = kReference;
  pixels[static_cast<size_t>(y * 4 + x)] = colour;
  return pixels;
}

TEST(SceneComparison, IdenticalImagesMatchWithoutReport) {
  Scene scene = {"same", 4, 3, nullptr, nullptr, 0};
  // The unused top byte is not part of the colour.
  SceneComparison c = CompareScenePixels(scene, kReference, WithPixel(2, 0, 0xFFFFFFFFu));
  EXPECT_TRUE(c.matches);
  EXPECT_EQ(c.differing, 0);
  EXPECT_TRUE(c.report.empty());
}

TEST(SceneComparison, DifferenceIsMappedAndCounted) {
  Scene scene = {"one_off", 4, 3, nullptr, nullptr, 0};
  SceneComparison c = CompareScenePixels(scene, kReference, WithPixel(1, 1, 0x00123456u));
  EXPECT_FALSE(c.matches);
  EXPECT_EQ(c.differing, 1);
  EXPECT_EQ(c.unexplained, 1);
  EXPECT_NE(c.report.find("one_off: 1 of 12 pixels differ, 1 outside tolerated areas\n"), std::string::npos)
      << c.report;
  EXPECT_NE(c.report.find("....\n.X..\n....\n"), std::string::npos) << c.report;
  EXPECT_NE(c.report.find("(1,1) expected #FFFFFF got #123456"), std::string::npos) << c.report;
}

TEST(SceneComparison, ToleranceCoversItsAreaUpToItsAllowance) {
  const SceneTolerance loose[1] = {{{1, 1, 3, 3}, 1, "edge pixels of a curve"}};
  const SceneTolerance tight[1] = {{{1, 1, 3, 3}, 0, "no allowance"}};
  const SceneTolerance elsewhere[1] = {{{2, 0, 4, 1}, 5, "another area"}};
  const std::vector<uint32_t> actual = WithPixel(1, 1, 0);

  Scene tolerant = {"loose", 4, 3, nullptr, loose, 1};
  SceneComparison c = CompareScenePixels(tolerant, kReference, actual);
  EXPECT_TRUE(c.matches) << c.report;
  EXPECT_EQ(c.differing, 1);
  EXPECT_EQ(c.unexplained, 0);
  EXPECT_NE(c.report.find(".x..\n"), std::string::npos) << c.report;
  EXPECT_NE(c.report.find("1 differ, at most 1 allowed: edge pixels of a curve"), std::string::npos) << c.report;

  Scene strict = {"tight", 4, 3, nullptr, tight, 1};
  EXPECT_FALSE(CompareScenePixels(strict, kReference, actual).matches);
  Scene misplaced = {"elsewhere", 4, 3, nullptr, elsewhere, 1};
  EXPECT_FALSE(CompareScenePixels(misplaced, kReference, actual).matches);
}

TEST(SceneComparison, WrongSizeNeverMatches) {
  Scene scene = {"sized", 4, 3, nullptr, nullptr, 0};
  SceneComparison c = CompareScenePixels(scene, kReference, std::vector<uint32_t>(11, W));
  EXPECT_FALSE(c.matches);
  EXPECT_NE(c.report.find("sizes differ"), std::string::npos);
}

}  // namespace
