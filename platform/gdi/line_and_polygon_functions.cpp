// MoveToEx, LineTo, Polyline, PolylineTo, PolyPolyline, Polygon,
// PolyPolygon, PolyBezier and PolyBezierTo. While a path is open they add
// to it instead of drawing.
#include <new>
#include <type_traits>

#include "gdi/bezier_flattening.h"
#include "gdi/coordinate_transform.h"
#include "gdi/entry_point.h"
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

// PolyPolyline and PolyPolygon: `groups` figures of counts[i] points each,
// of at least 2 points, stroked open or filled closed.
template <typename Count>
BOOL DrawGroups(HDC dc, const char* name, const POINT* points, const Count* counts, Count groups, bool closed) {
  DcCall call(dc, name);
  if (call.Tracing()) {
    long long total = 0;
    bool ok = TotalOf(counts, groups, 0, total);
    call.Points("points", points, ok ? total : -1)
        .Integers("counts", counts, groups)
        .Int(closed ? "polygons" : "polylines", groups);
  }
  auto record = [&](const MetafileRecorder& r, const DeviceContext& c) {
    return r.PolyPoly(c, closed ? EMR_POLYPOLYGON : EMR_POLYPOLYLINE, points, counts, groups);
  };
  return call.Record(record).Run(FALSE, [&](DeviceContext& c) {
    long long total = 0;
    if (!points || !TotalOf(counts, groups, 2, total)) return false;
    if constexpr (std::is_same_v<Count, DWORD>) {
      if (!closed && !PathIsOpen(c)) {
        IntegralStroke s = StrokeIntegralPolylines(c, nullptr, points, counts, static_cast<size_t>(groups));
        if (s != IntegralStroke::NotTaken) return s == IntegralStroke::Drawn;
      }
    }
    std::vector<Figure> figures(static_cast<size_t>(groups));
    size_t at = 0;
    for (size_t i = 0; i < figures.size(); ++i) {
      figures[i].closed = closed;
      if (!ToDevicePoints(c, points + at, static_cast<size_t>(counts[i]), figures[i].points)) return false;
      at += static_cast<size_t>(counts[i]);
    }
    return Draw(c, figures, closed);
  });
}

// The curves drawn from `start` through `controls` (logical points, three
// a curve) as one figure in device coordinates. Drawn outside a path, GDI
// flattens a curve in logical units and maps the vertices; a path's curves
// are flattened on device pixels instead (path_building.cpp).
bool BezierFigure(const DeviceContext& dc, const POINT& start, const POINT* controls, size_t count, Figure& figure) {
  std::vector<POINT> flat = {start};
  for (size_t i = 0; i + 2 < count; i += 3)
    FlattenBezier(flat.back(), controls[i], controls[i + 1], controls[i + 2], flat);
  return ToDevicePoints(dc, flat.data(), flat.size(), figure.points);
}

}  // namespace

extern "C" {

BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT old) {
  return DcCall(dc, "MoveToEx")
      .Int("x", x)
      .Int("y", y)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) { return r.Pair(EMR_MOVETOEX, x, y); })
      .Run(FALSE, [&](DeviceContext& c) {
        if (old) *old = c.state.currentPos;
        c.state.currentPos = {x, y};
        if (!PathIsOpen(c)) return true;
        POINT p = {x, y};
        std::vector<DPoint> d;
        return ToDevicePoints(c, &p, 1, d) && PathMoveTo(c, d[0]);
      });
}

BOOL WINAPI LineTo(HDC dc, int x, int y) {
  return DcCall(dc, "LineTo")
      .Int("x", x)
      .Int("y", y)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) { return r.LineTo(c, x, y); })
      .Run(FALSE, [&](DeviceContext& c) {
        POINT pts[2] = {c.state.currentPos, {x, y}};
        if (!PathIsOpen(c)) {
          const DWORD two = 2;
          IntegralStroke s = StrokeIntegralPolylines(c, nullptr, pts, &two, 1);
          if (s == IntegralStroke::OutOfRange) return false;
          if (s == IntegralStroke::Drawn) {
            c.state.currentPos = {x, y};
            return true;
          }
        }
        std::vector<DPoint> d;
        if (!ToDevicePoints(c, pts, 2, d)) return false;
        c.state.currentPos = {x, y};
        if (PathIsOpen(c)) return PathLineTo(c, d[1]);
        return StrokeFigures(c, {Figure{d, false}});
      });
}

