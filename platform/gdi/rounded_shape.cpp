#include "gdi/rounded_shape.h"

#include <math.h>

#include <algorithm>
#include <vector>

#include "gdi/brush.h"
#include "gdi/ellipse_rows.h"
#include "gdi/painter.h"
#include "gdi/path_building.h"
#include "gdi/pen.h"

namespace gdi {
namespace {

const Pen* SelectedPen(const DeviceContext& dc) {
  GdiObject* o = LookupObject(dc.state.pen);
  if (!o || (o->kind() != ObjectKind::Pen && o->kind() != ObjectKind::ExtPen)) return nullptr;
  return static_cast<const Pen*>(o);
}

// The half-open run of pixels whose centres x + 1/2 lie in [from, to].
void CentreRun(double from, double to, int32_t& x0, int32_t& x1) {
  x0 = static_cast<int32_t>(ceil(from - 0.5));
  x1 = static_cast<int32_t>(floor(to - 0.5)) + 1;
}

}  // namespace

bool UsesRoundedShapeModel(const DeviceContext& dc) {
  if (PathIsOpen(dc) || dc.state.graphicsMode == GM_ADVANCED) return false;
  const Pen* pen = SelectedPen(dc);
  if (!pen) return false;
  if (pen->IsNull()) return true;
  if (pen->LineStyle() != PS_SOLID && pen->LineStyle() != PS_INSIDEFRAME) return false;
  if (pen->IsExtended()) return !pen->IsGeometric() || pen->width <= 1;
  return pen->width <= 1;
}

namespace {

// The pixels of the rounded shape (see the header), and those of it whose
// four neighbours all belong to it.
bool ShapePixels(const RECT& box, double cornerWidth, double cornerHeight, const RECT& bounds, raster::Region& shape,
                 raster::Region& inside) {
  bool ellipse = cornerWidth <= 0 || cornerHeight <= 0;
  double w = ellipse ? box.right - box.left : std::min<double>(cornerWidth, box.right - box.left);
  double h = ellipse ? box.bottom - box.top : std::min<double>(cornerHeight, box.bottom - box.top);
  double rx = w / 2 - kEllipseMargin, ry = h / 2 - kEllipseMargin;
  double leftCentre = box.left + w / 2, rightCentre = box.right - w / 2;
  double topCentre = box.top + h / 2, bottomCentre = box.bottom - h / 2;
  // Rows one beyond the surface on each side, so that the outline is found
  // where the shape leaves the surface.
  int32_t firstRow = std::max<int32_t>(box.top, bounds.top - 1),
          lastRow = std::min<int32_t>(box.bottom, bounds.bottom + 1);
  std::vector<raster::Span> spans;
  for (int32_t y = firstRow; y < lastRow; ++y) {
    double py = y + 0.5;
    double cy = py < topCentre ? topCentre : py > bottomCentre ? bottomCentre : py;
    double dy = ry > 0 ? (py - cy) / ry : (py == cy ? 0 : 2);
    int32_t x0, x1;
    if (ellipse) {
      int64_t extent = EllipseRowExtent(box.right - box.left, box.bottom - box.top, y - box.top);
      if (extent < 0) continue;
      int64_t a = int64_t(box.right) - box.left - 1;
      x0 = static_cast<int32_t>(box.left + (a - extent) / 2);
      x1 = static_cast<int32_t>(box.left + (a + extent) / 2 + 1);
    } else if (fabs(dy) <= 1) {
      double half = rx > 0 ? rx * sqrt(1 - dy * dy) : 0;
      CentreRun(leftCentre - half, rightCentre + half, x0, x1);
    } else if (!ellipse && leftCentre <= rightCentre) {
      CentreRun(leftCentre, rightCentre, x0, x1);  // only the straight part of the row
    } else {
      continue;
    }
    x0 = std::max<int32_t>(x0, std::max<int32_t>(box.left, bounds.left - 1));
    x1 = std::min<int32_t>(x1, std::min<int32_t>(box.right, bounds.right + 1));
    if (x0 < x1) spans.push_back({y, x0, x1});
  }
  shape = raster::Region::FromSpans(spans);
  inside = shape;
  for (POINT step : {POINT{1, 0}, POINT{-1, 0}, POINT{0, 1}, POINT{0, -1}}) {
    raster::Region moved = shape;
    if (!moved.Offset(step.x, step.y)) return false;
    if (!raster::Region::TryCombine(inside, moved, RGN_AND, &inside)) return false;
  }
  return true;
}

void PaintArea(Painter& painter, const raster::Region& area) {
  for (const RECT& r : area.Rects())
    for (LONG y = r.top; y < r.bottom; ++y) painter.Span(y, r.left, r.right);
}

}  // namespace

bool PaintRoundedShape(const DeviceContext& dc, const RECT& box, double cornerWidth, double cornerHeight) {
  Painter probe(dc);
  if (!probe.Ready()) return true;
  raster::Region shape, inside;
  if (!ShapePixels(box, cornerWidth, cornerHeight, probe.Bounds(), shape, inside)) return false;
  const Pen* pen = SelectedPen(dc);
  bool outlined = pen && !pen->IsNull();
  const Brush* brush = Lookup<Brush>(dc.state.brush, ObjectKind::Brush);
  if (!brush) return false;
  Painter filler(dc);
  if (filler.UseBrush(*brush)) PaintArea(filler, outlined ? inside : shape);
  if (outlined) {
    raster::Region outline;
    if (!raster::Region::TryCombine(shape, inside, RGN_DIFF, &outline)) return false;
    Painter ink(dc);
    ink.UseColor(pen->isDcPen ? dc.state.dcPenColor : pen->color);
    PaintArea(ink, outline);
  }
  return true;
}

bool OutlinePolygon(const RECT& box, double cornerWidth, double cornerHeight, std::vector<POINT>& out) {
  if (box.right - box.left > kMaxOutlineSide || box.bottom - box.top > kMaxOutlineSide) return false;
  raster::Region shape, inside, outline;
  if (!ShapePixels(box, cornerWidth, cornerHeight, box, shape, inside)) return false;
  if (!raster::Region::TryCombine(shape, inside, RGN_DIFF, &outline)) return false;
  // Coordinates relative to the centre, doubled so that they are whole:
  // dx = 2x - (left + right - 1), dy = (top + bottom - 1) - 2y (up is positive).
  const int64_t cx2 = int64_t(box.left) + box.right - 1, cy2 = int64_t(box.top) + box.bottom - 1;
  struct Vertex {
    int part;      // 0 on the quadrant's starting axis, 1 between the axes, 2 on its closing axis
    double order;  // along the part: distance or angle
    POINT p;
  };
  std::vector<Vertex> quadrant;
  for (int q = 0; q < 4; ++q) {
    quadrant.clear();
    for (const RECT& r : outline.Rects())
      for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) {
          int64_t dx = 2 * int64_t(x) - cx2, dy = cy2 - 2 * int64_t(y);
          // The quadrant's own axes turned onto the first quadrant: u along
          // the starting axis, v along the closing one.
          int64_t u = q == 0 ? dx : q == 1 ? dy : q == 2 ? -dx : -dy;
          int64_t v = q == 0 ? dy : q == 1 ? -dx : q == 2 ? -dy : dx;
          if (u < 0 || v < 0 || (u == 0 && v == 0)) continue;
          double distance = double(u) + double(v);
          if (v == 0)
            quadrant.push_back({0, -distance, {x, y}});
          else if (u == 0)
            quadrant.push_back({2, distance, {x, y}});
          else
            quadrant.push_back({1, atan2(double(v), double(u)), {x, y}});
        }
    std::sort(quadrant.begin(), quadrant.end(),
              [](const Vertex& a, const Vertex& b) { return a.part != b.part ? a.part < b.part : a.order < b.order; });
    for (const Vertex& v : quadrant) out.push_back(v.p);
  }
  // A shape of one pixel (its centre pixel has no quadrant) is that vertex.
  if (out.empty())
    for (const RECT& r : outline.Rects()) out.push_back({r.left, r.top});
  return true;
}

