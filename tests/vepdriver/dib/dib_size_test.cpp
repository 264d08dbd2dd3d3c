// Pixel array sizes and colour-table entry counts of DIB headers.
#include <gtest/gtest.h>

#include "vepdriver.h"

namespace {

BITMAPINFOHEADER Header(LONG width, LONG height, WORD bits, DWORD compression = BI_RGB, DWORD clrUsed = 0,
                        DWORD sizeImage = 0) {
  BITMAPINFOHEADER h = {};
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = bits;
  h.biCompression = compression;
  h.biSizeImage = sizeImage;
  h.biClrUsed = clrUsed;
  return h;
}

TEST(DibPixelSize, RowsArePaddedToFourBytes) {
  struct Case {
    LONG width, height;
    WORD bits;
    DWORD compression;
    DWORD expected;
  };
  const Case cases[] = {
      {1, 1, 1, BI_RGB, 4},           {32, 2, 1, BI_RGB, 8},  {33, 2, 1, BI_RGB, 16},  {3, 5, 4, BI_RGB, 20},
      {9, 1, 4, BI_RGB, 8},           {5, 3, 8, BI_RGB, 24},  {3, 2, 16, BI_RGB, 16},  {3, 2, 16, BI_BITFIELDS, 16},
      {1, 1, 24, BI_RGB, 4},          {2, 2, 24, BI_RGB, 16}, {5, -3, 24, BI_RGB, 48}, {7, 4, 32, BI_RGB, 112},
      {7, -4, 32, BI_BITFIELDS, 112},
  };
  for (const Case& c : cases) {
    BITMAPINFOHEADER h = Header(c.width, c.height, c.bits, c.compression);
    EXPECT_EQ(QM_GetDIBPixelSize(&h), c.expected) << c.width << "x" << c.height << "x" << c.bits;
  }
}

TEST(DibPixelSize, UncompressedSizeIsComputedEvenWhenTheHeaderStatesOne) {
  BITMAPINFOHEADER h = Header(2, 2, 24, BI_RGB, 0, /*sizeImage=*/4);
  EXPECT_EQ(QM_GetDIBPixelSize(&h), 16u);
}

TEST(DibPixelSize, CompressedSizeComesFromTheHeader) {
  BITMAPINFOHEADER rle = Header(100, 100, 8, BI_RLE8, 0, 777);
  EXPECT_EQ(QM_GetDIBPixelSize(&rle), 777u);
  BITMAPINFOHEADER png = Header(100, 100, 0, BI_PNG, 0, 1234);
  EXPECT_EQ(QM_GetDIBPixelSize(&png), 1234u);
}

TEST(DibPixelSize, HeadersThatCannotBeSizedGiveZero) {
  BITMAPINFOHEADER small = Header(2, 2, 24);
  small.biSize = 12;
  const BITMAPINFOHEADER bad[] = {
      Header(0, 5, 24),
      Header(-3, 5, 24),
      Header(5, 0, 24),
      Header(5, 5, 3),
      Header(5, 5, 0),
      Header(5, 5, 24, BI_BITFIELDS),
      Header(65536, 65536, 32),   // 16 GB
      Header(0x7FFFFFFF, 1, 32),  // one row of 8 GB
      Header(1, INT32_MIN, 8),    // |height| beyond 31 bits, 4 bytes a row
      small,
  };
  for (const BITMAPINFOHEADER& h : bad)
    EXPECT_EQ(QM_GetDIBPixelSize(&h), 0u) << h.biWidth << "x" << h.biHeight << "x" << h.biBitCount;
  EXPECT_EQ(QM_GetDIBPixelSize(nullptr), 0u);
  // 1 x 2^31 rows of 4 bytes is 8 GB; one row less than 2^30 rows fits.
  BITMAPINFOHEADER fits = Header(1, 0x3FFFFFFF, 8);
  EXPECT_EQ(QM_GetDIBPixelSize(&fits), 0xFFFFFFFCu);
}

TEST(DibColorCount, EntriesOfTheColourTable) {
  struct Case {
    WORD bits;
    DWORD compression;
    DWORD clrUsed;
    int expected;
  };
  const Case cases[] = {
      {1, BI_RGB, 0, 2},        {4, BI_RGB, 0, 16},       {8, BI_RGB, 0, 256},       {8, BI_RGB, 17, 17},
      {1, BI_RGB, 1, 1},        {4, BI_RGB, 99, 16},  // more than 2^bits: cut
      {8, BI_RLE8, 0, 256},     {4, BI_RLE4, 5, 5},       {16, BI_RGB, 0, 0},        {24, BI_RGB, 0, 0},
      {32, BI_RGB, 0, 0},       {24, BI_RGB, 12, 12},     {32, BI_RGB, 100000, 256}, {16, BI_BITFIELDS, 0, 3},
      {32, BI_BITFIELDS, 0, 3}, {32, BI_BITFIELDS, 2, 5},
  };
  for (const Case& c : cases) {
    BITMAPINFOHEADER h = Header(4, 4, c.bits, c.compression, c.clrUsed);
    EXPECT_EQ(QM_GetDIBColorCount(&h), c.expected) << c.bits << " bits, clrUsed " << c.clrUsed;
  }
  BITMAPINFOHEADER v5 = Header(4, 4, 32, BI_BITFIELDS);
  v5.biSize = 124;  // masks inside the header
  EXPECT_EQ(QM_GetDIBColorCount(&v5), 0);
  BITMAPINFOHEADER png = Header(4, 4, 0, BI_PNG);
  EXPECT_EQ(QM_GetDIBColorCount(&png), 0);
  EXPECT_EQ(QM_GetDIBColorCount(nullptr), 0);
}

}  // namespace
