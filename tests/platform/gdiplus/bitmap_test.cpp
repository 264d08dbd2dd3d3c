// Bitmaps over the caller's memory or their own: where each pixel's bytes
// lie, what each format stores and reads back, and the arguments refused.
#include <stdint.h>

#include <vector>

#include "platform/gdiplus/gdiplus_fixture.h"

namespace {

using BitmapTest = GdiplusTest;

TEST_F(BitmapTest, WrapsTheCallersMemoryWithItsStride) {
  // 2 x 3 pixels, rows 12 bytes apart (4 bytes of padding after each row).
  std::vector<uint8_t> memory(36, 0xEE);
  GpBitmap* bitmap = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromScan0(2, 3, 12, PixelFormat32bppARGB, memory.data(), &bitmap), Ok);
  UINT width = 0, height = 0;
  EXPECT_EQ(GdipGetImageWidth(bitmap, &width), Ok);
  EXPECT_EQ(GdipGetImageHeight(bitmap, &height), Ok);
  EXPECT_EQ(width, 2u);
  EXPECT_EQ(height, 3u);

  // A write lands in the caller's bytes as B, G, R, A at row * 12 + x * 4.
  EXPECT_EQ(GdipBitmapSetPixel(bitmap, 1, 2, 0x80112233), Ok);
  EXPECT_EQ(memory[28], 0x33);
  EXPECT_EQ(memory[29], 0x22);
  EXPECT_EQ(memory[30], 0x11);
  EXPECT_EQ(memory[31], 0x80);
  EXPECT_EQ(memory[32], 0xEE);  // the padding is left alone

  // A change the caller makes is seen by the bitmap: nothing was copied.
  memory[12] = 0x01;
  memory[13] = 0x02;
  memory[14] = 0x03;
  memory[15] = 0x04;
  ARGB color = 0;
  EXPECT_EQ(GdipBitmapGetPixel(bitmap, 0, 1, &color), Ok);
  EXPECT_EQ(color, 0x04030201u);

  // Disposing leaves the caller's memory as it was.
  EXPECT_EQ(GdipDisposeImage(bitmap), Ok);
  EXPECT_EQ(memory[31], 0x80);
}

TEST_F(BitmapTest, NegativeStrideRunsRowsBackwardsFromScan0) {
  std::vector<uint8_t> memory(3 * 4, 0);
  GpBitmap* bitmap = nullptr;
  // scan0 is the last row in memory; the picture's rows run towards the start.
  ASSERT_EQ(GdipCreateBitmapFromScan0(1, 3, -4, PixelFormat32bppARGB, memory.data() + 8, &bitmap), Ok);
  EXPECT_EQ(GdipBitmapSetPixel(bitmap, 0, 0, 0xFF0000AA), Ok);
  EXPECT_EQ(GdipBitmapSetPixel(bitmap, 0, 2, 0xFF0000CC), Ok);
  EXPECT_EQ(memory[8], 0xAA);
  EXPECT_EQ(memory[0], 0xCC);
  EXPECT_EQ(GdipDisposeImage(bitmap), Ok);
}

TEST_F(BitmapTest, EachFormatStoresAndReadsAsDocumented) {
  struct Case {
    PixelFormat format;
    ARGB written;
    std::vector<uint8_t> bytes;  // the pixel's bytes in memory
    ARGB read;
  };
  const Case cases[] = {
      {PixelFormat32bppARGB, 0x80402010, {0x10, 0x20, 0x40, 0x80}, 0x80402010},
      // Premultiplied: each channel times 128 / 255, rounded; reading divides back.
      {PixelFormat32bppPARGB, 0x80402010, {0x08, 0x10, 0x20, 0x80}, 0x80402010},
      {PixelFormat32bppPARGB, 0x00FFFFFF, {0x00, 0x00, 0x00, 0x00}, 0x00000000},
      // No alpha: the colour is kept, the fourth byte unused, pixels read opaque.
      {PixelFormat32bppRGB, 0x80402010, {0x10, 0x20, 0x40, 0xEE}, 0xFF402010},
      {PixelFormat24bppRGB, 0x80402010, {0x10, 0x20, 0x40, 0xEE}, 0xFF402010},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> memory(4, 0xEE);
    GpBitmap* bitmap = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(1, 1, 4, c.format, memory.data(), &bitmap), Ok) << c.format;
    EXPECT_EQ(GdipBitmapSetPixel(bitmap, 0, 0, c.written), Ok);
    EXPECT_EQ(memory, c.bytes) << std::hex << c.format;
    ARGB color = 0;
    EXPECT_EQ(GdipBitmapGetPixel(bitmap, 0, 0, &color), Ok);
    EXPECT_EQ(color, c.read) << std::hex << c.format;
    PixelFormat format = 0;
    EXPECT_EQ(GdipGetImagePixelFormat(bitmap, &format), Ok);
    EXPECT_EQ(format, c.format);
    EXPECT_EQ(GdipDisposeImage(bitmap), Ok);
  }
}

TEST_F(BitmapTest, TwentyFourBitRowsArePackedThreeBytesAPixel) {
  std::vector<uint8_t> memory(2 * 8, 0);  // rows of 2 pixels (6 bytes) padded to 8
  GpBitmap* bitmap = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, 8, PixelFormat24bppRGB, memory.data(), &bitmap), Ok);
  EXPECT_EQ(GdipBitmapSetPixel(bitmap, 1, 1, 0xFF0A0B0C), Ok);
  EXPECT_EQ(memory[11], 0x0C);
  EXPECT_EQ(memory[12], 0x0B);
  EXPECT_EQ(memory[13], 0x0A);
  EXPECT_EQ(GdipDisposeImage(bitmap), Ok);
}