namespace {

// The pixels GDI paints for an arc of the ellipse in `box` with a one-pixel
// pen: the curve through the centres of the box's pixels (centre
// ((left + right - 1) / 2, (top + bottom - 1) / 2) in pixel numbers,
// half axes (width - 1) / 2 and (height - 1) / 2), taken column by column
// (the pixel nearest the curve, a half going to the higher number) where the curve is flatter than 45 degrees and row
// by row where it is steeper. So the arc of a 28 x 28 box at (2, 2) has x 18, 19 on its top row 2 and x 20, 21 on row
// 3, and its right column 29 starts at row 12. Only pixels within `bounds` are visited.
template <typename Visit>
void ArcCurvePixels(const RECT& box, const RECT& bounds, Visit visit) {
  double cx = (box.left + box.right - 1) / 2.0, cy = (box.top + box.bottom - 1) / 2.0;
  double a = (box.right - box.left - 1) / 2.0, b = (box.bottom - box.top - 1) / 2.0;
  auto inBounds = [&](double x, double y) {
    return x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom;
  };
  for (LONG x = std::max(box.left, bounds.left); x < std::min(box.right, bounds.right); ++x) {
    double dx = x - cx;
    double dy = b * sqrt(std::max(0.0, 1 - (dx / a) * (dx / a)));
    if (dy > 0 && b * b * fabs(dx) > a * a * dy) continue;  // steeper than 45 degrees
    for (double y : {floor(cy - dy + 0.5), floor(cy + dy + 0.5)})
      if (inBounds(x, y)) visit(x, static_cast<LONG>(y));
  }
  for (LONG y = std::max(box.top, bounds.top); y < std::min(box.bottom, bounds.bottom); ++y) {
    double dy = y - cy;
    double dx = a * sqrt(std::max(0.0, 1 - (dy / b) * (dy / b)));
    if (dx > 0 && a * a * fabs(dy) > b * b * dx) continue;  // flatter than 45 degrees
    for (double x : {floor(cx - dx + 0.5), floor(cx + dx + 0.5)})
      if (inBounds(x, y)) visit(static_cast<LONG>(x), y);
  }
}

}  // namespace

