// The rows handed to CreateBitmapIndirect: WORD-aligned, top row first,
// whatever the row length and order of the bits they come from.
#include <gtest/gtest.h>

#include <vector>

#include "play/device_bitmap_rows.h"

namespace {

// Bits of `height` rows of `widthBytes`, byte i of row r holding r * 40 + i
// (rows numbered in memory order), so that every byte tells where it was.
std::vector<BYTE> NumberedRows(int widthBytes, int height) {
  std::vector<BYTE> bits(static_cast<size_t>(widthBytes) * height);
  for (int r = 0; r < height; ++r)
    for (int i = 0; i < widthBytes; ++i) bits[static_cast<size_t>(r) * widthBytes + i] = static_cast<BYTE>(r * 40 + i);
  return bits;
}

struct RowsCase {
  const char* name;
  LONG width;
  WORD bitsPixel;
  LONG sourceWidthBytes;  // as the DIB section reports it
  LONG deviceWidthBytes;  // WORD-aligned: (width x bits + 15) / 16 x 2
  int usedBytes;          // bytes of a row the pixels fill
};

// A 10-pixel row at 24 bits takes 32 bytes in a DIB section and 30 in a
// device-dependent bitmap; at 1 bit, 4 and 2; at 32 bits both are 40.
TEST(DeviceBitmapRows, RepacksDibSectionRowsToWordAlignedOnes) {
  const RowsCase cases[] = {
      {"24 bits, 10 pixels", 10, 24, 32, 30, 30}, {"1 bit, 10 pixels", 10, 1, 4, 2, 2},
      {"1 bit, 17 pixels", 17, 1, 4, 4, 3},       {"32 bits, 10 pixels", 10, 32, 40, 40, 40},
      {"8 bits, 3 pixels", 3, 8, 4, 4, 3},
  };
  const int height = 5;
  for (const RowsCase& c : cases) {
    for (bool bottomUp : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (bottomUp ? ", bottom-up" : ", top-down"));
      std::vector<BYTE> bits = NumberedRows(c.sourceWidthBytes, height);
      const BITMAP bitmap = {0, c.width, height, c.sourceWidthBytes, 1, c.bitsPixel, bits.data()};
      std::vector<BYTE> rows;
      LONG widthBytes = 0;
      ASSERT_TRUE(DeviceBitmapRows(bitmap, bottomUp, &rows, &widthBytes));
      EXPECT_EQ(widthBytes, c.deviceWidthBytes);
      ASSERT_EQ(rows.size(), static_cast<size_t>(c.deviceWidthBytes) * height);
      for (int y = 0; y < height; ++y) {
        const int memoryRow = bottomUp ? height - 1 - y : y;
        for (int i = 0; i < c.usedBytes; ++i)
          ASSERT_EQ(rows[static_cast<size_t>(y) * c.deviceWidthBytes + i], memoryRow * 40 + i) << "row " << y;
      }
    }
  }
}

TEST(DeviceBitmapRows, RefusesBitsItCannotRead) {
  std::vector<BYTE> bits(64);
  struct Case {
    const char* name;
    BITMAP bitmap;
  };
  const Case cases[] = {
      {"no bits", {0, 4, 2, 4, 1, 8, nullptr}},
      {"rows shorter than their pixels", {0, 10, 2, 28, 1, 24, bits.data()}},
      {"negative row length", {0, 4, 2, -4, 1, 8, bits.data()}},
      {"no width", {0, 0, 2, 4, 1, 8, bits.data()}},
      {"no rows", {0, 4, 0, 4, 1, 8, bits.data()}},
      {"no depth", {0, 4, 2, 4, 1, 0, bits.data()}},
      {"rows past 31 bits", {0, 0x7FFFFFF0, 2, 0x7FFFFFFF, 1, 32, bits.data()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BYTE> rows(3);
    LONG widthBytes = -1;
    EXPECT_FALSE(DeviceBitmapRows(c.bitmap, false, &rows, &widthBytes));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(widthBytes, -1);
  }
}

}  // namespace
