/*
 * Paints by walking device pixels and mapping each one back into the image, so an enlarged or
 * turned picture has no gaps. The exported functions go through Draw, which resolves the objects
 * and rejects bad numbers; DrawImage then builds the transform and its inverse, bounds the area,
 * and has BlendPixel write each pixel that falls inside the image.
 */
#include "gdiplus/image_drawing.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "gdiplus/graphics.h"

using namespace Gdiplus;

namespace gdiplus {
namespace {

// (s * a + d * (255 - a)) / 255, rounded to nearest.
uint32_t Blend(uint32_t s, uint32_t d, uint32_t a) { return (s * a + d * (255 - a) + 127) / 255; }

// Alpha 0 leaves the surface untouched and alpha 255 skips reading it. Colours pass through
// ColorOf and ValueOf, so the blend works on RGB rather than on the surface's stored values.
void BlendPixel(gdi::Bitmap& surface, int x, int y, ARGB source) {
  uint32_t a = source >> 24;
  if (a == 0) return;
  uint32_t r = (source >> 16) & 0xFF, g = (source >> 8) & 0xFF, b = source & 0xFF;
  if (a != 255) {
    COLORREF under = surface.ColorOf(surface.GetValue(x, y));
    // For example 200 over 100 at alpha 128: (200 * 128 + 100 * 127 + 127) / 255 = 150.
    r = Blend(r, GetRValue(under), a);
    g = Blend(g, GetGValue(under), a);
    b = Blend(b, GetBValue(under), a);
  }
  surface.SetValue(x, y, surface.ValueOf(RGB(r, g, b)));
}

// The device pixels [lo, hi) whose centres can lie between the two
// coordinates, within [0, limit).
void PixelRange(double a, double b, int limit, int& lo, int& hi) {
  // Rounds outwards, then clamps while still in double, because converting a double beyond int's
  // range is undefined. From 2.3 to 5.1 with limit 4 gives lo 2 and hi 4.
  double low = std::floor(std::min(a, b)), high = std::ceil(std::max(a, b));
  lo = static_cast<int>(std::clamp(low, 0.0, static_cast<double>(limit)));
  hi = static_cast<int>(std::clamp(high, 0.0, static_cast<double>(limit)));
}

}  // namespace

void DrawImage(gdi::DeviceContext& context, const BitmapImage& image, double x, double y, double width, double height,
               const Affine& worldToDevice) {
  gdi::Bitmap& surface = *context.Surface();
  const int w = image.width(), h = image.height();
  // Image pixel space to world, then to device.
  Affine place;
  // A 10-pixel-wide image drawn 20 wide gets m11 = 2; a negative width mirrors it.
  place.m11 = width / w;
  place.m22 = height / h;
  place.dx = x;
  place.dy = y;
  const Affine toDevice = Affine::Compose(place, worldToDevice);
  if (!toDevice.Invertible()) return;
  const Affine toImage = toDevice.Inverse();

  // All four corners are needed: under a rotation or shear any of them may be the outermost.
  double cx[4], cy[4];
  toDevice.Apply(0, 0, cx[0], cy[0]);
  toDevice.Apply(w, 0, cx[1], cy[1]);
  toDevice.Apply(0, h, cx[2], cy[2]);
  toDevice.Apply(w, h, cx[3], cy[3]);
  int x0, x1, y0, y1;
  PixelRange(std::min({cx[0], cx[1], cx[2], cx[3]}), std::max({cx[0], cx[1], cx[2], cx[3]}), surface.width, x0, x1);
  PixelRange(std::min({cy[0], cy[1], cy[2], cy[3]}), std::max({cy[0], cy[1], cy[2], cy[3]}), surface.height, y0, y1);
  if (x0 >= x1 || y0 >= y1) return;

  auto paintRun = [&](int32_t py, int32_t a, int32_t b) {
    for (int32_t px = a; px < b; ++px) {
      double u, v;
      // The half steps to the pixel's centre; without it the samples would lean towards the top
      // left.
      toImage.Apply(px + 0.5, py + 0.5, u, v);
      // The bounding box of a turned picture also covers pixels outside it, which are skipped
      // here. The negated form rejects NaN as well, and the range keeps the truncated u and v
      // valid for Pixel.
      if (!(u >= 0 && u < w && v >= 0 && v < h)) continue;
      BlendPixel(surface, px, py, image.Pixel(static_cast<int>(u), static_cast<int>(v)));
    }
  };
  // Null means the DC has no clip, and the whole row is painted.
  const raster::Region* clip = context.state.clip.get();
  for (int py = y0; py < y1; ++py) {
    if (clip) {
      clip->ClipSpan(py, x0, x1, paintRun);
    } else {
      paintRun(py, x0, x1);
    }
  }
}

}  // namespace gdiplus

namespace {

GpStatus Draw(GpGraphics* graphics, GpImage* image, double x, double y, double width, double height) {
  return gdiplus::FlatCall([&] {
    gdiplus::Graphics* g = gdiplus::FindGraphics(graphics);
    gdiplus::BitmapImage* b = gdiplus::FindImage(image);
    if (!g || !b) return InvalidParameter;
    for (double v : {x, y, width, height}) {
      if (!std::isfinite(v)) return InvalidParameter;
    }
    gdi::DeviceContext* context = g->Context();
    if (!context || !context->Surface()) return Win32Error;
    // An empty rectangle succeeds without drawing, but only after the arguments and the DC have
    // been checked; DrawImage must not be given a zero size.
    if (width == 0 || height == 0) return Ok;
    gdiplus::DrawImage(*context, *b, x, y, width, height, g->WorldToDevice(context->device));
    return Ok;
  });
}

}  // namespace

GpStatus WINAPI DllExports::GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width,
                                               INT height) {
  return Draw(graphics, image, x, y, width, height);
}

GpStatus WINAPI DllExports::GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width,
                                              REAL height) {
  return Draw(graphics, image, x, y, width, height);
}
