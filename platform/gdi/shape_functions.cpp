// Rectangle, Ellipse, RoundRect, Arc, ArcTo, Pie and Chord.
//
// In GM_COMPATIBLE the shape is laid out in device pixels with its box's
// right and bottom edges left out (a 1-pixel pen outlines exactly the
// pixels left <= x < right, top <= y < bottom; without a pen the fill stops
// one pixel short of them). In GM_ADVANCED the box is taken whole: while
// the world transform only moves, the shape is the GM_COMPATIBLE one of
// the box with its right and bottom edges taken in (one device pixel
// further); under any other world transform it is built in logical units
// and follows the transform. A geometric PS_INSIDEFRAME pen draws
// inside the box: the box shrinks by half the pen's width.
#include <math.h>

#include "gdi/brush.h"
#include "gdi/coordinate_transform.h"
#include "gdi/entry_point.h"
#include "gdi/figure_drawing.h"
#include "gdi/painter.h"
#include "gdi/path_building.h"
#include "gdi/path_shape.h"
#include "gdi/pen.h"
#include "gdi/rounded_shape.h"

using namespace gdi;

namespace {

enum class ArcKind { Open, Chord, Pie, To };

// The box of the shape and how its points reach the device.
struct Layout {
  double left, top, right, bottom;  // in the space the shape is built in
  Affine toDevice;                  // identity when built in device space
  bool mirrored = false;            // the mapping flips orientation
  double scale = 1;                 // device pixels per unit
};

bool MakeLayout(const DeviceContext& dc, int l, int t, int r, int b, Layout& out) {
  Affine a = LogicalToDevice(dc.state);
  if (!ShapesInDevicePixels(dc.state)) {
    out = {double(std::min(l, r)), double(std::min(t, b)),     double(std::max(l, r)), double(std::max(t, b)), a,
           a.Determinant() < 0,    sqrt(fabs(a.Determinant()))};
  } else {
    double x0, y0, x1, y1;
    a.Apply(l, t, x0, y0);
    a.Apply(r, b, x1, y1);
    LONG L, T, R, B;
    if (!ToDevice(std::min(x0, x1), L) || !ToDevice(std::min(y0, y1), T) || !ToDevice(std::max(x0, x1), R) ||
        !ToDevice(std::max(y0, y1), B))
      return false;
    const int edge = dc.state.graphicsMode == GM_ADVANCED ? 0 : 1;  // GM_ADVANCED takes in right and bottom
    out = {double(L), double(T), double(R - edge), double(B - edge), Affine{}, false, 1};
  }
  // A geometric inside-frame pen keeps within the box.
  const Pen* pen = Lookup<Pen>(dc.state.pen, ObjectKind::Pen);
  if (!pen) pen = Lookup<Pen>(dc.state.pen, ObjectKind::ExtPen);
  double width = DevicePenWidth(dc);
  if (pen && pen->LineStyle() == PS_INSIDEFRAME && width > 0) {
    double inset = width / 2 / out.scale;
    if (out.right - out.left > 2 * inset && out.bottom - out.top > 2 * inset) {
      out.left += inset;
      out.top += inset;
      out.right -= inset;
      out.bottom -= inset;
    }
  }
  return true;
}

// The device box of a logical one under a transform without rotation,
// normalised, right and bottom left out (in GM_ADVANCED one pixel further,
// as the shape takes them in); false when it leaves the device range.
bool DeviceBox(const DeviceContext& dc, int l, int t, int r, int b, RECT& out) {
  Affine a = LogicalToDevice(dc.state);
  double x0, y0, x1, y1;
  a.Apply(l, t, x0, y0);
  a.Apply(r, b, x1, y1);
  if (!ToDevice(std::min(x0, x1), out.left) || !ToDevice(std::min(y0, y1), out.top) ||
      !ToDevice(std::max(x0, x1), out.right) || !ToDevice(std::max(y0, y1), out.bottom))
    return false;
  if (dc.state.graphicsMode == GM_ADVANCED) {
    ++out.right;
    ++out.bottom;
  }
  return true;
}

// The width in whole device pixels of a pen that GDI strokes along the
// shape's outline polygon (OutlinePolygon): a solid or inside-frame pen at
// least 2 pixels wide, with no path open and no world transform; 0 for
// any other pen.
int OutlinePenWidth(const DeviceContext& dc) {
  const Pen* pen = Lookup<Pen>(dc.state.pen, ObjectKind::Pen);
  if (!pen) pen = Lookup<Pen>(dc.state.pen, ObjectKind::ExtPen);
  if (!pen || (pen->LineStyle() != PS_SOLID && pen->LineStyle() != PS_INSIDEFRAME) || PathIsOpen(dc) ||
      !ShapesInDevicePixels(dc.state))
    return 0;
  double width = DevicePenWidth(dc);
  return width >= 2 ? static_cast<int>(floor(width + 0.5)) : 0;
}

// The box whose outline a pen `width` pixels wide follows. An inside-frame
// pen keeps within the device box: its centre line runs width / 2 pixels
// in from the left and top edges and (width - 1) / 2 in from the last
// column and row (whole pixels, rounded down), so the ink reaches exactly
// to the box's edges.
RECT PenFrame(const DeviceContext& dc, const RECT& box, int width) {
  const Pen* pen = Lookup<Pen>(dc.state.pen, ObjectKind::Pen);
  if (!pen) pen = Lookup<Pen>(dc.state.pen, ObjectKind::ExtPen);
  if (!pen || pen->LineStyle() != PS_INSIDEFRAME) return box;
  return {box.left + width / 2, box.top + width / 2, box.right - (width - 1) / 2, box.bottom - (width - 1) / 2};
}

// Fills and strokes a closed polygon of device pixels.
bool FillAndStrokePolygon(const DeviceContext& dc, const std::vector<POINT>& points) {
  Figure f;
  f.closed = true;
  for (const POINT& p : points) f.points.push_back({double(p.x), double(p.y)});
  return FillAndStrokeFigures(dc, {f});
}

bool Finish(const DeviceContext& dc, const Layout& layout, std::vector<Figure>& figures) {
  for (Figure& f : figures)
    for (DPoint& p : f.points) {
      double x = p.x, y = p.y;
      layout.toDevice.Apply(x, y, p.x, p.y);
      if (!(fabs(p.x) <= kMaxDeviceCoordinate && fabs(p.y) <= kMaxDeviceCoordinate)) return false;
    }
  (void)dc;
  return true;
}

bool Shape(DeviceContext& dc, std::vector<Figure> figures, const Layout& layout, bool fill) {
  if (!Finish(dc, layout, figures)) return false;
  if (PathIsOpen(dc)) return PathAddFigures(dc, figures);
  return fill ? FillAndStrokeFigures(dc, figures) : StrokeFigures(dc, figures);
}

int SegmentsFor(const Layout& l) { return EllipseSegments(std::max(l.right - l.left, l.bottom - l.top) / 2 * l.scale); }

// The parametric angle of the ellipse point on the ray from the centre
// through (x, y).
double RayAngle(const Layout& l, double x, double y) {
  double cx = (l.left + l.right) / 2, cy = (l.top + l.bottom) / 2;
  double rx = (l.right - l.left) / 2, ry = (l.bottom - l.top) / 2;
  if (rx <= 0 || ry <= 0) return 0;
  return atan2(-(y - cy) / ry, (x - cx) / rx);
}

bool DrawArc(DeviceContext& dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye, ArcKind kind) {
  RECT box;
  if ((kind == ArcKind::Open || kind == ArcKind::Pie || kind == ArcKind::Chord) && UsesRoundedShapeModel(dc) &&
      DeviceBox(dc, l, t, r, b, box) && box.right > box.left && box.bottom > box.top &&
      (kind == ArcKind::Open || CanPaintEllipseSector(dc, box))) {
    Affine a = LogicalToDevice(dc.state);
    double sx, sy, ex, ey;
    a.Apply(xs, ys, sx, sy);
    a.Apply(xe, ye, ex, ey);
    LONG SX, SY, EX, EY;
    if (!ToDevice(sx, SX) || !ToDevice(sy, SY) || !ToDevice(ex, EX) || !ToDevice(ey, EY)) return false;
    bool clockwise = dc.state.arcDirection == AD_CLOCKWISE;
    if (kind == ArcKind::Open) return PaintEllipseArc(dc, box, SX, SY, EX, EY, clockwise);
    return PaintEllipseSector(dc, box, SX, SY, EX, EY, clockwise, kind == ArcKind::Pie);
  }
  Layout layout;
  if (!MakeLayout(dc, l, t, r, b, layout)) return false;
  double sx = xs, sy = ys, ex = xe, ey = ye;
  if (ShapesInDevicePixels(dc.state)) {
    Affine a = LogicalToDevice(dc.state);
    a.Apply(xs, ys, sx, sy);
    a.Apply(xe, ye, ex, ey);
  }
  double start = RayAngle(layout, sx, sy), end = RayAngle(layout, ex, ey);
  bool clockwise = dc.state.arcDirection == AD_CLOCKWISE;
  if (layout.mirrored) clockwise = !clockwise;
  double sweep;
  if (clockwise) {
    sweep = -fmod(start - end + 4 * M_PI, 2 * M_PI);
    if (sweep == 0) sweep = -2 * M_PI;
  } else {
    sweep = fmod(end - start + 4 * M_PI, 2 * M_PI);
    if (sweep == 0) sweep = 2 * M_PI;
  }
  int segments = std::max(2, static_cast<int>(ceil(SegmentsFor(layout) * fabs(sweep) / (2 * M_PI))));
  Figure f;
  EllipseArc(layout.left, layout.top, layout.right, layout.bottom, start, sweep, segments, f.points);
  if (kind == ArcKind::Pie)
    f.points.insert(f.points.begin(), {(layout.left + layout.right) / 2, (layout.top + layout.bottom) / 2});
  f.closed = kind == ArcKind::Pie || kind == ArcKind::Chord;
  if (kind == ArcKind::To) {
    std::vector<Figure> figures = {f};
    if (!Finish(dc, layout, figures)) return false;
    Figure& arc = figures[0];
    if (PathIsOpen(dc)) {
      for (const DPoint& p : arc.points)
        if (!PathLineTo(dc, p)) return false;
    } else {
      Figure line;
      line.points.push_back(DeviceCurrentPosition(dc));
      line.points.insert(line.points.end(), arc.points.begin(), arc.points.end());
      if (!StrokeFigures(dc, {line})) return false;
    }
    // The current position moves to the arc's end, back in logical units.
    Affine inverse;
    if (LogicalToDevice(dc.state).Invert(inverse)) {
      double lx, ly;
      inverse.Apply(arc.points.back().x, arc.points.back().y, lx, ly);
      lx = floor(lx + 0.5);
      ly = floor(ly + 0.5);
      // A transform that shrinks far can put the end outside 32 bits.
      if (!(lx >= INT32_MIN && lx <= INT32_MAX && ly >= INT32_MIN && ly <= INT32_MAX)) return false;
      dc.state.currentPos = {static_cast<LONG>(lx), static_cast<LONG>(ly)};
    }
    return true;
  }
  return Shape(dc, {f}, layout, kind != ArcKind::Open);
}

BOOL ArcCall(HDC dc, const char* name, DWORD record, int l, int t, int r, int b, int xs, int ys, int xe, int ye,
             ArcKind kind) {
  return DcCall(dc, name)
      .Box(l, t, r, b)
      .Int("xStart", xs)
      .Int("yStart", ys)
      .Int("xEnd", xe)
      .Int("yEnd", ye)
      .Record([&](const MetafileRecorder& recorder, const DeviceContext& c) {
        return recorder.Arc(c, record, l, t, r, b, xs, ys, xe, ye);
      })
      .Run(FALSE, [&](DeviceContext& c) { return DrawArc(c, l, t, r, b, xs, ys, xe, ye, kind); });
}

}  // namespace

