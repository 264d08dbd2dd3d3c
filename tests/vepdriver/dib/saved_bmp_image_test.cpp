// The road of a 32-bit DIB with alpha to GDI+: written by QM_SaveBmp,
// loaded into a CImage, saved as .tif by its extension, and read by
// GdipCreateBitmapFromFile while the image still holds GDI+ (the caller
// never starts GDI+ itself).
#include <gtest/gtest.h>

#include <vector>

#include "afxwin.h"
#include "gdiplus.h"
#include "support/temp_folder.h"
#include "vepdriver.h"

namespace {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

TEST(SavedBmpImageTest, ThirtyTwoBitBmpReachesGdiplusThroughATiff) {
  TempFolder folder;
  // 3 x 2, bottom-up: the first row in memory is the bottom one. Bytes
  // blue, green, red, alpha.
  const std::vector<BYTE> bits = {
      0x10, 0x20, 0x30, 0x00, 0x40, 0x50, 0x60, 0x80, 0x70, 0x80, 0x90, 0xFF,  // bottom row
      0xFF, 0x00, 0x00, 0x40, 0x00, 0xFF, 0x00, 0xC0, 0x00, 0x00, 0xFF, 0x01,  // top row
  };
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 3;
  info.bmiHeader.biHeight = 2;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const std::u16string bmp = Wide(folder.File("test.bmp"));
  const std::u16string tif = Wide(folder.File("TempTifFile1234.tif"));
  ASSERT_TRUE(QM_SaveBmp(bmp.c_str(), &info, bits.data()));

  CImage image;
  ASSERT_EQ(image.Load(bmp.c_str()), S_OK);
  ASSERT_FALSE(image.IsNull());
  EXPECT_EQ(image.GetWidth(), 3);
  EXPECT_EQ(image.GetHeight(), 2);
  ASSERT_EQ(image.Save(tif.c_str(), GUID_NULL), S_OK);

  GpBitmap* bitmap = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromFile(tif.c_str(), &bitmap), Ok);
  UINT width = 0, height = 0;
  GdipGetImageWidth(bitmap, &width);
  GdipGetImageHeight(bitmap, &height);
  ASSERT_EQ(width, 3u);
  ASSERT_EQ(height, 2u);
  // A BMP carries no alpha GDI+ keeps: the colours arrive opaque, for the
  // caller to put the DIB's alpha back.
  const ARGB expected[2][3] = {{0xFF0000FF, 0xFF00FF00, 0xFFFF0000}, {0xFF302010, 0xFF605040, 0xFF908070}};
  for (UINT y = 0; y < 2; ++y) {
    for (UINT x = 0; x < 3; ++x) {
      ARGB color = 0;
      EXPECT_EQ(GdipBitmapGetPixel(bitmap, x, y, &color), Ok);
      EXPECT_EQ(color, expected[y][x]) << x << ", " << y;
    }
  }
  // The alpha put back pixel by pixel, as the caller does, stays.
  EXPECT_EQ(GdipBitmapSetPixel(bitmap, 1, 1, 0x80605040), Ok);
  ARGB color = 0;
  EXPECT_EQ(GdipBitmapGetPixel(bitmap, 1, 1, &color), Ok);
  EXPECT_EQ(color, 0x80605040u);
  EXPECT_EQ(GdipDisposeImage(bitmap), Ok);
  EXPECT_TRUE(DeleteFileW(tif.c_str()));
  EXPECT_TRUE(DeleteFileW(bmp.c_str()));
}

}  // namespace
