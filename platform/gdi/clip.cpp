// The DC's clip region: kept in device pixels, applied to every drawing.
#include <math.h>

#include <new>
#include <vector>

#include "raster/polygon_scan.h"

#include "gdi/clip.h"
#include "gdi/coordinate_transform.h"
#include "gdi/entry_point.h"
#include "gdi/region_object.h"

namespace gdi {

bool LogicalRectRegion(const DeviceContext& dc, int left, int top, int right, int bottom, raster::Region& out) {
  Affine a = LogicalToDevice(dc.state);
  const double corners[4][2] = {{double(left), double(top)},
                                {double(right), double(top)},
                                {double(right), double(bottom)},
                                {double(left), double(bottom)}};
  POINT p[4];
  for (int i = 0; i < 4; ++i) {
    double x, y;
    a.Apply(corners[i][0], corners[i][1], x, y);
    if (!ToDevice(x, p[i].x) || !ToDevice(y, p[i].y)) return false;
  }
  if (a.m12 == 0 && a.m21 == 0) {
    RECT r = {p[0].x < p[2].x ? p[0].x : p[2].x, p[0].y < p[2].y ? p[0].y : p[2].y, p[0].x < p[2].x ? p[2].x : p[0].x,
              p[0].y < p[2].y ? p[2].y : p[0].y};
    out = raster::Region::FromRect(r);
    return true;
  }
  // A turned rectangle is scanned only over the device's area: its pixels
  // beyond it can never be drawn on.
  int count = 4;
  RECT limit = dc.Bounds();
  std::vector<raster::Span> spans;
  bool ok = raster::ScanPolygonRows(p, &count, 1, WINDING, limit, SIZE_MAX,
                                    [&spans](int32_t top, int32_t bottom, const int32_t* runs, size_t n) {
                                      for (int32_t y = top; y < bottom; ++y)
                                        for (size_t i = 0; i < n; ++i)
                                          spans.push_back({y, runs[2 * i], runs[2 * i + 1]});
                                      return true;
                                    });
  if (!ok) return false;
  out = raster::Region::FromSpans(spans);
  return true;
}

int CombineClip(DeviceContext& dc, const raster::Region* region, int mode) {
  DcState& s = dc.state;
  if (mode == RGN_COPY) {
    if (!region) {
      s.clip.reset();
      return SIMPLEREGION;
    }
    auto copy = std::shared_ptr<raster::Region>(new (std::nothrow) raster::Region(*region));
    if (!copy) return ERROR;
    s.clip = copy;
    return copy->Complexity();
  }
  if (!region || mode < RGN_AND || mode > RGN_DIFF) return ERROR;
  // Without a clip region the DC draws on its whole surface: that is what
  // the new region combines with.
  raster::Region current = s.clip ? *s.clip : raster::Region::FromRect(dc.Bounds());
  auto result = std::shared_ptr<raster::Region>(new (std::nothrow) raster::Region);
  if (!result || !raster::Region::TryCombine(current, *region, mode, result.get())) return ERROR;
  s.clip = result;
  return result->Complexity();
}

}  // namespace gdi

using namespace gdi;

namespace {

// The pixels of the region a clip call names: null for a null handle (no
// clip region), false for a handle that names no region.
bool ClipSource(HRGN region, const raster::Region*& pixels) {
  pixels = nullptr;
  if (!region) return true;
  pixels = RegionOf(region);
  return pixels != nullptr;
}

int CombineLogicalRect(DeviceContext& c, int left, int top, int right, int bottom, int mode) {
  raster::Region r;
  if (!LogicalRectRegion(c, left, top, right, bottom, r)) return ERROR;
  return CombineClip(c, &r, mode);
}

}  // namespace

extern "C" {

int WINAPI SelectClipRgn(HDC dc, HRGN region) {
  return DcCall(dc, "SelectClipRgn")
      .Object("region", region)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) { return r.SelectClipRegion(region, RGN_COPY); })
      .Run(ERROR, [&](DeviceContext& c) {
        const raster::Region* r;
        if (!ClipSource(region, r)) return InvalidHandle(ERROR);
        return CombineClip(c, r, RGN_COPY);
      });
}

