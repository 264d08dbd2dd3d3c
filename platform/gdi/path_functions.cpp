// BeginPath, EndPath, AbortPath, CloseFigure, FlattenPath, FillPath,
// StrokePath, StrokeAndFillPath, SelectClipPath, PathToRegion and GetPath.
// The calls that use up a path (fill, stroke, clip, region) need an ended
// one and discard it.
#include <math.h>

#include <new>

#include "gdi/call_trace.h"
#include "gdi/clip.h"
#include "gdi/coordinate_transform.h"
#include "gdi/figure_drawing.h"
#include "gdi/path_building.h"

using namespace gdi;

namespace {

DeviceContext* WithEndedPath(HDC dc) {
  DeviceContext* context = LookupDC(dc);
  if (!context || context->state.path.state != PathData::State::Closed) return nullptr;
  return context;
}

// The path's pixel set as filling it would paint it.
bool PathRegion(const DeviceContext& dc, raster::Region& out) {
  std::vector<Figure> figures = PathFigures(dc.state.path);
  std::vector<POINT> points;
  std::vector<int> counts;
  for (const Figure& f : figures) {
    if (f.points.size() < 2) continue;
    for (const DPoint& p : f.points) {
      POINT q;
      if (!ToDevice(p.x, q.x) || !ToDevice(p.y, q.y)) return false;
      points.push_back(q);
    }
    counts.push_back(static_cast<int>(f.points.size()));
  }
  if (counts.empty()) {
    out = raster::Region();
    return true;
  }
  return raster::Region::BuildFromPolygons(points.data(), counts.data(), static_cast<int>(counts.size()),
                                           dc.state.polyFillMode, &out);
}

BOOL UsePath(HDC dc, bool fill, bool stroke) {
  DeviceContext* context = WithEndedPath(dc);
  if (!context) return FALSE;
  std::vector<Figure> figures = PathFigures(context->state.path);
  // Filling closes every figure; StrokeAndFillPath's fill never overlaps
  // its stroke, even with a wide pen.
  bool ok;
  if (fill && stroke) {
    for (Figure& f : figures) f.closed = true;
    ok = FillAndStrokeFigures(*context, figures);
  } else if (fill) {
    for (Figure& f : figures) f.closed = true;
    ok = FillFigures(*context, figures);
  } else {
    ok = StrokeFigures(*context, figures);
  }
  context->state.path.Reset();
  return ok ? TRUE : FALSE;
}

}  // namespace

extern "C" {

BOOL WINAPI BeginPath(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "BeginPath");
  DeviceContext* context = LookupDC(dc);
  if (!context) return FALSE;
  context->state.path.Reset();
  context->state.path.state = PathData::State::Open;
  return TRUE;
}

BOOL WINAPI EndPath(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "EndPath");
  DeviceContext* context = LookupDC(dc);
  if (!context || !PathIsOpen(*context)) return FALSE;
  context->state.path.state = PathData::State::Closed;
  context->state.path.figureOpen = false;
  return TRUE;
}

BOOL WINAPI AbortPath(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "AbortPath");
  DeviceContext* context = LookupDC(dc);
  if (!context) return FALSE;
  context->state.path.Reset();
  return TRUE;
}

BOOL WINAPI CloseFigure(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "CloseFigure");
  DeviceContext* context = LookupDC(dc);
  if (!context || !PathIsOpen(*context)) return FALSE;
  PathCloseFigure(*context);
  return TRUE;
}

BOOL WINAPI FlattenPath(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "FlattenPath");
  return Guarded([&]() -> bool {
    DeviceContext* context = WithEndedPath(dc);
    if (!context) return false;
    std::vector<Figure> figures = PathFigures(context->state.path);
    PathData flat;
    for (const Figure& f : figures) {
      for (size_t i = 0; i < f.points.size(); ++i) {
        POINT q;
        if (!ToDevice(f.points[i].x, q.x) || !ToDevice(f.points[i].y, q.y)) return false;
        flat.points.push_back(q);
        flat.types.push_back(i == 0 ? PT_MOVETO : PT_LINETO);
      }
      if (f.closed && f.points.size() > 1) flat.types.back() |= PT_CLOSEFIGURE;
    }
    flat.state = PathData::State::Closed;
    context->state.path = std::move(flat);
    return true;
  });
}

BOOL WINAPI FillPath(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "FillPath");
  return Guarded([&] { return UsePath(dc, true, false); });
}

BOOL WINAPI StrokePath(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "StrokePath");
  return Guarded([&] { return UsePath(dc, false, true); });
}

BOOL WINAPI StrokeAndFillPath(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "StrokeAndFillPath");
  return Guarded([&] { return UsePath(dc, true, true); });
}

BOOL WINAPI SelectClipPath(HDC dc, int mode) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "SelectClipPath").Int("mode", mode);
  return Guarded([&]() -> bool {
    DeviceContext* context = WithEndedPath(dc);
    if (!context || mode < RGN_AND || mode > RGN_COPY) return false;
    raster::Region region;
    if (!PathRegion(*context, region)) return false;
    if (CombineClip(*context, &region, mode) == ERROR) return false;
    context->state.path.Reset();
    return true;
  });
}

HRGN WINAPI PathToRegion(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "PathToRegion");
  DeviceContext* context = WithEndedPath(dc);
  if (!context) return nullptr;
  auto object = std::unique_ptr<RegionObject>(new (std::nothrow) RegionObject);
  if (!object || !PathRegion(*context, object->region)) return nullptr;
  context->state.path.Reset();
  return static_cast<HRGN>(AddObject(std::move(object)));
}

int WINAPI GetPath(HDC dc, LPPOINT points, LPBYTE types, int size) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "GetPath").Int("size", size);
  DeviceContext* context = WithEndedPath(dc);
  if (!context) return -1;
  const PathData& path = context->state.path;
  int count = static_cast<int>(path.points.size());
  if (size == 0) return count;
  if (size < count || !points || !types) return -1;
  Affine inverse;
  if (!LogicalToDevice(context->state).Invert(inverse)) return -1;
  for (int i = 0; i < count; ++i) {
    double x, y;
    inverse.Apply(path.points[i].x, path.points[i].y, x, y);
    points[i] = {static_cast<LONG>(floor(x + 0.5)), static_cast<LONG>(floor(y + 0.5))};
    types[i] = path.types[i];
  }
  return count;
}

}  // extern "C"