BOOL WINAPI Polyline(HDC dc, const POINT* points, int count) {
  return DcCall(dc, "Polyline")
      .Points("points", points, count)
      .Int("count", count)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) { return r.Poly(c, EMR_POLYLINE, points, count); })
      .Run(FALSE, [&](DeviceContext& c) {
        if (!points || !CountOk(count, 2)) return false;
        if (!PathIsOpen(c)) {
          const DWORD n = static_cast<DWORD>(count);
          IntegralStroke s = StrokeIntegralPolylines(c, nullptr, points, &n, 1);
          if (s != IntegralStroke::NotTaken) return s == IntegralStroke::Drawn;
        }
        std::vector<Figure> figures(1);
        if (!ToDevicePoints(c, points, static_cast<size_t>(count), figures[0].points)) return false;
        return Draw(c, figures, false);
      });
}

BOOL WINAPI PolylineTo(HDC dc, const POINT* points, DWORD count) {
  return DcCall(dc, "PolylineTo")
      .Points("points", points, count)
      .Int("count", count)
      .Record(
          [&](const MetafileRecorder& r, const DeviceContext& c) { return r.Poly(c, EMR_POLYLINETO, points, count); })
      .Run(FALSE, [&](DeviceContext& c) {
        if (!points || !CountOk(count, 1)) return false;
        if (!PathIsOpen(c)) {
          const POINT lead = c.state.currentPos;
          IntegralStroke s = StrokeIntegralPolylines(c, &lead, points, &count, 1);
          if (s == IntegralStroke::OutOfRange) return false;
          if (s == IntegralStroke::Drawn) {
            c.state.currentPos = points[count - 1];
            return true;
          }
        }
        std::vector<DPoint> d;
        if (!ToDevicePoints(c, points, count, d)) return false;
        DPoint start = DeviceCurrentPosition(c);
        c.state.currentPos = points[count - 1];
        if (PathIsOpen(c)) {
          for (const DPoint& p : d)
            if (!PathLineTo(c, p)) return false;
          return true;
        }
        Figure f;
        f.points.push_back(start);
        f.points.insert(f.points.end(), d.begin(), d.end());
        return StrokeFigures(c, {f});
      });
}

BOOL WINAPI PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines) {
  return DrawGroups(dc, "PolyPolyline", points, counts, polylines, /*closed=*/false);
}

BOOL WINAPI Polygon(HDC dc, const POINT* points, int count) {
  return DcCall(dc, "Polygon")
      .Points("points", points, count)
      .Int("count", count)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) { return r.Poly(c, EMR_POLYGON, points, count); })
      .Run(FALSE, [&](DeviceContext& c) {
        if (!points || !CountOk(count, 2)) return false;
        Figure f;
        f.closed = true;
        if (!ToDevicePoints(c, points, static_cast<size_t>(count), f.points)) return false;
        return Draw(c, {f}, true);
      });
}

BOOL WINAPI PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons) {
  return DrawGroups(dc, "PolyPolygon", points, counts, polygons, /*closed=*/true);
}

BOOL WINAPI PolyBezier(HDC dc, const POINT* points, DWORD count) {
  return DcCall(dc, "PolyBezier")
      .Points("points", points, count)
      .Int("count", count)
      .Record(
          [&](const MetafileRecorder& r, const DeviceContext& c) { return r.Poly(c, EMR_POLYBEZIER, points, count); })
      .Run(FALSE, [&](DeviceContext& c) {
        if (!points || !CountOk(count, 1) || (count - 1) % 3 != 0) return false;
        std::vector<DPoint> d;
        if (!ToDevicePoints(c, points, count, d)) return false;
        if (PathIsOpen(c)) {
          if (!PathMoveTo(c, d[0])) return false;
          for (size_t i = 1; i + 2 < d.size(); i += 3)
            if (!PathBezierTo(c, d[i], d[i + 1], d[i + 2])) return false;
          return true;
        }
        Figure f;
        if (!BezierFigure(c, points[0], points + 1, count - 1, f)) return false;
        return StrokeFigures(c, {f});
      });
}

BOOL WINAPI PolyBezierTo(HDC dc, const POINT* points, DWORD count) {
  return DcCall(dc, "PolyBezierTo")
      .Points("points", points, count)
      .Int("count", count)
      .Record(
          [&](const MetafileRecorder& r, const DeviceContext& c) { return r.Poly(c, EMR_POLYBEZIERTO, points, count); })
      .Run(FALSE, [&](DeviceContext& c) {
        if (!points || !CountOk(count, 3) || count % 3 != 0) return false;
        std::vector<DPoint> d;
        if (!ToDevicePoints(c, points, count, d)) return false;
        POINT start = c.state.currentPos;
        c.state.currentPos = points[count - 1];
        if (PathIsOpen(c)) {
          for (size_t i = 0; i + 2 < d.size(); i += 3)
            if (!PathBezierTo(c, d[i], d[i + 1], d[i + 2])) return false;
          return true;
        }
        Figure f;
        if (!BezierFigure(c, start, points, count, f)) return false;
        return StrokeFigures(c, {f});
      });
}

}  // extern "C"
