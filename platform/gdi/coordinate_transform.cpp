// Mapping modes, window and viewport, world transforms, LPtoDP and DPtoLP.
#include "gdi/coordinate_transform.h"

#include <math.h>

#include "gdi/entry_point.h"

namespace gdi {

Affine Affine::Then(const Affine& n) const {
  Affine r;
  r.m11 = m11 * n.m11 + m12 * n.m21;
  r.m12 = m11 * n.m12 + m12 * n.m22;
  r.m21 = m21 * n.m11 + m22 * n.m21;
  r.m22 = m21 * n.m12 + m22 * n.m22;
  r.dx = dx * n.m11 + dy * n.m21 + n.dx;
  r.dy = dx * n.m12 + dy * n.m22 + n.dy;
  return r;
}

bool Affine::Invert(Affine& inv) const {
  double det = Determinant();
  if (det == 0 || !isfinite(det)) return false;
  inv.m11 = m22 / det;
  inv.m12 = -m12 / det;
  inv.m21 = -m21 / det;
  inv.m22 = m11 / det;
  inv.dx = -(dx * inv.m11 + dy * inv.m21);
  inv.dy = -(dx * inv.m12 + dy * inv.m22);
  return true;
}

Affine FromXform(const XFORM& x) { return {x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy}; }

XFORM ToXform(const Affine& a) {
  return {static_cast<FLOAT>(a.m11), static_cast<FLOAT>(a.m12), static_cast<FLOAT>(a.m21),
          static_cast<FLOAT>(a.m22), static_cast<FLOAT>(a.dx),  static_cast<FLOAT>(a.dy)};
}

Affine LogicalToDevice(const DcState& s) {
  Affine page;
  double sx = static_cast<double>(s.viewportExt.cx) / s.windowExt.cx;
  double sy = static_cast<double>(s.viewportExt.cy) / s.windowExt.cy;
  page.m11 = sx;
  page.m22 = sy;
  page.dx = s.viewportOrg.x - s.windowOrg.x * sx;
  page.dy = s.viewportOrg.y - s.windowOrg.y * sy;
  const Affine logical = s.graphicsMode != GM_ADVANCED ? page : FromXform(s.world).Then(page);
  if (!s.playback.active) return logical;
  const PlaybackMapping& p = s.playback;
  return logical.Then(Affine{p.m11, p.m12, p.m21, p.m22, p.dx, p.dy});
}

bool ShapesInDevicePixels(const DcState& s) {
  return s.graphicsMode != GM_ADVANCED ||
         (s.world.eM11 == 1 && s.world.eM12 == 0 && s.world.eM21 == 0 && s.world.eM22 == 1);
}

bool ToDevice(double value, LONG& out) {
  double rounded = floor(value + 0.5);
  if (!(rounded >= -kMaxDeviceCoordinate && rounded <= kMaxDeviceCoordinate)) return false;
  out = static_cast<LONG>(rounded);
  return true;
}

// Apply computes x * m11 + y * m21 + dx in doubles. With m21 == 0 the
// middle term is a zero and drops out exactly. With |m11| <= 2^21 and |x|
// < 2^31 the product is a whole number below 2^52, so exact; dx is a whole
// number below 2^52, so the sum is the true sum whenever that is a double,
// which every whole number in the device range is; and a true sum outside
// the range rounds to a double outside it too (rounding keeps order and
// the range's ends are doubles), so such a point fails both ways. ToDevice
// leaves a whole number as it is (v + 0.5 is exact below 2^52). The same
// holds for y.
bool IntegralMappingOf(const Affine& a, IntegralMapping& out) {
  constexpr double kMaxScale = 2097152.0;            // 2^21
  constexpr double kMaxOffset = 4503599627370496.0;  // 2^52
  auto whole = [](double v, double limit) { return floor(v) == v && fabs(v) <= limit; };
  if (a.m12 != 0 || a.m21 != 0) return false;
  if (!whole(a.m11, kMaxScale) || !whole(a.m22, kMaxScale)) return false;
  if (!whole(a.dx, kMaxOffset) || !whole(a.dy, kMaxOffset)) return false;
  out.scaleX = static_cast<int32_t>(a.m11);
  out.scaleY = static_cast<int32_t>(a.m22);
  out.dx = static_cast<int64_t>(a.dx);
  out.dy = static_cast<int64_t>(a.dy);
  return true;
}

namespace {

// The device whose size the fixed mapping modes measure: a playing
// metafile's reference device, else the DC's own.
const DeviceInfo& MeasuringDevice(const DeviceContext& dc) {
  return dc.state.playback.active ? dc.state.playback.reference : dc.device;
}

// MM_ISOTROPIC keeps a logical unit the same physical size on both axes,
// measured in millimetres by the device's size and resolution (so that a
// device whose pixels are not square gets equal lengths, not equal pixel
// counts): the viewport extent of the axis whose unit is larger shrinks to
// match the other, keeping its sign. The new extent is rounded with halves
// going up on the signed value (-1.5 becomes -1), and is never 0.
void FixIsotropic(DeviceContext& dc) {
  DcState& s = dc.state;
  if (s.mapMode != MM_ISOTROPIC) return;
  const DeviceInfo& d = MeasuringDevice(dc);
  double horzSize = d.horzSizeMm > 0 ? d.horzSizeMm : 1, vertSize = d.vertSizeMm > 0 ? d.vertSizeMm : 1;
  double horzRes = d.horzRes > 0 ? d.horzRes : 1, vertRes = d.vertRes > 0 ? d.vertRes : 1;
  double vx = fabs(static_cast<double>(s.viewportExt.cx)), vy = fabs(static_cast<double>(s.viewportExt.cy));
  double wx = fabs(static_cast<double>(s.windowExt.cx)), wy = fabs(static_cast<double>(s.windowExt.cy));
  // A unit's size along each axis, up to a common factor.
  double unitX = vx * wy * horzSize * vertRes, unitY = vy * wx * vertSize * horzRes;
  auto shrink = [](LONG extent, double to) {
    LONG v = static_cast<LONG>(floor((extent < 0 ? -to : to) + 0.5));
    return v != 0 ? v : (extent < 0 ? -1 : 1);
  };
  // The shrunk extent, as the other axis's unit length over this one's
  // pixel size.
  if (unitX > unitY)
    s.viewportExt.cx = shrink(s.viewportExt.cx, vy * wx * vertSize * horzRes / (wy * horzSize * vertRes));
  else if (unitY > unitX)
    s.viewportExt.cy = shrink(s.viewportExt.cy, vx * wy * horzSize * vertRes / (wx * vertSize * horzRes));
}

}  // namespace

void ApplyMapMode(DeviceContext& dc, int mode) {
  DcState& s = dc.state;
  const DeviceInfo& d = MeasuringDevice(dc);
  // Units per millimetre times the device's size in millimetres, against
  // its size in pixels, y growing upwards: as GDI sets them.
  auto metric = [&](double unitsPerMm) {
    s.windowExt = {static_cast<LONG>(lround(d.horzSizeMm * unitsPerMm)),
                   static_cast<LONG>(lround(d.vertSizeMm * unitsPerMm))};
    if (s.windowExt.cx == 0) s.windowExt.cx = 1;
    if (s.windowExt.cy == 0) s.windowExt.cy = 1;
    s.viewportExt = {d.horzRes > 0 ? d.horzRes : 1, -(d.vertRes > 0 ? d.vertRes : 1)};
  };
  s.mapMode = mode;
  switch (mode) {
    case MM_TEXT:
      s.windowExt = {1, 1};
      s.viewportExt = {1, 1};
      break;
    case MM_LOMETRIC:
      metric(10);
      break;
    case MM_HIMETRIC:
      metric(100);
      break;
    case MM_LOENGLISH:
      metric(100 / 25.4);
      break;
    case MM_HIENGLISH:
      metric(1000 / 25.4);
      break;
    case MM_TWIPS:
      metric(1440 / 25.4);
      break;
    case MM_ISOTROPIC:
      metric(10);
      FixIsotropic(dc);
      break;
    default:  // MM_ANISOTROPIC keeps the extents it finds
      break;
  }
}

}  // namespace gdi

