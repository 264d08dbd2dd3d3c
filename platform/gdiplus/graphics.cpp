// The Graphics object and the functions on its state.
#include "gdiplus/graphics.h"

#include <cmath>
#include <memory>

#include "gdiplus/enum_argument.h"
#include "gdiplus/matrix.h"

using namespace Gdiplus;

namespace gdiplus {

// Takes the resolution of the asked axis, as a device's two may differ. At 96 dpi an inch is 96
// pixels, a point 96 / 72 = 1.33 and a millimetre 96 / 25.4 = 3.78. A unit without a case counts
// as one pixel.
double Graphics::UnitPixels(Unit unit, const gdi::DeviceInfo& device, bool alongX) {
  double dpi = alongX ? device.dpiX : device.dpiY;
  switch (unit) {
    case UnitDisplay:
      // A display unit is a pixel on a display, 1/100 inch on a printer.
      return device.technology == DT_RASPRINTER ? dpi / 100 : 1;
    case UnitPoint:
      return dpi / 72;
    case UnitInch:
      return dpi;
    case UnitDocument:
      return dpi / 300;
    case UnitMillimeter:
      return dpi / 25.4;
    case UnitPixel:
    default:
      return 1;
  }
}

// The page step only scales, each axis by its own resolution: UnitInch with pageScale 2 at 96 dpi
// gives 192 pixels per unit. Compose applies its first argument first, so swapping the two would
// scale the world's offsets wrongly.
Affine Graphics::WorldToDevice(const gdi::DeviceInfo& device) const {
  Affine page;
  page.m11 = UnitPixels(pageUnit, device, true) * pageScale;
  page.m22 = UnitPixels(pageUnit, device, false) * pageScale;
  return Affine::Compose(world, page);
}

}  // namespace gdiplus

using gdiplus::FindGraphics;
using gdiplus::FindMatrix;

// The session owns the new Graphics; the caller gets only a pointer, to be given back to
// GdipDeleteGraphics. The DC is not owned, just remembered by handle.
GpStatus WINAPI DllExports::GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) {
  return gdiplus::FlatCall([&] {
    if (!graphics) return InvalidParameter;
    gdi::DeviceContext* context = gdi::LookupDC(hdc);
    if (!context) {
      // As GDI answers a handle that names no DC.
      SetLastError(ERROR_INVALID_HANDLE);
      return InvalidParameter;
    }
    // A metafile DC would record GDI+ records, which the platform does not make.
    if (context->IsMetafile()) return NotImplemented;
    auto object = std::make_unique<gdiplus::Graphics>(hdc);
    // Taken before the move below empties `object`. The session's key is address(), the GpGraphics
    // base, since that is the pointer callers pass back in later calls.
    gdiplus::Graphics* raw = object.get();
    gdiplus::session::Add(raw->address(), std::move(object));
    *graphics = raw;
    return Ok;
  });
}

GpStatus WINAPI DllExports::GdipDeleteGraphics(GpGraphics* graphics) {
  // Remove is told the kind as well as the address; when it answers false the caller sees
  // InvalidParameter.
  return gdiplus::FlatCall(
      [&] { return gdiplus::session::Remove(graphics, gdiplus::ObjectKind::Graphics) ? Ok : InvalidParameter; });
}

GpStatus WINAPI DllExports::GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
  return gdiplus::FlatCall([&] {
    gdiplus::Graphics* g = FindGraphics(graphics);
    gdiplus::Matrix* m = FindMatrix(matrix);
    if (!g || !m) return InvalidParameter;
    // Copies the world transform out, narrowed to REAL; changing the matrix afterwards does not
    // touch the Graphics.
    m->Set(g->world);
    return Ok;
  });
}

GpStatus WINAPI DllExports::GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
  return gdiplus::FlatCall([&] {
    gdiplus::Graphics* g = FindGraphics(graphics);
    gdiplus::Matrix* m = FindMatrix(matrix);
    if (!g || !m) return InvalidParameter;
    gdiplus::Affine value = m->ToAffine();
    // A matrix that flattens the plane is refused before the assignment, so the old world
    // transform stays. DrawImage needs an inverse to map device pixels back to the image.
    if (!value.Invertible()) return InvalidParameter;
    g->world = value;
    return Ok;
  });
}

GpStatus WINAPI DllExports::GdipGetPageUnit(GpGraphics* graphics, GpUnit* unit) {
  return gdiplus::FlatCall([&] {
    gdiplus::Graphics* g = FindGraphics(graphics);
    if (!g || !unit) return InvalidParameter;
    *unit = g->pageUnit;
    return Ok;
  });
}

GpStatus WINAPI DllExports::GdipSetPageUnit(GpGraphics* graphics, GpUnit unit) {
  return gdiplus::FlatCall([&] {
    gdiplus::Graphics* g = FindGraphics(graphics);
    int value = gdiplus::EnumArgument(unit);
    // Compared as an int before the cast, so a stray value never becomes a Unit. UnitWorld is
    // refused too: the accepted values run from UnitDisplay to UnitMillimeter.
    if (!g || value <= UnitWorld || value > UnitMillimeter) return InvalidParameter;
    g->pageUnit = static_cast<Unit>(value);
    return Ok;
  });
}

GpStatus WINAPI DllExports::GdipGetPageScale(GpGraphics* graphics, REAL* scale) {
  return gdiplus::FlatCall([&] {
    gdiplus::Graphics* g = FindGraphics(graphics);
    if (!g || !scale) return InvalidParameter;
    *scale = static_cast<REAL>(g->pageScale);
    return Ok;
  });
}

GpStatus WINAPI DllExports::GdipSetPageScale(GpGraphics* graphics, REAL scale) {
  return gdiplus::FlatCall([&] {
    gdiplus::Graphics* g = FindGraphics(graphics);
    // NaN would slip past `scale <= 0` alone, as comparisons with it are false; isfinite stops it
    // and the infinities. A scale of 0 would leave WorldToDevice without an inverse.
    if (!g || !std::isfinite(scale) || scale <= 0) return InvalidParameter;
    g->pageScale = scale;
    return Ok;
  });
}

namespace {

// Shared by both axes. A live Graphics whose DC has been deleted answers Win32Error, which sets it
// apart from the InvalidParameter of a bad argument.
GpStatus Dpi(GpGraphics* graphics, REAL* dpi, bool alongX) {
  return gdiplus::FlatCall([&] {
    gdiplus::Graphics* g = FindGraphics(graphics);
    if (!g || !dpi) return InvalidParameter;
    gdi::DeviceContext* context = g->Context();
    if (!context) return Win32Error;
    *dpi = static_cast<REAL>(alongX ? context->device.dpiX : context->device.dpiY);
    return Ok;
  });
}

}  // namespace

GpStatus WINAPI DllExports::GdipGetDpiX(GpGraphics* graphics, REAL* dpi) { return Dpi(graphics, dpi, true); }
GpStatus WINAPI DllExports::GdipGetDpiY(GpGraphics* graphics, REAL* dpi) { return Dpi(graphics, dpi, false); }
