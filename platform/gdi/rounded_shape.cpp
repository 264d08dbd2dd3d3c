#include "gdi/rounded_shape.h"

#include <math.h>

#include "gdi/brush.h"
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
bool ShapePixels(const DeviceContext& dc, const RECT& box, double cornerWidth, double cornerHeight,
                 const RECT& bounds, raster::Region& shape, raster::Region& inside) {
  bool ellipse = cornerWidth <= 0 || cornerHeight <= 0;
  double w = ellipse ? box.right - box.left : std::min<double>(cornerWidth, box.right - box.left);
  double h = ellipse ? box.bottom - box.top : std::min<double>(cornerHeight, box.bottom - box.top);
  double rx = w / 2 - kEllipseMargin, ry = h / 2 - kEllipseMargin;
  double leftCentre = box.left + w / 2, rightCentre = box.right - w / 2;
  double topCentre = box.top + h / 2, bottomCentre = box.bottom - h / 2;
  // Rows one beyond the surface on each side, so that the outline is found
  // where the shape leaves the surface.
  int32_t firstRow = std::max<int32_t>(box.top, bounds.top - 1), lastRow = std::min<int32_t>(box.bottom, bounds.bottom + 1);
  std::vector<raster::Span> spans;
  for (int32_t y = firstRow; y < lastRow; ++y) {
    double py = y + 0.5;
    double cy = py < topCentre ? topCentre : py > bottomCentre ? bottomCentre : py;
    double dy = ry > 0 ? (py - cy) / ry : (py == cy ? 0 : 2);
    int32_t x0, x1;
    if (fabs(dy) <= 1) {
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
  (void)dc;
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
  if (!ShapePixels(dc, box, cornerWidth, cornerHeight, probe.Bounds(), shape, inside)) return false;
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

bool PaintWideEllipse(const DeviceContext& dc, const RECT& box, int penWidth) {
  Painter probe(dc);
  if (!probe.Ready()) return true;
  const Pen* pen = SelectedPen(dc);
  const Brush* brush = Lookup<Brush>(dc.state.brush, ObjectKind::Brush);
  if (!pen || !brush || penWidth < 2) return false;
  // Outline pixels up to a pen width off the surface still reach it.
  const RECT& b = probe.Bounds();
  RECT reach = {b.left - penWidth, b.top - penWidth, b.right + penWidth, b.bottom + penWidth};
  raster::Region shape, inside, outline, dot, dotInside;
  if (!ShapePixels(dc, box, 0, 0, reach, shape, inside)) return false;
  if (!raster::Region::TryCombine(shape, inside, RGN_DIFF, &outline)) return false;
  int back = penWidth / 2;
  RECT dotBox = {-back, -back, penWidth - back, penWidth - back};
  if (!ShapePixels(dc, dotBox, 0, 0, dotBox, dot, dotInside)) return false;
  std::vector<raster::Span> spans;
  for (const RECT& o : outline.Rects())
    for (LONG y = o.top; y < o.bottom; ++y)
      for (const RECT& d : dot.Rects())
        for (LONG dy = d.top; dy < d.bottom; ++dy) spans.push_back({y + dy, o.left + d.left, o.right + d.right - 1});
  raster::Region ring = raster::Region::FromSpans(spans), fill;
  if (!raster::Region::TryCombine(shape, ring, RGN_DIFF, &fill)) return false;
  Painter filler(dc);
  if (filler.UseBrush(*brush)) PaintArea(filler, fill);
  Painter ink(dc);
  ink.UseColor(pen->isDcPen ? dc.state.dcPenColor : pen->color);
  PaintArea(ink, ring);
  return true;
}

bool PaintEllipseArc(const DeviceContext& dc, const RECT& box, double start, double sweep) {
  Painter ink(dc);
  const Pen* pen = SelectedPen(dc);
  if (!ink.Ready() || !pen || pen->IsNull()) return true;
  raster::Region shape, inside, outline;
  if (!ShapePixels(dc, box, 0, 0, ink.Bounds(), shape, inside)) return false;
  if (!raster::Region::TryCombine(shape, inside, RGN_DIFF, &outline)) return false;
  ink.UseColor(pen->isDcPen ? dc.state.dcPenColor : pen->color);
  double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
  double from = sweep >= 0 ? start : start + sweep, span = fabs(sweep);
  for (const RECT& r : outline.Rects())
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) {
        double a = atan2(-(y + 0.5 - cy) / ry, (x + 0.5 - cx) / rx);
        if (fmod(a - from + 4 * M_PI, 2 * M_PI) <= span) ink.Pixel(x, y);
      }
  return true;
}

}  // namespace gdi
