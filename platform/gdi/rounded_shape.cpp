#include "gdi/rounded_shape.h"

#include <math.h>

#include <algorithm>
#include <new>
#include <vector>

#include "gdi/brush.h"
#include "gdi/coordinate_transform.h"
#include "gdi/cosmetic_line.h"
#include "gdi/ellipse_rows.h"
#include "gdi/painter.h"
#include "gdi/path_building.h"
#include "gdi/pen.h"
#include "raster/polygon_scan.h"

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
  if (PathIsOpen(dc) || !ShapesInDevicePixels(dc.state)) return false;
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

// A whole number moved by one towards zero when it is odd.
int64_t TowardsEven(int64_t v) { return v % 2 == 0 ? v : v > 0 ? v - 1 : v + 1; }

// A direction in whole coordinates, up positive; (0, 0) stands for (1, 0).
struct Direction {
  int64_t x, y;
};

// Whether turning counterclockwise from `from`, `a` comes strictly before
// `b` (a turn of zero comes first of all), worked exactly.
bool TurnsBefore(const Direction& from, const Direction& a, const Direction& b) {
  auto half = [&](const Direction& v) {  // 0 for turns in [0, pi), 1 for [pi, 2 pi)
    int64_t cross = from.x * v.y - from.y * v.x, dot = from.x * v.x + from.y * v.y;
    return cross > 0 || (cross == 0 && dot > 0) ? 0 : 1;
  };
  int ha = half(a), hb = half(b);
  if (ha != hb) return ha < hb;
  return a.x * b.y - a.y * b.x > 0;
}

Direction NonZero(Direction d) { return d.x == 0 && d.y == 0 ? Direction{1, 0} : d; }

}  // namespace

bool EllipseArcRun(const RECT& box, LONG xs, LONG ys, LONG xe, LONG ye, bool clockwise, std::vector<POINT>& out) {
  out.clear();
  if (box.right - box.left > kMaxOutlineSide || box.bottom - box.top > kMaxOutlineSide) return false;
  raster::Region shape, inside, outline;
  if (!ShapePixels(box, 0, 0, box, shape, inside)) return false;
  if (!raster::Region::TryCombine(shape, inside, RGN_DIFF, &outline)) return false;
  // Doubled coordinates about the centre of the box's pixel centres, up
  // positive; a clockwise arc is worked as the counterclockwise one of the
  // picture turned upside down.
  const int64_t cx2 = int64_t(box.left) + box.right - 1, cy2 = int64_t(box.top) + box.bottom - 1;
  const double a = double(box.right - box.left - 1), b = double(box.bottom - box.top - 1);
  const int64_t flip = clockwise ? -1 : 1;
  struct Pixel {
    double order;    // the pixel centre's angle on the ellipse's own axes
    Direction mark;  // what the radials are measured against
    POINT p;
  };
  std::vector<Pixel> pixels;
  for (const RECT& r : outline.Rects())
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) {
        int64_t dx = 2 * int64_t(x) - cx2, dy = flip * (cy2 - 2 * int64_t(y));
        double order = atan2(b > 0 ? dy / b : 0, a > 0 ? dx / a : 0);
        pixels.push_back({order < 0 ? order + 2 * M_PI : order, NonZero({TowardsEven(dx), TowardsEven(dy)}), {x, y}});
      }
  if (pixels.empty()) return true;
  std::sort(pixels.begin(), pixels.end(), [](const Pixel& p, const Pixel& q) { return p.order < q.order; });
  // The first pixel, counterclockwise, whose mark is at or past the radial
  // through (x, y), measured from the box's centre pixel (its centre rounded
  // down to whole pixels). A radial below the horizontal axis (as the arc
  // is walked) passes over a pixel whose mark it meets exactly.
  const int64_t mx = (int64_t(box.left) + box.right) / 2, my = (int64_t(box.top) + box.bottom) / 2;
  auto first = [&](LONG x, LONG y) {
    Direction radial = NonZero({int64_t(x) - mx, flip * (my - int64_t(y))});
    auto met = [&](const Direction& m) {
      return radial.y < 0 && radial.x * m.y - radial.y * m.x == 0 && radial.x * m.x + radial.y * m.y > 0;
    };
    size_t best = pixels.size();
    for (size_t i = 0; i < pixels.size(); ++i)
      if (!met(pixels[i].mark) && (best == pixels.size() || TurnsBefore(radial, pixels[i].mark, pixels[best].mark)))
        best = i;
    return best == pixels.size() ? 0 : best;
  };
  const size_t n = pixels.size(), from = first(xs, ys), to = first(xe, ye);
  // The run's last point is the pixel before the end radial's: the start
  // pixel alone when the end radial's pixel follows it directly, and the
  // whole outline when both radials find the same pixel.
  int64_t count = int64_t((to + n - from) % n);
  if (count == 0) count = int64_t(n);
  for (int64_t i = 0; i < count; ++i) out.push_back(pixels[(from + i) % n].p);
  return true;
}

