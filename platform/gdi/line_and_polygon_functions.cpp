// MoveToEx, LineTo, Polyline, PolylineTo, PolyPolyline, Polygon,
// PolyPolygon, PolyBezier and PolyBezierTo. While a path is open they add
// to it instead of drawing.
#include <new>

#include "gdi/call_trace.h"
#include "gdi/coordinate_transform.h"
#include "gdi/figure_drawing.h"
#include "gdi/path_building.h"

using namespace gdi;

namespace {

// No call takes more points than fit 31 bits of bytes.
constexpr long long kMaxPoints = 0x0FFFFFFF;

bool CountOk(long long count, long long minimum) { return count >= minimum && count <= kMaxPoints; }

// Sums outside counts, refusing a negative one, one below `minimum`, or a
// total past kMaxPoints.
template <typename T>
bool TotalOf(const T* counts, long long groups, long long minimum, long long& total) {
  if (!counts || groups <= 0 || groups > kMaxPoints) return false;
  total = 0;
  for (long long i = 0; i < groups; ++i) {
    long long c = static_cast<long long>(counts[i]);
    if (c < minimum || c > kMaxPoints) return false;
    total += c;
    if (total > kMaxPoints) return false;
  }
  return true;
}

bool Draw(DeviceContext& dc, const std::vector<Figure>& figures, bool fill) {
  if (PathIsOpen(dc)) return PathAddFigures(dc, figures);
  return fill ? FillAndStrokeFigures(dc, figures) : StrokeFigures(dc, figures);
}

bool BezierFigure(const std::vector<DPoint>& device, const DPoint& start, Figure& figure) {
  figure.points.push_back(start);
  for (size_t i = 0; i + 2 < device.size(); i += 3)
    FlattenBezier(figure.points.back(), device[i], device[i + 1], device[i + 2], kBezierFlatness, figure.points);
  return true;
}

}  // namespace

extern "C" {

BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT old) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "MoveToEx").Int("x", x).Int("y", y);
  DeviceContext* context = LookupDC(dc);
  if (!context) return FALSE;
  if (old) *old = context->state.currentPos;
  context->state.currentPos = {x, y};
  if (PathIsOpen(*context)) {
    POINT p = {x, y};
    std::vector<DPoint> d;
    if (!ToDevicePoints(*context, &p, 1, d) || !PathMoveTo(*context, d[0])) return FALSE;
  }
  return TRUE;
}

BOOL WINAPI LineTo(HDC dc, int x, int y) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "LineTo").Int("x", x).Int("y", y);
  return Guarded([&]() -> bool {
    DeviceContext* context = LookupDC(dc);
    if (!context) return false;
    POINT pts[2] = {context->state.currentPos, {x, y}};
    std::vector<DPoint> d;
    if (!ToDevicePoints(*context, pts, 2, d)) return false;
    context->state.currentPos = {x, y};
    if (PathIsOpen(*context)) return PathLineTo(*context, d[1]);
    return StrokeFigures(*context, {Figure{d, false}});
  });
}

BOOL WINAPI Polyline(HDC dc, const POINT* points, int count) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "Polyline").Points("points", points, count).Int("count", count);
  return Guarded([&]() -> bool {
    DeviceContext* context = LookupDC(dc);
    if (!context || !points || !CountOk(count, 2)) return false;
    Figure f;
    if (!ToDevicePoints(*context, points, static_cast<size_t>(count), f.points)) return false;
    return Draw(*context, {f}, false);
  });
}

BOOL WINAPI PolylineTo(HDC dc, const POINT* points, DWORD count) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "PolylineTo").Points("points", points, count).Int("count", count);
  return Guarded([&]() -> bool {
    DeviceContext* context = LookupDC(dc);
    if (!context || !points || !CountOk(count, 1)) return false;
    std::vector<DPoint> d;
    if (!ToDevicePoints(*context, points, count, d)) return false;
    DPoint start = DeviceCurrentPosition(*context);
    context->state.currentPos = points[count - 1];
    if (PathIsOpen(*context)) {
      for (const DPoint& p : d)
        if (!PathLineTo(*context, p)) return false;
      return true;
    }
    Figure f;
    f.points.push_back(start);
    f.points.insert(f.points.end(), d.begin(), d.end());
    return StrokeFigures(*context, {f});
  });
}

