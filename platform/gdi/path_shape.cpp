#include "gdi/path_shape.h"

#include <math.h>

#include <algorithm>

#include "gdi/coordinate_transform.h"
#include "gdi/path_building.h"

namespace gdi {
namespace {

// The points of one corner curve from (x0, y0) to (x3, y3): a quarter of an
// ellipse with radii rx, ry whose first end lies on a vertical side when
// `fromVertical`.
void AddQuarter(std::vector<PathShapeVertex>& out, double x0, double y0, double x3, double y3, bool fromVertical,
                bool xTieDown, bool yTieDown) {
  double kx = (x3 - x0) * kPathEllipseConstant, ky = (y3 - y0) * kPathEllipseConstant;
  DPoint c1 = fromVertical ? DPoint{x0, y0 + ky} : DPoint{x0 + kx, y0};
  DPoint c2 = fromVertical ? DPoint{x3 - kx, y3} : DPoint{x3, y3 - ky};
  out.push_back({c1, PT_BEZIERTO, xTieDown, yTieDown});
  out.push_back({c2, PT_BEZIERTO, xTieDown, yTieDown});
  out.push_back({{x3, y3}, PT_BEZIERTO, xTieDown, yTieDown});
}

LONG RoundTie(double v, bool down) { return static_cast<LONG>(down ? ceil(v - 0.5) : floor(v + 0.5)); }

}  // namespace

std::vector<PathShapeVertex> PathShapeFigure(PathShapeKind kind, double left, double top, double right, double bottom,
                                             double cornerWidth, double cornerHeight, bool clockwise) {
  std::vector<PathShapeVertex> v;
  switch (kind) {
    case PathShapeKind::Rectangle:
      v = {{{right, top}, PT_MOVETO},
           {{left, top}, PT_LINETO},
           {{left, bottom}, PT_LINETO},
           {{right, bottom}, PT_LINETO}};
      break;
    case PathShapeKind::Ellipse: {
      double cx = (left + right) / 2, cy = (top + bottom) / 2;
      v.push_back({{right, cy}, PT_MOVETO});
      AddQuarter(v, right, cy, cx, top, true, false, false);
      AddQuarter(v, cx, top, left, cy, false, false, false);
      AddQuarter(v, left, cy, cx, bottom, true, false, false);
      AddQuarter(v, cx, bottom, right, cy, false, false, false);
      v.back().yTieDown = true;
      break;
    }
    case PathShapeKind::RoundRect: {
      double rx = cornerWidth / 2, ry = cornerHeight / 2;
      v.push_back({{right, top + ry}, PT_MOVETO});
      AddQuarter(v, right, top + ry, right - rx, top, true, true, false);
      v.push_back({{left + rx, top}, PT_LINETO});
      AddQuarter(v, left + rx, top, left, top + ry, false, false, false);
      v.push_back({{left, bottom - ry}, PT_LINETO, false, true});
      AddQuarter(v, left, bottom - ry, left + rx, bottom, true, false, true);
      v.push_back({{right - rx, bottom}, PT_LINETO, true, true});
      AddQuarter(v, right - rx, bottom, right, bottom - ry, false, true, true);
      break;
    }
  }
  if (clockwise) {
    // The same outline the other way round: each point keeps its place, and
    // the type of the segment that ended at a point moves to the point that
    // now ends that segment.
    std::vector<PathShapeVertex> r(v.rbegin(), v.rend());
    for (size_t i = 1; i < r.size(); ++i) r[i].type = v[v.size() - i].type;
    r[0].type = PT_MOVETO;
    v = r;
  }
  v.back().type |= PT_CLOSEFIGURE;
  return v;
}

bool AddPathShape(DeviceContext& dc, PathShapeKind kind, int left, int top, int right, int bottom, int cornerWidth,
                  int cornerHeight) {
  Affine a = LogicalToDevice(dc.state);
  bool advanced = dc.state.graphicsMode == GM_ADVANCED;
  bool clockwise = dc.state.arcDirection == AD_CLOCKWISE;
  // A RoundRect without a corner size is a Rectangle.
  if (kind == PathShapeKind::RoundRect && (cornerWidth == 0 || cornerHeight == 0)) kind = PathShapeKind::Rectangle;
  double w = fabs(double(cornerWidth)), h = fabs(double(cornerHeight));
  std::vector<PathShapeVertex> figure;
  bool mapPoints = advanced && (a.m12 != 0 || a.m21 != 0);
  if (mapPoints) {
    // Rotated or sheared: the shape in world space, each point mapped. The
    // direction stays the one seen on the device.
    double l = std::min(left, right), r = std::max(left, right), t = std::min(top, bottom), b = std::max(top, bottom);
    if (a.Determinant() < 0) clockwise = !clockwise;
    figure = PathShapeFigure(kind, l, t, r, b, std::min(w, r - l), std::min(h, b - t), clockwise);
  } else {
    double x0, y0, x1, y1;
    a.Apply(left, top, x0, y0);
    a.Apply(right, bottom, x1, y1);
    LONG L, T, R, B;
    if (!ToDevice(std::min(x0, x1), L) || !ToDevice(std::min(y0, y1), T) || !ToDevice(std::max(x0, x1), R) ||
        !ToDevice(std::max(y0, y1), B))
      return false;
    if (!advanced) {
      if (R - 1 < L || B - 1 < T) return true;  // an empty box adds nothing
      --R, --B;
    }
    double l = L, t = T, r = R, b = B;
    w = std::min(floor(w * fabs(a.m11) + 0.5), r - l);
    h = std::min(floor(h * fabs(a.m22) + 0.5), b - t);
    figure = PathShapeFigure(kind, l, t, r, b, w, h, clockwise);
  }
  std::vector<POINT> points;
  for (const PathShapeVertex& v : figure) {
    double x = v.point.x, y = v.point.y;
    if (mapPoints) a.Apply(v.point.x, v.point.y, x, y);
    if (!(fabs(x) <= kMaxDeviceCoordinate && fabs(y) <= kMaxDeviceCoordinate)) return false;
    points.push_back({RoundTie(x, v.xTieDown && !mapPoints), RoundTie(y, v.yTieDown && !mapPoints)});
  }
  for (size_t i = 0; i < figure.size(); ++i) {
    DPoint p = {double(points[i].x), double(points[i].y)};
    BYTE kind = figure[i].type & static_cast<BYTE>(~PT_CLOSEFIGURE);
    bool ok = kind == PT_MOVETO ? PathMoveTo(dc, p) : kind == PT_LINETO ? PathLineTo(dc, p) : true;
    if (kind == PT_BEZIERTO) {
      ok = PathBezierTo(dc, {double(points[i].x), double(points[i].y)},
                        {double(points[i + 1].x), double(points[i + 1].y)},
                        {double(points[i + 2].x), double(points[i + 2].y)});
      i += 2;
    }
    if (!ok) return false;
  }
  PathCloseFigure(dc);
  return true;
}

}  // namespace gdi