bool PaintEllipseArc(const DeviceContext& dc, const RECT& box, LONG xs, LONG ys, LONG xe, LONG ye, bool clockwise) {
  Painter ink(dc);
  const Pen* pen = SelectedPen(dc);
  if (!ink.Ready() || !pen || pen->IsNull()) return true;
  ink.UseColor(pen->isDcPen ? dc.state.dcPenColor : pen->color);
  std::vector<POINT> run;
  if (!EllipseArcRun(box, xs, ys, xe, ye, clockwise, run)) return false;
  const RECT bounds = ink.Bounds();
  run.pop_back();  // like a line, the arc stops short of its last point
  for (const POINT& p : run)
    if (p.x >= bounds.left && p.x < bounds.right && p.y >= bounds.top && p.y < bounds.bottom) ink.Pixel(p.x, p.y);
  return true;
}

bool CanPaintEllipseSector(const DeviceContext& dc, const RECT& box) {
  Painter probe(dc);
  if (!probe.Ready() || probe.Clip()) return false;
  if (!SelectedPen(dc)) return false;
  const RECT& b = probe.Bounds();
  return box.left >= b.left && box.top >= b.top && box.right <= b.right && box.bottom <= b.bottom &&
         box.right - box.left <= kMaxOutlineSide && box.bottom - box.top <= kMaxOutlineSide;
}

bool PaintEllipseSector(const DeviceContext& dc, const RECT& box, LONG xs, LONG ys, LONG xe, LONG ye, bool clockwise,
                        bool pie) {
  if (!CanPaintEllipseSector(dc, box)) return false;
  std::vector<POINT> run;
  if (!EllipseArcRun(box, xs, ys, xe, ye, clockwise, run) || run.empty()) return false;
  const POINT centre = {static_cast<LONG>((int64_t(box.left) + box.right) / 2),
                        static_cast<LONG>((int64_t(box.top) + box.bottom) / 2)};
  const Pen* pen = SelectedPen(dc);
  const bool outlined = !pen->IsNull();
  // The closing lines, as cosmetic lines, taken down as spans.
  std::vector<raster::Span> lines;
  if (outlined) {
    Painter capture(dc);
    capture.Capture(&lines);
    CosmeticLine line(capture, nullptr, {});
    if (pie) {
      line.Segment(centre, run.front());
      line.Segment(run.back(), centre);
    } else {
      line.Segment(run.back(), run.front());
    }
  }
  // The figure's pixels on a grid of the box with a free pixel all round.
  const LONG gx = box.left - 1, gy = box.top - 1;
  const size_t gw = size_t(box.right - box.left) + 2, gh = size_t(box.bottom - box.top) + 2;
  enum : uint8_t { kFree, kPen };
  std::vector<uint8_t> grid;
  try {
    grid.assign(gw * gh, kFree);
  } catch (const std::bad_alloc&) {
    return false;
  }
  auto cell = [&](LONG x, LONG y) -> uint8_t& { return grid[size_t(y - gy) * gw + size_t(x - gx)]; };
  if (outlined)
    for (const POINT& p : run) cell(p.x, p.y) = kPen;
  for (const raster::Span& sp : lines)
    for (int32_t x = sp.x0; x < sp.x1; ++x)
      if (x > gx && sp.y > gy && size_t(x - gx) < gw - 1 && size_t(sp.y - gy) < gh - 1) cell(x, sp.y) = kPen;
  // The brush fills the polygon through the centre pixel (for a pie) and
  // every pixel of the run, by the polygon rules, but not under the pen.
  std::vector<POINT> polygon;
  if (pie) polygon.push_back(centre);
  polygon.insert(polygon.end(), run.begin(), run.end());
  const Brush* brush = Lookup<Brush>(dc.state.brush, ObjectKind::Brush);
  if (!brush) return false;
  Painter filler(dc);
  if (filler.UseBrush(*brush)) {
    const int count = static_cast<int>(polygon.size());
    RECT within = {gx, gy, gx + LONG(gw), gy + LONG(gh)};
    bool scanned = raster::ScanPolygons(polygon.data(), &count, 1, ALTERNATE, within, [&](const raster::Span& sp) {
      for (int32_t x = sp.x0; x < sp.x1;) {
        if (cell(x, sp.y) == kPen) {
          ++x;
          continue;
        }
        int32_t x0 = x;
        while (x < sp.x1 && cell(x, sp.y) != kPen) ++x;
        filler.Span(sp.y, x0, x);
      }
    });
    if (!scanned) return false;
  }
  if (!outlined) return true;
  Painter ink(dc);
  ink.UseColor(pen->isDcPen ? dc.state.dcPenColor : pen->color);
  for (size_t y = 0; y < gh; ++y)
    for (size_t x = 0; x < gw; ++x)
      if (grid[y * gw + x] == kPen) ink.Pixel(static_cast<int32_t>(gx + LONG(x)), static_cast<int32_t>(gy + LONG(y)));
  return true;
}

}  // namespace gdi