int WINAPI ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
  return DcCall(dc, "ExtSelectClipRgn")
      .Object("region", region)
      .Int("mode", mode)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) { return r.SelectClipRegion(region, mode); })
      .Run(ERROR, [&](DeviceContext& c) {
        if (mode < RGN_AND || mode > RGN_COPY) return ERROR;
        const raster::Region* r;
        if (!ClipSource(region, r)) return InvalidHandle(ERROR);
        return CombineClip(c, r, mode);
      });
}

int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  return DcCall(dc, "IntersectClipRect")
      .Box(left, top, right, bottom)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) {
        return r.ClipRect(EMR_INTERSECTCLIPRECT, left, top, right, bottom);
      })
      .Run(ERROR, [&](DeviceContext& c) { return CombineLogicalRect(c, left, top, right, bottom, RGN_AND); });
}

int WINAPI ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  return DcCall(dc, "ExcludeClipRect")
      .Box(left, top, right, bottom)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) {
        return r.ClipRect(EMR_EXCLUDECLIPRECT, left, top, right, bottom);
      })
      .Run(ERROR, [&](DeviceContext& c) { return CombineLogicalRect(c, left, top, right, bottom, RGN_DIFF); });
}

int WINAPI OffsetClipRgn(HDC dc, int x, int y) {
  return DcCall(dc, "OffsetClipRgn")
      .Int("x", x)
      .Int("y", y)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) { return r.Pair(EMR_OFFSETCLIPRGN, x, y); })
      .Run(ERROR, [&](DeviceContext& c) {
        if (!c.state.clip) return SIMPLEREGION;
        // The offset is in logical units: scaled, not moved, by the transform.
        Affine a = LogicalToDevice(c.state);
        LONG dx, dy;
        if (!ToDevice(x * a.m11 + y * a.m21, dx) || !ToDevice(x * a.m12 + y * a.m22, dy)) return ERROR;
        auto moved = std::shared_ptr<raster::Region>(new (std::nothrow) raster::Region(*c.state.clip));
        if (!moved || !moved->Offset(dx, dy)) return ERROR;
        c.state.clip = moved;
        return moved->Complexity();
      });
}

int WINAPI GetClipBox(HDC dc, LPRECT rect) {
  return DcCall(dc, "GetClipBox").Run(ERROR, [&](DeviceContext& c) {
    if (!rect) return ERROR;
    raster::Region visible = raster::Region::FromRect(c.Bounds());
    if (c.state.clip) visible = raster::Region::Combine(visible, *c.state.clip, RGN_AND);
    RECT box = visible.Bounds();
    // Back to logical units: the box of the device box's corners.
    Affine inverse;
    if (!LogicalToDevice(c.state).Invert(inverse)) return ERROR;
    double xs[4], ys[4];
    inverse.Apply(box.left, box.top, xs[0], ys[0]);
    inverse.Apply(box.right, box.top, xs[1], ys[1]);
    inverse.Apply(box.right, box.bottom, xs[2], ys[2]);
    inverse.Apply(box.left, box.bottom, xs[3], ys[3]);
    double l = xs[0], r = xs[0], tp = ys[0], b = ys[0];
    for (int i = 1; i < 4; ++i) {
      l = fmin(l, xs[i]);
      r = fmax(r, xs[i]);
      tp = fmin(tp, ys[i]);
      b = fmax(b, ys[i]);
    }
    auto clamp = [](double v) {
      v = floor(v + 0.5);
      return static_cast<LONG>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
    };
    *rect = {clamp(l), clamp(tp), clamp(r), clamp(b)};
    return visible.Complexity();
  });
}

int WINAPI GetClipRgn(HDC dc, HRGN region) {
  return DcCall(dc, "GetClipRgn").Object("region", region).Run(-1, [&](DeviceContext& c) {
    raster::Region* target = RegionOf(region);
    if (!target) return InvalidHandle(-1);
    if (!c.state.clip) return 0;
    *target = *c.state.clip;
    return 1;
  });
}

BOOL WINAPI PtVisible(HDC dc, int x, int y) {
  return DcCall(dc, "PtVisible").Int("x", x).Int("y", y).Run(-1, [&](DeviceContext& c) -> BOOL {
    double dx, dy;
    LogicalToDevice(c.state).Apply(x, y, dx, dy);
    LONG px, py;
    if (!ToDevice(dx, px) || !ToDevice(dy, py)) return FALSE;
    RECT b = c.Bounds();
    if (px < b.left || px >= b.right || py < b.top || py >= b.bottom) return FALSE;
    return !c.state.clip || c.state.clip->Contains(px, py);
  });
}

}  // extern "C"