TEST_F(BitmapTest, OwnPixelsStartZeroed) {
  GpBitmap* argb = nullptr;
  GpBitmap* rgb = nullptr;
  // Without scan0 the stride is not used.
  ASSERT_EQ(GdipCreateBitmapFromScan0(3, 2, 7, PixelFormat32bppARGB, nullptr, &argb), Ok);
  ASSERT_EQ(GdipCreateBitmapFromScan0(3, 2, 0, PixelFormat24bppRGB, nullptr, &rgb), Ok);
  ARGB color = 1;
  EXPECT_EQ(GdipBitmapGetPixel(argb, 2, 1, &color), Ok);
  EXPECT_EQ(color, 0u);
  EXPECT_EQ(GdipBitmapGetPixel(rgb, 2, 1, &color), Ok);
  EXPECT_EQ(color, 0xFF000000u);
  EXPECT_EQ(GdipBitmapSetPixel(rgb, 2, 1, 0xFFABCDEF), Ok);
  EXPECT_EQ(GdipBitmapGetPixel(rgb, 2, 1, &color), Ok);
  EXPECT_EQ(color, 0xFFABCDEFu);
  EXPECT_EQ(GdipDisposeImage(argb), Ok);
  EXPECT_EQ(GdipDisposeImage(rgb), Ok);
}

TEST_F(BitmapTest, RefusesBadCreationArguments) {
  uint8_t memory[64] = {};
  struct Case {
    const char* what;
    INT width, height, stride;
    PixelFormat format;
    BYTE* scan0;
    Status expected;
  };
  const Case cases[] = {
      {"zero width", 0, 1, 4, PixelFormat32bppARGB, nullptr, InvalidParameter},
      {"zero height", 1, 0, 4, PixelFormat32bppARGB, memory, InvalidParameter},
      {"negative width", -2, 1, 8, PixelFormat32bppARGB, memory, InvalidParameter},
      {"no pixel format", 1, 1, 4, 0x12345, memory, InvalidParameter},
      {"undefined format", 1, 1, 4, PixelFormatUndefined, nullptr, InvalidParameter},
      {"indexed format", 1, 1, 4, PixelFormat8bppIndexed, nullptr, NotImplemented},
      {"64-bit format", 1, 1, 8, PixelFormat64bppARGB, memory, NotImplemented},
      {"stride not a multiple of 4", 1, 1, 6, PixelFormat32bppARGB, memory, InvalidParameter},
      {"stride shorter than a row", 3, 1, 8, PixelFormat32bppARGB, memory, InvalidParameter},
      {"negative stride shorter than a row", 3, 1, -8, PixelFormat24bppRGB, memory + 32, InvalidParameter},
      {"zero stride over memory", 1, 2, 0, PixelFormat32bppARGB, memory, InvalidParameter},
      {"rows spanning 4 GiB", 1, 65537, 65536, PixelFormat32bppARGB, memory, InvalidParameter},
      {"beyond 1 GiB", 65536, 65536, 0, PixelFormat32bppARGB, nullptr, OutOfMemory},
  };
  for (const Case& c : cases) {
    GpBitmap* bitmap = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromScan0(c.width, c.height, c.stride, c.format, c.scan0, &bitmap), c.expected) << c.what;
    EXPECT_EQ(bitmap, nullptr) << c.what;
  }
  EXPECT_EQ(GdipCreateBitmapFromScan0(1, 1, 4, PixelFormat32bppARGB, memory, nullptr), InvalidParameter);
}

TEST_F(BitmapTest, PixelAccessOutsideOrThroughBadPointersIsRefused) {
  GpBitmap* bitmap = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
  ARGB color = 0x12345678;
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
    EXPECT_EQ(GdipBitmapGetPixel(bitmap, x, y, &color), InvalidParameter) << x << "," << y;
    EXPECT_EQ(GdipBitmapSetPixel(bitmap, x, y, 0xFFFFFFFF), InvalidParameter) << x << "," << y;
  }
  EXPECT_EQ(color, 0x12345678u);
  EXPECT_EQ(GdipBitmapGetPixel(bitmap, 0, 0, nullptr), InvalidParameter);
  EXPECT_EQ(GdipGetImageWidth(bitmap, nullptr), InvalidParameter);
  EXPECT_EQ(GdipGetImageHeight(nullptr, nullptr), InvalidParameter);

  // A matrix is not an image, and a disposed image is no longer one.
  GpMatrix* matrix = nullptr;
  ASSERT_EQ(GdipCreateMatrix(&matrix), Ok);
  UINT width = 0;
  EXPECT_EQ(GdipGetImageWidth(reinterpret_cast<GpImage*>(matrix), &width), InvalidParameter);
  EXPECT_EQ(GdipDisposeImage(reinterpret_cast<GpImage*>(matrix)), InvalidParameter);
  EXPECT_EQ(GdipDeleteMatrix(matrix), Ok);
  EXPECT_EQ(GdipDisposeImage(bitmap), Ok);
  EXPECT_EQ(GdipBitmapGetPixel(bitmap, 0, 0, &color), InvalidParameter);
  EXPECT_EQ(GdipDisposeImage(bitmap), InvalidParameter);
  EXPECT_EQ(GdipDisposeImage(nullptr), InvalidParameter);
}

}  // namespace