using namespace gdi;

namespace {

bool Ratio(LONG a, LONG b) { return a != 0 && b != 0; }

BOOL Translate(DeviceContext& context, POINT* points, int count, bool toDevice) {
  if (!points || count < 0) return FALSE;
  Affine a = LogicalToDevice(context.state);
  if (!toDevice) {
    Affine inverse;
    if (!a.Invert(inverse)) return FALSE;
    a = inverse;
  }
  for (int i = 0; i < count; ++i) {
    double x, y;
    a.Apply(points[i].x, points[i].y, x, y);
    double rx = floor(x + 0.5), ry = floor(y + 0.5);
    if (!(rx >= INT32_MIN && rx <= INT32_MAX && ry >= INT32_MIN && ry <= INT32_MAX)) return FALSE;
    points[i] = {static_cast<LONG>(rx), static_cast<LONG>(ry)};
  }
  return TRUE;
}

// The origins move by whole 32-bit steps, wrapping as GDI's do.
void MoveOrigin(POINT& origin, int x, int y, LPPOINT old) {
  if (old) *old = origin;
  origin = {static_cast<LONG>(static_cast<uint32_t>(origin.x) + static_cast<uint32_t>(x)),
            static_cast<LONG>(static_cast<uint32_t>(origin.y) + static_cast<uint32_t>(y))};
}

// Only the two scalable modes take extents; the others ignore the call.
BOOL SetExtent(DeviceContext& dc, SIZE& extent, int x, int y, LPSIZE old) {
  DcState& s = dc.state;
  if (old) *old = extent;
  if (s.mapMode != MM_ISOTROPIC && s.mapMode != MM_ANISOTROPIC) return TRUE;
  if (!Ratio(x, y)) return FALSE;
  extent = {x, y};
  FixIsotropic(dc);
  return TRUE;
}

// Scales an extent by num / denom on each axis, as the scalable modes
// allow; the others ignore the call.
BOOL ScaleExtent(DeviceContext& dc, SIZE& extent, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old) {
  DcState& s = dc.state;
  if (old) *old = extent;
  if (s.mapMode != MM_ISOTROPIC && s.mapMode != MM_ANISOTROPIC) return TRUE;
  if (xDenom == 0 || yDenom == 0) return FALSE;
  const int64_t x = int64_t{extent.cx} * xNum / xDenom, y = int64_t{extent.cy} * yNum / yDenom;
  if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return FALSE;
  if (!Ratio(static_cast<int>(x), static_cast<int>(y))) return FALSE;
  extent = {static_cast<LONG>(x), static_cast<LONG>(y)};
  FixIsotropic(dc);
  return TRUE;
}

}  // namespace

