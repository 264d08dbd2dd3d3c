#include "gdi/path_building.h"

#include <new>

#include "gdi/bezier_flattening.h"
#include "gdi/coordinate_transform.h"

namespace gdi {
namespace {

bool Add(PathData& path, const DPoint& p, BYTE type) {
  POINT q;
  if (!ToDevice(p.x, q.x) || !ToDevice(p.y, q.y)) return false;
  try {
    path.points.push_back(q);
    path.types.push_back(type);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

DPoint DeviceCurrentPosition(const DeviceContext& dc) {
  DPoint p;
  LogicalToDevice(dc.state).Apply(dc.state.currentPos.x, dc.state.currentPos.y, p.x, p.y);
  return p;
}

bool PathMoveTo(DeviceContext& dc, const DPoint& point) {
  PathData& path = dc.state.path;
  // A move right after a move replaces it: a figure needs a line to exist.
  if (!path.types.empty() && path.types.back() == PT_MOVETO) {
    path.points.pop_back();
    path.types.pop_back();
  }
  if (!Add(path, point, PT_MOVETO)) return false;
  path.figureOpen = true;
  return true;
}

bool PathLineTo(DeviceContext& dc, const DPoint& point) {
  PathData& path = dc.state.path;
  if (!path.figureOpen && !PathMoveTo(dc, DeviceCurrentPosition(dc))) return false;
  return Add(path, point, PT_LINETO);
}

bool PathBezierTo(DeviceContext& dc, const DPoint& c1, const DPoint& c2, const DPoint& end) {
  PathData& path = dc.state.path;
  if (!path.figureOpen && !PathMoveTo(dc, DeviceCurrentPosition(dc))) return false;
  return Add(path, c1, PT_BEZIERTO) && Add(path, c2, PT_BEZIERTO) && Add(path, end, PT_BEZIERTO);
}

void PathCloseFigure(DeviceContext& dc) {
  PathData& path = dc.state.path;
  if (path.figureOpen && !path.types.empty() && path.types.back() != PT_MOVETO) path.types.back() |= PT_CLOSEFIGURE;
  path.figureOpen = false;
}

bool PathAddFigures(DeviceContext& dc, const std::vector<Figure>& figures) {
  for (const Figure& f : figures) {
    if (f.points.empty()) continue;
    if (!PathMoveTo(dc, f.points[0])) return false;
    for (size_t i = 1; i < f.points.size(); ++i)
      if (!PathLineTo(dc, f.points[i])) return false;
    if (f.closed) PathCloseFigure(dc);
  }
  return true;
}

std::vector<Figure> PathFigures(const PathData& path) {
  std::vector<Figure> figures;
  std::vector<POINT> flat;
  const std::vector<POINT>& p = path.points;
  const std::vector<BYTE>& t = path.types;
  for (size_t i = 0; i < p.size(); ++i) {
    BYTE kind = t[i] & static_cast<BYTE>(~PT_CLOSEFIGURE);
    DPoint here = {double(p[i].x), double(p[i].y)};
    if (kind == PT_MOVETO || figures.empty()) {
      if (!figures.empty() && figures.back().points.size() < 2 && !figures.back().closed) figures.pop_back();
      figures.push_back({});
      figures.back().points.push_back(here);
    } else if (kind == PT_BEZIERTO && i + 2 < p.size()) {
      const DPoint& from = figures.back().points.back();
      flat.clear();
      FlattenBezier({static_cast<LONG>(from.x), static_cast<LONG>(from.y)}, p[i], p[i + 1], p[i + 2], flat);
      for (const POINT& q : flat) figures.back().points.push_back({double(q.x), double(q.y)});
      i += 2;
    } else {
      figures.back().points.push_back(here);
    }
    if (t[i] & PT_CLOSEFIGURE) figures.back().closed = true;
  }
  return figures;
}

}  // namespace gdi
