// A GDI+ Graphics on a device context: the world transform and the page
// transform (unit and scale) that take world coordinates to the DC's device
// pixels. The DC is looked up by its handle whenever the Graphics is used,
// so a Graphics that outlives its DC finds nothing rather than freed memory.
#pragma once

#include "gdi/device_context.h"
#include "gdiplus/affine.h"
#include "gdiplus/session.h"

namespace gdiplus {

class Graphics : public Gdiplus::GpGraphics, public LiveObject {
 public:
  explicit Graphics(HDC dc) : LiveObject(ObjectKind::Graphics), m_dc(dc) {}

  HDC dc() const { return m_dc; }
  // The DC, or null once it is deleted.
  gdi::DeviceContext* Context() const { return gdi::LookupDC(m_dc); }

  Affine world;
  Gdiplus::Unit pageUnit = Gdiplus::UnitDisplay;
  double pageScale = 1;

  // Device pixels per page unit on `device`, along x or along y.
  static double UnitPixels(Gdiplus::Unit unit, const gdi::DeviceInfo& device, bool alongX);
  // World to device pixels on `device`: the world transform, then the page
  // unit and scale.
  Affine WorldToDevice(const gdi::DeviceInfo& device) const;

  const void* address() const { return static_cast<const Gdiplus::GpGraphics*>(this); }

 private:
  HDC m_dc;
};

inline Graphics* FindGraphics(const Gdiplus::GpGraphics* graphics) {
  return Find<Graphics>(graphics, ObjectKind::Graphics);
}

}  // namespace gdiplus