extern "C" {

BOOL WINAPI ScaleWindowExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old) {
  return DcCall(dc, "ScaleWindowExtEx")
      .Int("xNum", xNum)
      .Int("xDenom", xDenom)
      .Int("yNum", yNum)
      .Int("yDenom", yDenom)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) {
        return r.ScaleExtent(EMR_SCALEWINDOWEXTEX, xNum, xDenom, yNum, yDenom);
      })
      .Run(FALSE, [&](DeviceContext& c) { return ScaleExtent(c, c.state.windowExt, xNum, xDenom, yNum, yDenom, old); });
}

BOOL WINAPI ScaleViewportExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old) {
  return DcCall(dc, "ScaleViewportExtEx")
      .Int("xNum", xNum)
      .Int("xDenom", xDenom)
      .Int("yNum", yNum)
      .Int("yDenom", yDenom)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) {
        return r.ScaleExtent(EMR_SCALEVIEWPORTEXTEX, xNum, xDenom, yNum, yDenom);
      })
      .Run(FALSE,
           [&](DeviceContext& c) { return ScaleExtent(c, c.state.viewportExt, xNum, xDenom, yNum, yDenom, old); });
}

int WINAPI SetMapMode(HDC dc, int mode) {
  return DcCall(dc, "SetMapMode")
      .Int("mode", mode)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) {
        return r.Value(EMR_SETMAPMODE, static_cast<uint32_t>(mode));
      })
      .Run(0, [&](DeviceContext& c) {
        if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
        int old = c.state.mapMode;
        if (mode != old || (mode != MM_ANISOTROPIC && mode != MM_ISOTROPIC)) ApplyMapMode(c, mode);
        return old;
      });
}

int WINAPI GetMapMode(HDC dc) {
  return DcCall(dc, "GetMapMode").Run(0, [](DeviceContext& c) { return c.state.mapMode; });
}

BOOL WINAPI SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old) {
  return DcCall(dc, "SetWindowOrgEx")
      .Int("x", x)
      .Int("y", y)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) { return r.Pair(EMR_SETWINDOWORGEX, x, y); })
      .Run(FALSE, [&](DeviceContext& c) {
        if (old) *old = c.state.windowOrg;
        c.state.windowOrg = {x, y};
        return TRUE;
      });
}

BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old) {
  return DcCall(dc, "SetViewportOrgEx")
      .Int("x", x)
      .Int("y", y)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) { return r.Pair(EMR_SETVIEWPORTORGEX, x, y); })
      .Run(FALSE, [&](DeviceContext& c) {
        if (old) *old = c.state.viewportOrg;
        c.state.viewportOrg = {x, y};
        return TRUE;
      });
}

BOOL WINAPI OffsetWindowOrgEx(HDC dc, int x, int y, LPPOINT old) {
  return DcCall(dc, "OffsetWindowOrgEx")
      .Int("x", x)
      .Int("y", y)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) {
        return r.OffsetOrigin(EMR_SETWINDOWORGEX, c.state.windowOrg, x, y);
      })
      .Run(FALSE, [&](DeviceContext& c) {
        MoveOrigin(c.state.windowOrg, x, y, old);
        return TRUE;
      });
}

