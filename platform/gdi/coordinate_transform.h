// The mapping from a DC's logical coordinates to device pixels: the world
// transform (GM_ADVANCED only), then the page transform of the window and
// viewport origins and extents.
#pragma once

#include "gdi/device_context.h"

namespace gdi {

// x' = x * m11 + y * m21 + dx, y' = x * m12 + y * m22 + dy (XFORM's order).
struct Affine {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  void Apply(double x, double y, double& ox, double& oy) const {
    ox = x * m11 + y * m21 + dx;
    oy = x * m12 + y * m22 + dy;
  }
  double Determinant() const { return m11 * m22 - m12 * m21; }
  // This transform followed by `next`.
  Affine Then(const Affine& next) const;
  // False when the transform cannot be inverted.
  bool Invert(Affine& inverse) const;
};

Affine FromXform(const XFORM& x);
XFORM ToXform(const Affine& a);

// Logical to device for the DC's current state.
Affine LogicalToDevice(const DcState& state);

// Whether the DC's shapes are laid out in device pixels: in GM_COMPATIBLE,
// and in GM_ADVANCED while the world transform only moves (no scale,
// rotation or shear), where a shape is the GM_COMPATIBLE one with its
// right and bottom edges taken in.
bool ShapesInDevicePixels(const DcState& state);

// Device coordinates are kept within +-2^27, as GDI keeps them; a value
// outside, or not a number, fails the drawing call that made it.
inline constexpr double kMaxDeviceCoordinate = 134217727.0;

// Rounds a device coordinate to the nearest pixel; false when it is out of
// range.
bool ToDevice(double value, LONG& out);

// A mapping that takes integral logical points to integral device points,
// x' = x * scaleX + dx and y' = y * scaleY + dy, giving exactly what
// Affine::Apply then ToDevice give for them.
struct IntegralMapping {
  int32_t scaleX = 1, scaleY = 1;
  int64_t dx = 0, dy = 0;

  // The device point of `p`; false when it leaves the device range.
  bool Map(const POINT& p, POINT& out) const {
    const int64_t x = p.x * int64_t{scaleX} + dx, y = p.y * int64_t{scaleY} + dy;
    const int64_t limit = static_cast<int64_t>(kMaxDeviceCoordinate);
    if (x < -limit || x > limit || y < -limit || y > limit) return false;
    out = {static_cast<LONG>(x), static_cast<LONG>(y)};
    return true;
  }
};

// True, filling `out`, when `a` neither rotates nor shears and its scales
// and offsets are whole numbers small enough that Affine::Apply computes
// every integral point exactly (see the definition); false otherwise.
bool IntegralMappingOf(const Affine& a, IntegralMapping& out);

// Sets the extents of a fixed mapping mode (and MM_ISOTROPIC's start) from
// the device's size; MM_TEXT and MM_ANISOTROPIC keep the extents.
void ApplyMapMode(DeviceContext& dc, int mode);

}  // namespace gdi