BOOL WINAPI PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines) {
  if (CallTrace* t = TraceOf(dc)) {
    TraceLine line(*t, "PolyPolyline");
    long long total = 0;
    bool ok = TotalOf(counts, polylines, 0, total);
    line.Points("points", points, ok ? total : -1).Dwords("counts", counts, polylines).Int("polylines", polylines);
  }
  return Guarded([&]() -> bool {
    DeviceContext* context = LookupDC(dc);
    long long total = 0;
    if (!context || !points || !TotalOf(counts, polylines, 2, total)) return false;
    std::vector<Figure> figures(polylines);
    size_t at = 0;
    for (DWORD i = 0; i < polylines; ++i) {
      if (!ToDevicePoints(*context, points + at, counts[i], figures[i].points)) return false;
      at += counts[i];
    }
    return Draw(*context, figures, false);
  });
}

BOOL WINAPI Polygon(HDC dc, const POINT* points, int count) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "Polygon").Points("points", points, count).Int("count", count);
  return Guarded([&]() -> bool {
    DeviceContext* context = LookupDC(dc);
    if (!context || !points || !CountOk(count, 2)) return false;
    Figure f;
    f.closed = true;
    if (!ToDevicePoints(*context, points, static_cast<size_t>(count), f.points)) return false;
    return Draw(*context, {f}, true);
  });
}

BOOL WINAPI PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons) {
  if (CallTrace* t = TraceOf(dc)) {
    TraceLine line(*t, "PolyPolygon");
    long long total = 0;
    bool ok = TotalOf(counts, polygons, 0, total);
    line.Points("points", points, ok ? total : -1).Ints("counts", counts, polygons).Int("polygons", polygons);
  }
  return Guarded([&]() -> bool {
    DeviceContext* context = LookupDC(dc);
    long long total = 0;
    if (!context || !points || !TotalOf(counts, polygons, 2, total)) return false;
    std::vector<Figure> figures(static_cast<size_t>(polygons));
    size_t at = 0;
    for (int i = 0; i < polygons; ++i) {
      figures[i].closed = true;
      if (!ToDevicePoints(*context, points + at, static_cast<size_t>(counts[i]), figures[i].points)) return false;
      at += static_cast<size_t>(counts[i]);
    }
    return Draw(*context, figures, true);
  });
}

BOOL WINAPI PolyBezier(HDC dc, const POINT* points, DWORD count) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "PolyBezier").Points("points", points, count).Int("count", count);
  return Guarded([&]() -> bool {
    DeviceContext* context = LookupDC(dc);
    if (!context || !points || !CountOk(count, 1) || (count - 1) % 3 != 0) return false;
    std::vector<DPoint> d;
    if (!ToDevicePoints(*context, points, count, d)) return false;
    if (PathIsOpen(*context)) {
      if (!PathMoveTo(*context, d[0])) return false;
      for (size_t i = 1; i + 2 < d.size(); i += 3)
        if (!PathBezierTo(*context, d[i], d[i + 1], d[i + 2])) return false;
      return true;
    }
    Figure f;
    std::vector<DPoint> controls(d.begin() + 1, d.end());
    BezierFigure(controls, d[0], f);
    return StrokeFigures(*context, {f});
  });
}

BOOL WINAPI PolyBezierTo(HDC dc, const POINT* points, DWORD count) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "PolyBezierTo").Points("points", points, count).Int("count", count);
  return Guarded([&]() -> bool {
    DeviceContext* context = LookupDC(dc);
    if (!context || !points || !CountOk(count, 3) || count % 3 != 0) return false;
    std::vector<DPoint> d;
    if (!ToDevicePoints(*context, points, count, d)) return false;
    DPoint start = DeviceCurrentPosition(*context);
    context->state.currentPos = points[count - 1];
    if (PathIsOpen(*context)) {
      for (size_t i = 0; i + 2 < d.size(); i += 3)
        if (!PathBezierTo(*context, d[i], d[i + 1], d[i + 2])) return false;
      return true;
    }
    Figure f;
    BezierFigure(d, start, f);
    return StrokeFigures(*context, {f});
  });
}

}  // extern "C"
