// BeginPath, EndPath, AbortPath, CloseFigure, FlattenPath, FillPath,
// StrokePath, StrokeAndFillPath, SelectClipPath, PathToRegion and GetPath.
// The calls that use up a path (fill, stroke, clip, region) need an ended
// one and discard it.
#include <math.h>

#include <new>

#include "gdi/clip.h"
#include "gdi/coordinate_transform.h"
#include "gdi/entry_point.h"
#include "gdi/figure_drawing.h"
#include "gdi/path_building.h"
#include "gdi/region_object.h"

using namespace gdi;

namespace {

bool HasEndedPath(const DeviceContext& dc) { return dc.state.path.state == PathData::State::Closed; }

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

// Fills or strokes the ended path, then discards it.
bool UsePath(DeviceContext& dc, bool fill, bool stroke) {
  if (!HasEndedPath(dc)) return false;
  std::vector<Figure> figures = PathFigures(dc.state.path);
  // Filling closes every figure; StrokeAndFillPath's fill never overlaps
  // its stroke, even with a wide pen.
  bool ok;
  if (fill && stroke) {
    for (Figure& f : figures) f.closed = true;
    ok = FillAndStrokeFigures(dc, figures);
  } else if (fill) {
    for (Figure& f : figures) f.closed = true;
    ok = FillFigures(dc, figures);
  } else {
    ok = StrokeFigures(dc, figures);
  }
  dc.state.path.Reset();
  return ok;
}

}  // namespace

extern "C" {

BOOL WINAPI BeginPath(HDC dc) {
  return DcCall(dc, "BeginPath")
      .Record([](const MetafileRecorder& r, const DeviceContext&) { return r.Bare(EMR_BEGINPATH); })
      .Run(FALSE, [](DeviceContext& c) {
        c.state.path.Reset();
        c.state.path.state = PathData::State::Open;
        return TRUE;
      });
}

BOOL WINAPI EndPath(HDC dc) {
  return DcCall(dc, "EndPath")
      .Record([](const MetafileRecorder& r, const DeviceContext&) { return r.Bare(EMR_ENDPATH); })
      .Run(FALSE, [](DeviceContext& c) {
        if (!PathIsOpen(c)) return FALSE;
        c.state.path.state = PathData::State::Closed;
        c.state.path.figureOpen = false;
        return TRUE;
      });
}

BOOL WINAPI AbortPath(HDC dc) {
  return DcCall(dc, "AbortPath")
      .Record([](const MetafileRecorder& r, const DeviceContext&) { return r.Bare(EMR_ABORTPATH); })
      .Run(FALSE, [](DeviceContext& c) {
        c.state.path.Reset();
        return TRUE;
      });
}

BOOL WINAPI CloseFigure(HDC dc) {
  return DcCall(dc, "CloseFigure")
      .Record([](const MetafileRecorder& r, const DeviceContext&) { return r.Bare(EMR_CLOSEFIGURE); })
      .Run(FALSE, [](DeviceContext& c) {
        if (!PathIsOpen(c)) return FALSE;
        PathCloseFigure(c);
        return TRUE;
      });
}

BOOL WINAPI FlattenPath(HDC dc) {
  return DcCall(dc, "FlattenPath")
      .Record([](const MetafileRecorder& r, const DeviceContext&) { return r.Bare(EMR_FLATTENPATH); })
      .Run(FALSE, [](DeviceContext& c) {
        if (!HasEndedPath(c)) return false;
        std::vector<Figure> figures = PathFigures(c.state.path);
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
        c.state.path = std::move(flat);
        return true;
      });
}

BOOL WINAPI FillPath(HDC dc) {
  return DcCall(dc, "FillPath")
      .Record([](const MetafileRecorder& r, const DeviceContext& c) { return r.UsePath(c, EMR_FILLPATH); })
      .Run(FALSE, [](DeviceContext& c) { return UsePath(c, true, false); });
}

BOOL WINAPI StrokePath(HDC dc) {
  return DcCall(dc, "StrokePath")
      .Record([](const MetafileRecorder& r, const DeviceContext& c) { return r.UsePath(c, EMR_STROKEPATH); })
      .Run(FALSE, [](DeviceContext& c) { return UsePath(c, false, true); });
}

BOOL WINAPI StrokeAndFillPath(HDC dc) {
  return DcCall(dc, "StrokeAndFillPath")
      .Record([](const MetafileRecorder& r, const DeviceContext& c) { return r.UsePath(c, EMR_STROKEANDFILLPATH); })
      .Run(FALSE, [](DeviceContext& c) { return UsePath(c, true, true); });
}

BOOL WINAPI SelectClipPath(HDC dc, int mode) {
  return DcCall(dc, "SelectClipPath")
      .Int("mode", mode)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) {
        return r.Value(EMR_SELECTCLIPPATH, static_cast<uint32_t>(mode));
      })
      .Run(FALSE, [&](DeviceContext& c) {
        if (!HasEndedPath(c) || mode < RGN_AND || mode > RGN_COPY) return false;
        raster::Region region;
        if (!PathRegion(c, region)) return false;
        if (CombineClip(c, &region, mode) == ERROR) return false;
        c.state.path.Reset();
        return true;
      });
}

HRGN WINAPI PathToRegion(HDC dc) {
  return DcCall(dc, "PathToRegion").Run<HRGN>(nullptr, [](DeviceContext& c) -> HRGN {
    raster::Region region;
    if (!HasEndedPath(c) || !PathRegion(c, region)) return nullptr;
    HRGN handle = NewRegionHandle(std::move(region));
    if (handle) c.state.path.Reset();
    return handle;
  });
}

int WINAPI GetPath(HDC dc, LPPOINT points, LPBYTE types, int size) {
  return DcCall(dc, "GetPath").Int("size", size).Run(-1, [&](DeviceContext& c) {
    if (!HasEndedPath(c)) return -1;
    const PathData& path = c.state.path;
    int count = static_cast<int>(path.points.size());
    if (size == 0) return count;
    if (size < count || !points || !types) return -1;
    Affine inverse;
    if (!LogicalToDevice(c.state).Invert(inverse)) return -1;
    for (int i = 0; i < count; ++i) {
      double x, y;
      inverse.Apply(path.points[i].x, path.points[i].y, x, y);
      points[i] = {static_cast<LONG>(floor(x + 0.5)), static_cast<LONG>(floor(y + 0.5))};
      types[i] = path.types[i];
    }
    return count;
  });
}

}  // extern "C"