extern "C" {

BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
  return DcCall(dc, "Rectangle")
      .Box(left, top, right, bottom)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) {
        return r.Box(c, EMR_RECTANGLE, left, top, right, bottom);
      })
      .Run(FALSE, [&](DeviceContext& c) {
        if (PathIsOpen(c)) return AddPathShape(c, PathShapeKind::Rectangle, left, top, right, bottom, 0, 0);
        RECT box;
        if (int width = OutlinePenWidth(c); width > 0 && DeviceBox(c, left, top, right, bottom, box)) {
          const Pen* pen = Lookup<Pen>(c.state.pen, ObjectKind::Pen);
          if (!pen) pen = Lookup<Pen>(c.state.pen, ObjectKind::ExtPen);
          if (pen->LineStyle() == PS_INSIDEFRAME) {
            // The frame's centre line, counterclockwise on the screen from
            // the top left corner, with the pen's own joins.
            RECT f = PenFrame(c, box, width);
            return FillAndStrokePolygon(
                c, {{f.left, f.top}, {f.left, f.bottom - 1}, {f.right - 1, f.bottom - 1}, {f.right - 1, f.top}});
          }
        }
        Layout l;
        if (!MakeLayout(c, left, top, right, bottom, l)) return false;
        Figure f{{{l.left, l.top}, {l.right, l.top}, {l.right, l.bottom}, {l.left, l.bottom}}, true};
        return Shape(c, {f}, l, true);
      });
}

BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom) {
  return DcCall(dc, "Ellipse")
      .Box(left, top, right, bottom)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) {
        return r.Box(c, EMR_ELLIPSE, left, top, right, bottom);
      })
      .Run(FALSE, [&](DeviceContext& c) {
        if (PathIsOpen(c)) return AddPathShape(c, PathShapeKind::Ellipse, left, top, right, bottom, 0, 0);
        RECT box;
        if (UsesRoundedShapeModel(c) && DeviceBox(c, left, top, right, bottom, box))
          return PaintRoundedShape(c, box, 0, 0);
        if (int width = OutlinePenWidth(c); width > 0 && DeviceBox(c, left, top, right, bottom, box)) {
          std::vector<POINT> outline;
          if (OutlinePolygon(PenFrame(c, box, width), 0, 0, outline)) return FillAndStrokePolygon(c, outline);
        }
        Layout l;
        if (!MakeLayout(c, left, top, right, bottom, l)) return false;
        Figure f;
        f.closed = true;
        int n = SegmentsFor(l);
        EllipseArc(l.left, l.top, l.right, l.bottom, 0, 2 * M_PI, n, f.points);
        f.points.pop_back();  // the last point repeats the first
        return Shape(c, {f}, l, true);
      });
}

BOOL WINAPI RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
  return DcCall(dc, "RoundRect")
      .Box(left, top, right, bottom)
      .Int("width", width)
      .Int("height", height)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) {
        return r.RoundRect(c, left, top, right, bottom, width, height);
      })
      .Run(FALSE, [&](DeviceContext& c) {
        if (PathIsOpen(c)) return AddPathShape(c, PathShapeKind::RoundRect, left, top, right, bottom, width, height);
        RECT box;
        if (UsesRoundedShapeModel(c) && DeviceBox(c, left, top, right, bottom, box)) {
          Affine a = LogicalToDevice(c.state);
          return PaintRoundedShape(c, box, fabs(width * a.m11), fabs(height * a.m22));
        }
        if (int penWidth = OutlinePenWidth(c); penWidth > 0 && DeviceBox(c, left, top, right, bottom, box)) {
          Affine a = LogicalToDevice(c.state);
          std::vector<POINT> outline;
          if (OutlinePolygon(PenFrame(c, box, penWidth), fabs(width * a.m11), fabs(height * a.m22), outline))
            return FillAndStrokePolygon(c, outline);
        }
        Layout l;
        if (!MakeLayout(c, left, top, right, bottom, l)) return false;
        double scaleX = 1, scaleY = 1;
        if (ShapesInDevicePixels(c.state)) {
          Affine a = LogicalToDevice(c.state);
          scaleX = fabs(a.m11);
          scaleY = fabs(a.m22);
        }
        double w = std::min(fabs(width * scaleX), l.right - l.left);
        double h = std::min(fabs(height * scaleY), l.bottom - l.top);
        Figure f;
        f.closed = true;
        int n = std::max(2, EllipseSegments(std::max(w, h) / 2 * l.scale) / 4);
        // Corners counterclockwise on the screen from the top right.
        EllipseArc(l.right - w, l.top, l.right, l.top + h, 0, M_PI / 2, n, f.points);
        EllipseArc(l.left, l.top, l.left + w, l.top + h, M_PI / 2, M_PI / 2, n, f.points);
        EllipseArc(l.left, l.bottom - h, l.left + w, l.bottom, M_PI, M_PI / 2, n, f.points);
        EllipseArc(l.right - w, l.bottom - h, l.right, l.bottom, 3 * M_PI / 2, M_PI / 2, n, f.points);
        return Shape(c, {f}, l, true);
      });
}

BOOL WINAPI Arc(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  return ArcCall(dc, "Arc", EMR_ARC, left, top, right, bottom, xs, ys, xe, ye, ArcKind::Open);
}

BOOL WINAPI ArcTo(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  return ArcCall(dc, "ArcTo", EMR_ARCTO, left, top, right, bottom, xs, ys, xe, ye, ArcKind::To);
}

BOOL WINAPI Pie(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  return ArcCall(dc, "Pie", EMR_PIE, left, top, right, bottom, xs, ys, xe, ye, ArcKind::Pie);
}

BOOL WINAPI Chord(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  return ArcCall(dc, "Chord", EMR_CHORD, left, top, right, bottom, xs, ys, xe, ye, ArcKind::Chord);
}

}  // extern "C"
