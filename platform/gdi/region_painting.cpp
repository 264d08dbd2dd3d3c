// Painting regions on a DC: FillRgn, PaintRgn, FrameRgn and InvertRgn. A
// region given to them is in logical units: each of its rectangles maps to
// the device through the DC's transform (under a rotating transform, as the
// turned rectangle's polygon), and the union of what they cover is painted,
// cut to the surface and the clip. FillRgn, PaintRgn and FrameRgn mix the
// brush into the pixels by the DC's ROP2; InvertRgn inverts whatever the
// ROP2.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/brush.h"
#include "gdi/coordinate_transform.h"
#include "gdi/entry_point.h"
#include "gdi/painter.h"
#include "gdi/region_object.h"

using namespace gdi;
using raster::Region;

namespace {

// The device pixels of a logical region; false when a corner maps outside
// the device range or the result is too complex to hold.
bool DeviceRegion(const DeviceContext& dc, const Region& logical, Region& out) {
  const Affine a = LogicalToDevice(dc.state);
  IntegralMapping m;
  if (IntegralMappingOf(a, m) && m.scaleX == 1 && m.scaleY == 1 && m.dx >= INT32_MIN && m.dx <= INT32_MAX &&
      m.dy >= INT32_MIN && m.dy <= INT32_MAX) {
    out = logical;
    return out.Offset(static_cast<int>(m.dx), static_cast<int>(m.dy));
  }
  std::vector<POINT> points;
  std::vector<int> counts;
  points.reserve(logical.Rects().size() * 4);
  counts.reserve(logical.Rects().size());
  for (const RECT& r : logical.Rects()) {
    const double corners[4][2] = {{double(r.left), double(r.top)},
                                  {double(r.right), double(r.top)},
                                  {double(r.right), double(r.bottom)},
                                  {double(r.left), double(r.bottom)}};
    for (const auto& c : corners) {
      double x, y;
      a.Apply(c[0], c[1], x, y);
      POINT p;
      if (!ToDevice(x, p.x) || !ToDevice(y, p.y)) return false;
      points.push_back(p);
    }
    counts.push_back(4);
  }
  if (counts.empty()) {
    out = Region();
    return true;
  }
  return Region::BuildFromPolygons(points.data(), counts.data(), static_cast<int>(counts.size()), WINDING, &out);
}

// Paints the device pixels of `area` on the surface with `brush` (or, for
// none, the ROP2's own result: R2_NOT inverts) by `rop2`.
bool PaintArea(DeviceContext& dc, Region area, const Brush* brush, int rop2) {
  Painter painter(dc);
  if (!painter.Ready()) return true;  // nothing to paint on: a metafile DC, a printer between pages
  painter.SetRop2(rop2);
  if (brush) {
    if (!painter.UseBrush(*brush)) return true;  // a null brush paints nothing
  } else {
    painter.UseColor(0);
  }
  if (!Region::TryCombine(area, Region::FromRect(painter.Bounds()), RGN_AND, &area)) return false;
  for (const RECT& r : area.Rects())
    for (LONG y = r.top; y < r.bottom; ++y) painter.Span(y, r.left, r.right);
  return true;
}

// The pixels of `region` with every pixel from `by` before to `by` after
// it along one axis also in `region`: the region shrunk by `by` from each
// side on that axis.
bool Eroded(const Region& region, int by, bool horizontal, Region& out) {
  auto shifted = [horizontal](const Region& r, int d, Region& s) {
    s = r;
    return horizontal ? s.Offset(d, 0) : s.Offset(0, d);
  };
  // `out` holds the pixels p with p - k in the region for k = 0 .. covered.
  out = region;
  int covered = 0;
  Region moved;
  while (covered < by && !out.IsEmpty()) {
    const int step = std::min(covered + 1, by - covered);
    if (!shifted(out, step, moved) || !Region::TryCombine(out, moved, RGN_AND, &out)) return false;
    covered += step;
  }
  if (!shifted(out, -by, moved)) return false;
  return Region::TryCombine(out, moved, RGN_AND, &out);
}

// The frame of a device region: its pixels within `width` of its edge
// across and `height` of it down (or up).
bool Frame(const Region& area, int width, int height, Region& out) {
  Region across, down, inside;
  if (!Eroded(area, width, true, across) || !Eroded(area, height, false, down)) return false;
  if (!Region::TryCombine(across, down, RGN_AND, &inside)) return false;
  return Region::TryCombine(area, inside, RGN_DIFF, &out);
}

// A logical length along one axis in whole device pixels.
int DeviceLength(double dx, double dy) {
  const double length = std::min(std::sqrt(dx * dx + dy * dy), kMaxDeviceCoordinate);
  return static_cast<int>(std::floor(length + 0.5));
}

// What `body` gives for the DC, the live region and its device pixels;
// FALSE with ERROR_INVALID_HANDLE for a region handle that names none.
template <typename Body>
BOOL OnDeviceRegion(DeviceContext& dc, HRGN region, Body&& body) {
  const Region* logical = RegionOf(region);
  if (!logical) return InvalidHandle(FALSE);
  Region area;
  if (!DeviceRegion(dc, *logical, area)) return FALSE;
  return body(area) ? TRUE : FALSE;
}

}  // namespace

