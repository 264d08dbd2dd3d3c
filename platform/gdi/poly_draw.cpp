// PolyDraw: lines and Bézier curves by point types, PT_MOVETO starting a
// figure, PT_LINETO a line, three PT_BEZIERTO a curve, and PT_CLOSEFIGURE
// (with the last two) closing the figure back to its start. Outside a path
// each figure is stroked with the selected pen, joined at its corners, as
// one polyline; inside one the points add to the path.
#include <vector>

#include "gdi/bezier_flattening.h"
#include "gdi/entry_point.h"
#include "gdi/figure_drawing.h"
#include "gdi/path_building.h"

using namespace gdi;

namespace {

constexpr long long kMaxPoints = 0x0FFFFFFF;

// Whether the types make whole figures: only the five allowed values, and
// PT_BEZIERTO points in threes with PT_CLOSEFIGURE on the third alone.
bool TypesAreSound(const BYTE* types, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    switch (types[i]) {
      case PT_MOVETO:
      case PT_LINETO:
      case PT_LINETO | PT_CLOSEFIGURE:
        break;
      case PT_BEZIERTO:
      case PT_BEZIERTO | PT_CLOSEFIGURE:
        if (i + 2 >= count || types[i] != PT_BEZIERTO || (types[i + 1] != PT_BEZIERTO) ||
            (types[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
          return false;
        i += 2;
        break;
      default:
        return false;
    }
  }
  return true;
}

// The figures of the points in logical units, flattened, starting at
// `start`; `end` is where the drawing ends.
struct LogicalFigure {
  std::vector<POINT> points;
  bool closed = false;
};

std::vector<LogicalFigure> FiguresOf(const POINT& start, const POINT* points, const BYTE* types, size_t count,
                                     POINT& end) {
  std::vector<LogicalFigure> figures(1);
  figures.back().points.push_back(start);
  POINT figureStart = start;
  auto startFigure = [&](const POINT& p) {
    if (figures.back().points.size() < 2) figures.pop_back();
    figures.emplace_back();
    figures.back().points.push_back(p);
    figureStart = p;
  };
  for (size_t i = 0; i < count; ++i) {
    const BYTE kind = types[i] & ~PT_CLOSEFIGURE;
    if (types[i] == PT_MOVETO) {
      startFigure(points[i]);
      continue;
    }
    std::vector<POINT>& f = figures.back().points;
    if (kind == PT_LINETO) {
      f.push_back(points[i]);
    } else {
      const POINT from = f.back();
      FlattenBezier(from, points[i], points[i + 1], points[i + 2], f);
      i += 2;
    }
    if (types[i] & PT_CLOSEFIGURE) {
      figures.back().closed = true;
      startFigure(figureStart);
    }
  }
  if (figures.back().points.size() < 2) {
    end = figures.back().points.front();
    figures.pop_back();
  } else {
    end = figures.back().points.back();
  }
  return figures;
}

bool AddToPath(DeviceContext& dc, const POINT* points, const BYTE* types, size_t count) {
  std::vector<DPoint> d;
  if (!ToDevicePoints(dc, points, count, d)) return false;
  for (size_t i = 0; i < count; ++i) {
    const BYTE kind = types[i] & ~PT_CLOSEFIGURE;
    bool ok = true;
    if (types[i] == PT_MOVETO) {
      ok = PathMoveTo(dc, d[i]);
    } else if (kind == PT_LINETO) {
      ok = PathLineTo(dc, d[i]);
    } else {
      ok = PathBezierTo(dc, d[i], d[i + 1], d[i + 2]);
      i += 2;
    }
    if (!ok) return false;
    if (types[i] & PT_CLOSEFIGURE) PathCloseFigure(dc);
  }
  return true;
}

}  // namespace

extern "C" {

BOOL WINAPI PolyDraw(HDC dc, const POINT* points, const BYTE* types, int count) {
  return DcCall(dc, "PolyDraw")
      .Points("points", points, count)
      .Int("count", count)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) { return r.PolyDraw(c, points, types, count); })
      .Run(FALSE, [&](DeviceContext& c) -> BOOL {
        if (!points || !types || count < 0 || count > kMaxPoints) return FALSE;
        const size_t n = static_cast<size_t>(count);
        if (!TypesAreSound(types, n)) return FALSE;
        POINT end;
        std::vector<LogicalFigure> logical = FiguresOf(c.state.currentPos, points, types, n, end);
        if (PathIsOpen(c)) {
          if (!AddToPath(c, points, types, n)) return FALSE;
          c.state.currentPos = end;
          return TRUE;
        }
        std::vector<Figure> figures(logical.size());
        for (size_t i = 0; i < logical.size(); ++i) {
          figures[i].closed = logical[i].closed;
          if (!ToDevicePoints(c, logical[i].points.data(), logical[i].points.size(), figures[i].points)) return FALSE;
        }
        c.state.currentPos = end;
        return figures.empty() || StrokeFigures(c, figures) ? TRUE : FALSE;
      });
}

}  // extern "C"