bool PaintEllipseArc(const DeviceContext& dc, const RECT& box, double start, double sweep) {
  Painter ink(dc);
  const Pen* pen = SelectedPen(dc);
  if (!ink.Ready() || !pen || pen->IsNull()) return true;
  ink.UseColor(pen->isDcPen ? dc.state.dcPenColor : pen->color);
  double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
  double from = sweep >= 0 ? start : start + sweep, span = fabs(sweep);
  auto inArc = [&](LONG x, LONG y) {
    double angle = atan2(-(y + 0.5 - cy) / ry, (x + 0.5 - cx) / rx);
    return fmod(angle - from + 4 * M_PI, 2 * M_PI) <= span;
  };
  if (box.right - box.left >= 2 && box.bottom - box.top >= 2) {
    // Where the curve turns through 45 degrees a pixel may be reached both
    // by its column and by its row; it is painted once all the same (a
    // second coat would undo an XOR pen).
    std::vector<POINT> pixels;
    ArcCurvePixels(box, ink.Bounds(), [&](LONG x, LONG y) {
      if (inArc(x, y)) pixels.push_back({x, y});
    });
    auto before = [](const POINT& p, const POINT& q) { return p.y < q.y || (p.y == q.y && p.x < q.x); };
    auto same = [](const POINT& p, const POINT& q) { return p.x == q.x && p.y == q.y; };
    std::sort(pixels.begin(), pixels.end(), before);
    pixels.erase(std::unique(pixels.begin(), pixels.end(), same), pixels.end());
    for (const POINT& p : pixels) ink.Pixel(p.x, p.y);
    return true;
  }
  raster::Region shape, inside, outline;
  if (!ShapePixels(box, 0, 0, ink.Bounds(), shape, inside)) return false;
  if (!raster::Region::TryCombine(shape, inside, RGN_DIFF, &outline)) return false;
  for (const RECT& r : outline.Rects())
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x)
        if (inArc(x, y)) ink.Pixel(x, y);
  return true;
}

}  // namespace gdi