extern "C" {

BOOL WINAPI FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  return DcCall(dc, "FillRgn")
      .Object("region", region)
      .Object("brush", brush)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) {
        return r.RegionPaint(c, EMR_FILLRGN, region, brush, 0, 0);
      })
      .Run(FALSE, [&](DeviceContext& c) -> BOOL {
        const Brush* b = Lookup<Brush>(brush, ObjectKind::Brush);
        if (!b) return InvalidHandle(FALSE);
        return OnDeviceRegion(c, region, [&](const Region& area) { return PaintArea(c, area, b, c.state.rop2); });
      });
}

BOOL WINAPI PaintRgn(HDC dc, HRGN region) {
  return DcCall(dc, "PaintRgn")
      .Object("region", region)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) {
        return r.RegionPaint(c, EMR_PAINTRGN, region, nullptr, 0, 0);
      })
      .Run(FALSE, [&](DeviceContext& c) -> BOOL {
        const Brush* b = Lookup<Brush>(c.state.brush, ObjectKind::Brush);
        if (!b) return FALSE;
        return OnDeviceRegion(c, region, [&](const Region& area) { return PaintArea(c, area, b, c.state.rop2); });
      });
}

BOOL WINAPI InvertRgn(HDC dc, HRGN region) {
  return DcCall(dc, "InvertRgn")
      .Object("region", region)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) {
        return r.RegionPaint(c, EMR_INVERTRGN, region, nullptr, 0, 0);
      })
      .Run(FALSE, [&](DeviceContext& c) -> BOOL {
        return OnDeviceRegion(c, region, [&](const Region& area) { return PaintArea(c, area, nullptr, R2_NOT); });
      });
}

BOOL WINAPI FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height) {
  return DcCall(dc, "FrameRgn")
      .Object("region", region)
      .Object("brush", brush)
      .Int("width", width)
      .Int("height", height)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) {
        return r.RegionPaint(c, EMR_FRAMERGN, region, brush, width, height);
      })
      .Run(FALSE, [&](DeviceContext& c) -> BOOL {
        const Brush* b = Lookup<Brush>(brush, ObjectKind::Brush);
        if (!b) return InvalidHandle(FALSE);
        if (width <= 0 || height <= 0) return InvalidParameter(FALSE);
        const Affine a = LogicalToDevice(c.state);
        const int across = DeviceLength(width * a.m11, width * a.m12);
        const int down = DeviceLength(height * a.m21, height * a.m22);
        return OnDeviceRegion(c, region, [&](const Region& area) {
          Region frame;
          if (!Frame(area, std::max(across, 1), std::max(down, 1), frame)) return false;
          return PaintArea(c, frame, b, c.state.rop2);
        });
      });
}

}  // extern "C"
