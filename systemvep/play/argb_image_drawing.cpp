#include "play/argb_image_drawing.h"

#include <stdint.h>

#include "gdiplus.h"
#include "play/device_pixel_scale.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// The top row of the picture and the step from one row to the next one
// down; false when the rows cannot be addressed.
bool TopRow(const BITMAPINFOHEADER& header, BYTE* pixels, BYTE** top, INT* stride) {
  const long long width = header.biWidth;
  const long long height = header.biHeight < 0 ? -static_cast<long long>(header.biHeight) : header.biHeight;
  if (width <= 0 || height <= 0 || width > 0x7FFFFFFF / 4) return false;
  const unsigned long long rowBytes = static_cast<unsigned long long>(width) * 4;
  if (rowBytes * static_cast<unsigned long long>(height) > SIZE_MAX) return false;
  const bool bottomUp = header.biHeight > 0;
  *top = bottomUp ? pixels + static_cast<size_t>(rowBytes * static_cast<unsigned long long>(height - 1)) : pixels;
  *stride = bottomUp ? -static_cast<INT>(rowBytes) : static_cast<INT>(rowBytes);
  return true;
}

}  // namespace

void DrawArgbImage(HDC hdc, GdiplusSession& gdiplus, const BITMAPINFOHEADER& header, BYTE* pixels, int x, int y,
                   int width, int height) {
  BYTE* top = nullptr;
  INT stride = 0;
  if (!pixels || !TopRow(header, pixels, &top, &stride) || !gdiplus.Start()) return;
  const INT rows = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  GpBitmap* bitmap = nullptr;
  if (GdipCreateBitmapFromScan0(header.biWidth, rows, stride, PixelFormat32bppARGB, top, &bitmap) != Ok) return;
  GpGraphics* graphics = nullptr;
  if (GdipCreateFromHDC(hdc, &graphics) == Ok && graphics) {
    DevicePixelScale scale = ScaleToDevicePixels(graphics, hdc);
    GdipDrawImageRectI(graphics, bitmap, x, y, width, height);
    DeleteDevicePixelScale(scale);
    GdipDeleteGraphics(graphics);
  }
  GdipDisposeImage(bitmap);
}
