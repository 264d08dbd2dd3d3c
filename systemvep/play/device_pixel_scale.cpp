#include "play/device_pixel_scale.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

DevicePixelScale ScaleToDevicePixels(GpGraphics* graphics, HDC hdc) {
  DevicePixelScale made;
  const int dpi = GetDeviceCaps(hdc, LOGPIXELSX);
  const float s = dpi > 0 ? 1.0f / (static_cast<float>(dpi) / 100.0f) : 1.0f;
  GdipCreateMatrix2(s, 0.0f, 0.0f, s, 0.0f, 0.0f, &made.scale);
  GdipCreateMatrix(&made.product);
  if (!made.scale || !made.product) return made;
  GdipGetWorldTransform(graphics, made.product);
  GdipMultiplyMatrix(made.product, made.scale, MatrixOrderPrepend);
  GdipSetWorldTransform(graphics, made.product);
  return made;
}

void DeleteDevicePixelScale(DevicePixelScale& scale) {
  if (scale.product) GdipDeleteMatrix(scale.product);
  if (scale.scale) GdipDeleteMatrix(scale.scale);
  scale = {};
}
