// Mirroring the rows of a DIB and writing it as a .bmp file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "vepdriver.h"

namespace {

BITMAPINFO256 Info(LONG width, LONG height, WORD bits) {
  BITMAPINFO256 info = {};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bits;
  return info;
}

const BITMAPINFO* AsInfo(const BITMAPINFO256& info) { return reinterpret_cast<const BITMAPINFO*>(&info); }

std::vector<BYTE> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(MirrorDibBits, ReversesTheRowsKeepingEachRowsBytes) {
  // 3 x 3 at 8 bits: rows of 4 bytes (3 pixels + 1 padding byte).
  BITMAPINFO256 info = Info(3, 3, 8);
  std::vector<BYTE> bits = {1, 2, 3, 0xA, 4, 5, 6, 0xB, 7, 8, 9, 0xC};
  ASSERT_TRUE(QM_MirrorBitmapDibBits(bits.data(), AsInfo(info), 1));
  EXPECT_EQ(bits, (std::vector<BYTE>{7, 8, 9, 0xC, 4, 5, 6, 0xB, 1, 2, 3, 0xA}));

  // 2 rows, top-down, 24 bits: rows of 8 bytes.
  info = Info(2, -2, 24);
  std::vector<BYTE> two = {1, 1, 1, 2, 2, 2, 0, 0, 3, 3, 3, 4, 4, 4, 0, 0};
  ASSERT_TRUE(QM_MirrorBitmapDibBits(two.data(), AsInfo(info), 1));
  EXPECT_EQ(two, (std::vector<BYTE>{3, 3, 3, 4, 4, 4, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0}));

  info = Info(4, 1, 32);  // a single row stays
  std::vector<BYTE> one(16, 7);
  one[0] = 1;
  EXPECT_TRUE(QM_MirrorBitmapDibBits(one.data(), AsInfo(info), 1));
  EXPECT_EQ(one[0], 1);
}

TEST(MirrorDibBits, RefusesWhatItCannotMirror) {
  BITMAPINFO256 info = Info(3, 3, 8);
  std::vector<BYTE> bits(12, 0);
  EXPECT_FALSE(QM_MirrorBitmapDibBits(nullptr, AsInfo(info), 1));
  EXPECT_FALSE(QM_MirrorBitmapDibBits(bits.data(), nullptr, 1));
  EXPECT_FALSE(QM_MirrorBitmapDibBits(bits.data(), AsInfo(info), 0));
  info.bmiHeader.biCompression = BI_RLE8;
  EXPECT_FALSE(QM_MirrorBitmapDibBits(bits.data(), AsInfo(info), 1));
}

TEST(SaveBmp, WritesFileHeaderInfoColoursAndPixels) {
  TempFolder folder;
  std::string path = folder.File("two.bmp");
  // 2 x 1 at 1 bit: two colour entries, one row of 4 bytes.
  BITMAPINFO256 info = Info(2, 1, 1);
  info.bmiColors[0] = {0x10, 0x20, 0x30, 0};
  info.bmiColors[1] = {0xFF, 0xFE, 0xFD, 0};
  const BYTE pixels[4] = {0x80, 0, 0, 0};
  ASSERT_TRUE(QM_SaveBmp(Wide(path).c_str(), AsInfo(info), pixels));

  std::vector<BYTE> expected = {
      'B', 'M', 66, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,  // 14 + 40 + 8 + 4 = 66; pixels at 62
      40,  0,   0,  0, 2, 0, 0, 0, 1, 0, 0,  0, 1, 0, 1,    0,    0,    0, 0,    0,    0,    0, 0,    0, 0, 0,
      0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0x10, 0x20, 0x30, 0, 0xFF, 0xFE, 0xFD, 0, 0x80, 0, 0, 0,
  };
  EXPECT_EQ(ReadFile(path), expected);
}

TEST(SaveBmp, TwentyFourBitPixelsFollowTheHeaderDirectly) {
  TempFolder folder;
  std::string path = folder.File("rgb.bmp");
  BITMAPINFO256 info = Info(2, 2, 24);
  std::vector<BYTE> pixels(16);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<BYTE>(i + 1);
  ASSERT_TRUE(QM_SaveBmp(Wide(path).c_str(), AsInfo(info), pixels.data()));
  std::vector<BYTE> file = ReadFile(path);
  ASSERT_EQ(file.size(), 70u);
  EXPECT_EQ(file[2], 70);
  EXPECT_EQ(file[10], 54);
  EXPECT_EQ(std::vector<BYTE>(file.begin() + 54, file.end()), pixels);
}

TEST(SaveBmp, RefusesBadInputAndLeavesNoFileWhenItCannotWrite) {
  TempFolder folder;
  std::u16string path = Wide(folder.File("bad.bmp"));
  BITMAPINFO256 info = Info(2, 2, 24);
  BYTE pixels[16] = {};
  EXPECT_FALSE(QM_SaveBmp(nullptr, AsInfo(info), pixels));
  EXPECT_FALSE(QM_SaveBmp(path.c_str(), nullptr, pixels));
  EXPECT_FALSE(QM_SaveBmp(path.c_str(), AsInfo(info), nullptr));
  BITMAPINFO256 odd = info;
  odd.bmiHeader.biSize = 0x7FFFFFFF;
  EXPECT_FALSE(QM_SaveBmp(path.c_str(), AsInfo(odd), pixels));
  BITMAPINFO256 empty = Info(0, 2, 24);
  EXPECT_FALSE(QM_SaveBmp(path.c_str(), AsInfo(empty), pixels));
  EXPECT_FALSE(std::ifstream(folder.File("bad.bmp")).good());

  std::u16string noFolder = Wide(folder.File("missing/x.bmp"));
  EXPECT_FALSE(QM_SaveBmp(noFolder.c_str(), AsInfo(info), pixels));
}

}  // namespace