BOOL WINAPI OffsetViewportOrgEx(HDC dc, int x, int y, LPPOINT old) {
  return DcCall(dc, "OffsetViewportOrgEx")
      .Int("x", x)
      .Int("y", y)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) {
        return r.OffsetOrigin(EMR_SETVIEWPORTORGEX, c.state.viewportOrg, x, y);
      })
      .Run(FALSE, [&](DeviceContext& c) {
        MoveOrigin(c.state.viewportOrg, x, y, old);
        return TRUE;
      });
}

BOOL WINAPI SetWindowExtEx(HDC dc, int x, int y, LPSIZE old) {
  return DcCall(dc, "SetWindowExtEx")
      .Int("x", x)
      .Int("y", y)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) { return r.Pair(EMR_SETWINDOWEXTEX, x, y); })
      .Run(FALSE, [&](DeviceContext& c) { return SetExtent(c, c.state.windowExt, x, y, old); });
}

BOOL WINAPI SetViewportExtEx(HDC dc, int x, int y, LPSIZE old) {
  return DcCall(dc, "SetViewportExtEx")
      .Int("x", x)
      .Int("y", y)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) { return r.Pair(EMR_SETVIEWPORTEXTEX, x, y); })
      .Run(FALSE, [&](DeviceContext& c) { return SetExtent(c, c.state.viewportExt, x, y, old); });
}

BOOL WINAPI GetWindowOrgEx(HDC dc, LPPOINT point) {
  return DcCall(dc, "GetWindowOrgEx").Run(FALSE, [&](DeviceContext& c) { return CopyOut(c.state.windowOrg, point); });
}

BOOL WINAPI GetViewportOrgEx(HDC dc, LPPOINT point) {
  return DcCall(dc, "GetViewportOrgEx").Run(FALSE, [&](DeviceContext& c) {
    return CopyOut(c.state.viewportOrg, point);
  });
}

BOOL WINAPI GetWindowExtEx(HDC dc, LPSIZE size) {
  return DcCall(dc, "GetWindowExtEx").Run(FALSE, [&](DeviceContext& c) { return CopyOut(c.state.windowExt, size); });
}

BOOL WINAPI GetViewportExtEx(HDC dc, LPSIZE size) {
  return DcCall(dc, "GetViewportExtEx").Run(FALSE, [&](DeviceContext& c) {
    return CopyOut(c.state.viewportExt, size);
  });
}

BOOL WINAPI LPtoDP(HDC dc, LPPOINT points, int count) {
  return DcCall(dc, "LPtoDP").Points("points", points, count).Int("count", count).Run(FALSE, [&](DeviceContext& c) {
    return Translate(c, points, count, true);
  });
}

BOOL WINAPI DPtoLP(HDC dc, LPPOINT points, int count) {
  return DcCall(dc, "DPtoLP").Points("points", points, count).Int("count", count).Run(FALSE, [&](DeviceContext& c) {
    return Translate(c, points, count, false);
  });
}

BOOL WINAPI SetWorldTransform(HDC dc, const XFORM* xform) {
  return DcCall(dc, "SetWorldTransform")
      .Xform("xform", xform)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) { return r.SetWorldTransform(xform); })
      .Run(FALSE, [&](DeviceContext& c) {
        if (!xform || c.state.graphicsMode != GM_ADVANCED) return FALSE;
        if (FromXform(*xform).Determinant() == 0) return FALSE;  // a transform that cannot be undone
        c.state.world = *xform;
        return TRUE;
      });
}

BOOL WINAPI GetWorldTransform(HDC dc, LPXFORM xform) {
  return DcCall(dc, "GetWorldTransform").Run(FALSE, [&](DeviceContext& c) { return CopyOut(c.state.world, xform); });
}

BOOL WINAPI ModifyWorldTransform(HDC dc, const XFORM* xform, DWORD mode) {
  return DcCall(dc, "ModifyWorldTransform")
      .Xform("xform", xform)
      .Int("mode", mode)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) { return r.ModifyWorldTransform(xform, mode); })
      .Run(FALSE, [&](DeviceContext& c) {
        if (c.state.graphicsMode != GM_ADVANCED) return FALSE;
        Affine current = FromXform(c.state.world);
        Affine result;
        switch (mode) {
          case MWT_IDENTITY:
            break;
          case MWT_LEFTMULTIPLY:  // xform is applied first, then the current one
            if (!xform) return FALSE;
            result = FromXform(*xform).Then(current);
            break;
          case MWT_RIGHTMULTIPLY:
            if (!xform) return FALSE;
            result = current.Then(FromXform(*xform));
            break;
          default:
            return FALSE;
        }
        if (result.Determinant() == 0) return FALSE;
        c.state.world = ToXform(result);
        return TRUE;
      });
}

BOOL WINAPI CombineTransform(LPXFORM result, const XFORM* first, const XFORM* second) {
  if (!result || !first || !second) return FALSE;
  *result = ToXform(FromXform(*first).Then(FromXform(*second)));
  return TRUE;
}

}  // extern "C"
