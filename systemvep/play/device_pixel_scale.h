// ScaleToDevicePixels: GDI+ on a printer device context measures in its
// page unit (UnitDisplay: 1/100 inch), while the plot's coordinates are
// device pixels. The step puts a uniform scale of 1 / (LOGPIXELSX / 100)
// in front of the Graphics' world transform, so that a rectangle given in
// device pixels lands on those pixels.
#pragma once

#include "gdiplus.h"
#include "windows.h"

// The two matrices the step makes; either is null when GDI+ could not make
// it. The caller deletes both with DeleteDevicePixelScale after drawing.
struct DevicePixelScale {
  Gdiplus::GpMatrix* scale = nullptr;    // (s, 0, 0, s, 0, 0)
  Gdiplus::GpMatrix* product = nullptr;  // the world transform with the scale applied first
};

// s = 1 / (GetDeviceCaps(hdc, LOGPIXELSX) / 100) in single precision (1/6 at
// 600 dpi). The world transform is read into `product`, multiplied by the
// scale in prepend order and set back. GDI+ results are not acted upon: a
// failed step leaves the transform as GDI+ left it. A device that answers
// no resolution (0 or less) gets no scale.
DevicePixelScale ScaleToDevicePixels(Gdiplus::GpGraphics* graphics, HDC hdc);

// Deletes the product and the scale matrix, and clears them.
void DeleteDevicePixelScale(DevicePixelScale& scale);
