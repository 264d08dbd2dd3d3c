#include "gdi/figure_drawing.h"

#include <math.h>

#include <algorithm>

#include "gdi/brush.h"
#include "gdi/coordinate_transform.h"
#include "gdi/cosmetic_line.h"
#include "gdi/outline_fill.h"
#include "gdi/painter.h"
#include "gdi/pen.h"
#include "gdi/pixel_stroker.h"
#include "gdi/stroker.h"
#include "raster/polygon_scan.h"

namespace gdi {
namespace {

// Under a transform that rotates or shears, widths below this many device
// pixels are drawn as cosmetic lines: a polygon thinner than a pixel would
// leave gaps.
constexpr double kThinnestPolygonStroke = 1.5;

bool RoundPoint(const DPoint& p, POINT& out) { return ToDevice(p.x, out.x) && ToDevice(p.y, out.y); }

// Fills polygons (device points) by `fillMode` with what `painter` holds.
bool FillPolygons(Painter& painter, const std::vector<POINT>& points, const std::vector<int>& counts, int fillMode) {
  if (counts.empty()) return true;
  return raster::ScanPolygonRows(points.data(), counts.data(), static_cast<int>(counts.size()), fillMode,
                                 painter.Bounds(), SIZE_MAX,
                                 [&painter](int32_t top, int32_t bottom, const int32_t* runs, size_t count) {
                                   for (int32_t y = top; y < bottom; ++y)
                                     for (size_t i = 0; i < count; ++i) painter.Span(y, runs[2 * i], runs[2 * i + 1]);
                                   return true;
                                 });
}

const Pen* SelectedPen(const DeviceContext& dc) {
  GdiObject* o = LookupObject(dc.state.pen);
  if (!o || (o->kind() != ObjectKind::Pen && o->kind() != ObjectKind::ExtPen)) return nullptr;
  return static_cast<const Pen*>(o);
}

double LinearScale(const Affine& a) { return sqrt(fabs(a.Determinant())); }

// How a pen's lines come out under the DC's transform.
enum class PenDrawing {
  Cosmetic,  // one pixel wide, styled by pixels, the last pixel left out
  Thin,      // a geometric pen a pixel wide: see StrokeOnePixel
  Pixels,    // a wide pen on whole device pixels (pixel_stroker.h)
  Polygons,  // a wide pen under a rotating or shearing transform (stroker.h)
};

struct PenGeometry {
  PenDrawing drawing;
  int pixelWidth;      // Pixels: the width in whole device pixels
  double deviceWidth;  // Pixels and Polygons: the width in device pixels
};

// GDI widens a geometric pen by the transform's x scale alone, whatever the
// y scale, and rounds the width to whole pixels as it rounds a coordinate,
// halves up, before taking its size: a 5-unit pen under a window extent of
// 2 and a viewport extent of 3 is 8 pixels wide (7.5 rounded up), across
// horizontal and vertical lines alike, and its dot stays round; under a
// viewport extent of -3, which mirrors x, it is 7 (-7.5 rounded up). A pen
// that comes out a pixel wide or less draws thin lines, and a CreatePen pen
// (never styled when wide) then draws cosmetic ones.
PenGeometry GeometryOf(const DeviceContext& dc, const Pen& pen) {
  if ((pen.IsExtended() && !pen.IsGeometric()) || (!pen.IsExtended() && pen.width == 0))
    return {PenDrawing::Cosmetic, 0, 0};
  Affine t = LogicalToDevice(dc.state);
  if (t.m12 == 0 && t.m21 == 0) {
    double w = fabs(floor(pen.width * t.m11 + 0.5));
    int pixels = w >= kMaxPixelPenWidth ? kMaxPixelPenWidth : static_cast<int>(w);
    if (pixels >= 2) return {PenDrawing::Pixels, pixels, static_cast<double>(pixels)};
    return {pen.IsExtended() ? PenDrawing::Thin : PenDrawing::Cosmetic, 0, 0};
  }
  double w = pen.width * LinearScale(t);
  if (w >= kThinnestPolygonStroke) return {PenDrawing::Polygons, 0, w};
  return {PenDrawing::Cosmetic, 0, 0};
}

std::vector<uint32_t> CosmeticStyle(const Pen& pen) {
  std::vector<uint32_t> pattern;
  if (pen.LineStyle() == PS_USERSTYLE) {
    // A cosmetic user style counts in units of a dot: three pixels.
    for (DWORD entry : pen.userStyle) pattern.push_back(entry > 0x55555555u ? 0xFFFFFFFFu : entry * 3);
  } else {
    pattern = CosmeticPattern(pen.LineStyle());
  }
  return pattern;
}

bool PaintsOnceAsTwice(int rop2);

// One-pixel lines with a style pattern in pixels. `thin`: a geometric pen
// a pixel wide, which GDI draws as one area (a pixel that two segments pass
// takes the ROP2 once) and whose last point is painted too when its last
// segment slants and the line is solid (a horizontal or vertical segment
// is drawn as a cosmetic line draws it, a slanting one with both its end
// pixels unless styled). Cosmetic lines paint segment by segment.
bool StrokeOnePixel(const DeviceContext& dc, const Pen& pen, COLORREF color, const std::vector<uint32_t>& pattern,
                    bool thin, const std::vector<Figure>& figures, std::vector<raster::Span>* capture) {
  Painter ink(dc);
  if (!ink.Ready()) return true;
  // A thin line's pixels are gathered and painted once each, unless the
  // ROP2 makes a pixel painted twice come out as painted once: then the
  // segments paint straight away, with the same pixels.
  const bool gather = thin && (capture || !PaintsOnceAsTwice(dc.state.rop2));
  std::vector<raster::Span> area;
  ink.Capture(gather ? &area : capture);
  ink.UseColor(color);
  // Only the classic styles of CreatePen fill their gaps with the
  // background colour; the gaps of ExtCreatePen's styles stay untouched.
  Painter gap(dc);
  bool opaqueGaps = !pattern.empty() && dc.state.bkMode == OPAQUE && !pen.IsExtended();
  if (opaqueGaps) gap.UseColor(dc.state.bkColor);
  gap.Capture(capture);
  CosmeticLine line(ink, opaqueGaps ? &gap : nullptr, pattern);
  std::vector<POINT> pts;  // one figure's device points, its storage kept from figure to figure
  for (const Figure& f : figures) {
    pts.clear();
    for (const DPoint& p : f.points) {
      POINT r;
      if (!RoundPoint(p, r)) return false;
      if (thin && !pts.empty() && pts.back().x == r.x && pts.back().y == r.y) continue;
      pts.push_back(r);
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i) line.Segment(pts[i], pts[i + 1]);
    if (f.closed && pts.size() > 1) line.Segment(pts.back(), pts.front());
    if (thin && pattern.empty() && !f.closed && pts.size() > 1) {
      const POINT &a = pts[pts.size() - 2], &z = pts.back();
      if (a.x != z.x && a.y != z.y) line.LastPixel(z);
    }
  }
  if (gather) {
    ink.Capture(capture);
    raster::Region once = raster::Region::FromSpans(area);
    for (const RECT& r : once.Rects())
      for (LONG y = r.top; y < r.bottom; ++y) ink.Span(y, r.left, r.right);
  }
  return true;
}

// The dash pattern of a geometric pen in the pen's own units (for the
// stroker of rotated and sheared pens).
std::vector<double> GeometricDashes(const Pen& pen) {
  double w = pen.width > 0 ? pen.width : 1;
  switch (pen.LineStyle()) {
    case PS_DASH:
      return {3 * w, w};
    case PS_DOT:
      return {w, w};
    case PS_DASHDOT:
      return {3 * w, w, w, w};
    case PS_DASHDOTDOT:
      return {3 * w, w, w, w, w, w};
    case PS_USERSTYLE:
      return std::vector<double>(pen.userStyle.begin(), pen.userStyle.end());
    default:
      return {};
  }
}

// The dash pattern of a geometric pen `width` pixels wide, in pixels: the
// styles in multiples of the width (dash 3, dot and gap 1). With round or
// square caps every dash gives up a width to its caps and every gap gains
// one, so that a capped dash keeps its length: a 6-pixel PS_DASH pen with
// round caps has dashes of 12 pixels between its caps, 18 with them, and
// gaps of 6 between the caps. A PS_DOT dash then has no length and is its
// caps alone; a user style's entries are device pixels, whatever the
// mapping, and are taken as they are (the caps add to them).
std::vector<double> PixelDashes(const Pen& pen, int width) {
  std::vector<double> dashes;
  const double w = width;
  switch (pen.LineStyle()) {
    case PS_DASH:
      dashes = {3 * w, w};
      break;
    case PS_DOT:
      dashes = {w, w};
      break;
    case PS_DASHDOT:
      dashes = {3 * w, w, w, w};
      break;
    case PS_DASHDOTDOT:
      dashes = {3 * w, w, w, w, w, w};
      break;
    case PS_USERSTYLE:
      for (DWORD entry : pen.userStyle) dashes.push_back(entry);
      return dashes;
    default:
      return dashes;
  }
  if (pen.EndCap() != PS_ENDCAP_FLAT)
    for (size_t i = 0; i < dashes.size(); ++i) dashes[i] += i % 2 == 0 ? -w : w;
  return dashes;
}

// A thin geometric pen's style in pixels: the styles' lengths for a pen a
// pixel wide (its caps take nothing), a user style's entries as they are.
std::vector<uint32_t> ThinStyle(const Pen& pen) {
  std::vector<uint32_t> pattern;
  switch (pen.LineStyle()) {
    case PS_DASH:
      return {3, 1};
    case PS_DOT:
      return {1, 1};
    case PS_DASHDOT:
      return {3, 1, 1, 1};
    case PS_DASHDOTDOT:
      return {3, 1, 1, 1, 1, 1};
    case PS_USERSTYLE:
      return std::vector<uint32_t>(pen.userStyle.begin(), pen.userStyle.end());
    default:
      return pattern;
  }
}

// Whether the ROP2 code turns a pixel painted twice into what painting it
// once gives, for every pen value: (D & and) ^ xor is idempotent exactly when
// no bit is in both masks.
bool PaintsOnceAsTwice(int rop2) {
  for (uint32_t pen : {0u, 0xFFFFFFFFu}) {
    Rop2Masks m = RopMasks(rop2, pen);
    if ((m.andMask & m.xorMask) != 0) return false;
  }
  return true;
}

bool StrokePixels(const DeviceContext& dc, const Pen& pen, COLORREF color, int width,
                  const std::vector<Figure>& figures, std::vector<raster::Span>* capture) {
  Painter painter(dc);
  if (!painter.Ready()) return true;
  PixelPen style;
  style.width = width;
  if (pen.IsExtended()) {
    style.endCap = pen.EndCap();
    style.join = pen.Join();
    style.dashes = PixelDashes(pen, width);
  }
  style.miterLimit = dc.state.miterLimit;
  painter.UseColor(color);
  painter.Capture(capture);
  PixelOutline outline;
  // The pieces of round and bevel joins, caps and bodies each wind once
  // about the pixels they paint, so their summed winding paints the union of
  // their pixels, which painting every piece on its own gives too wherever a
  // pixel painted twice looks painted once (captured spans are merged). A miter's five corners
  // may touch themselves into loops wound both ways, which only the whole
  // outline filled at once sums as it must.
  const bool eachOnItsOwn = style.join != PS_JOIN_MITER && (capture || PaintsOnceAsTwice(dc.state.rop2));
  if (eachOnItsOwn)
    outline.flush = [&painter](PixelOutline& o) {
      PaintStrokePieces(o, painter);
      o.points.clear();
      o.counts.clear();
      o.crossingPoints.clear();
      o.crossingCounts.clear();
      o.tipCentres.clear();
    };
  std::vector<POINT> points;
  for (const Figure& f : figures) {
    points.resize(f.points.size());
    for (size_t i = 0; i < points.size(); ++i)
      if (!RoundPoint(f.points[i], points[i])) return false;
    StrokePixelFigure(points, f.closed, style, painter.Bounds(), outline);
  }
  if (eachOnItsOwn) {
    PaintStrokePieces(outline, painter);
    return true;
  }
  return FillStrokeOutline(outline, painter);
}

bool StrokeGeometric(const DeviceContext& dc, const Pen& pen, COLORREF color, double deviceWidth,
                     const std::vector<Figure>& figures, std::vector<raster::Span>* capture) {
  Affine toDevice = LogicalToDevice(dc.state);
  toDevice.dx = toDevice.dy = 0;
  Affine toPen;
  if (!toDevice.Invert(toPen)) return false;
  StrokeStyle style;
  style.halfWidth = pen.width / 2.0;
  if (pen.IsExtended()) {
    style.endCap = pen.EndCap();
    style.join = pen.Join();
    style.dashes = GeometricDashes(pen);
  }
  style.miterLimit = dc.state.miterLimit;
  style.circleSegments = EllipseSegments(deviceWidth / 2);
  Painter painter(dc);
  if (!painter.Ready()) return true;
  {
    // The surface's area in pen space, grown by the farthest a miter, cap
    // or join reaches from the line (and a pixel more).
    const RECT& b = painter.Bounds();
    const double corners[4][2] = {{double(b.left), double(b.top)},
                                  {double(b.right), double(b.top)},
                                  {double(b.right), double(b.bottom)},
                                  {double(b.left), double(b.bottom)}};
    double x, y;
    toPen.Apply(corners[0][0], corners[0][1], x, y);
    style.viewLeft = style.viewRight = x;
    style.viewTop = style.viewBottom = y;
    for (const auto& c : corners) {
      toPen.Apply(c[0], c[1], x, y);
      style.viewLeft = std::min(style.viewLeft, x);
      style.viewRight = std::max(style.viewRight, x);
      style.viewTop = std::min(style.viewTop, y);
      style.viewBottom = std::max(style.viewBottom, y);
    }
    double scale = LinearScale(toDevice);
    double reach = style.halfWidth * std::max<double>(style.miterLimit, 1.5) + 2 / scale;
    style.viewLeft -= reach;
    style.viewTop -= reach;
    style.viewRight += reach;
    style.viewBottom += reach;
    style.clipped = true;
  }
  std::vector<Polygon> pieces;
  for (const Figure& f : figures) {
    std::vector<DPoint> penPoints;
    for (const DPoint& p : f.points) {
      DPoint q;
      toPen.Apply(p.x, p.y, q.x, q.y);
      penPoints.push_back(q);
    }
    StrokePolyline(penPoints, f.closed, style, pieces);
  }
  // The pieces are simple and wound alike: they fill together under WINDING.
  PixelOutline outline;
  for (const Polygon& piece : pieces) {
    for (const DPoint& p : piece) {
      DPoint d;
      toDevice.Apply(p.x, p.y, d.x, d.y);
      POINT r;
      if (!RoundPoint(d, r)) return false;
      outline.points.push_back(r);
    }
    outline.counts.push_back(static_cast<int>(piece.size()));
  }
  painter.UseColor(color);
  painter.Capture(capture);
  return FillStrokeOutline(outline, painter);
}

}  // namespace

bool ToDevicePoints(const DeviceContext& dc, const POINT* points, size_t count, std::vector<DPoint>& out) {
  Affine a = LogicalToDevice(dc.state);
  out.resize(count);
  for (size_t i = 0; i < count; ++i) {
    a.Apply(points[i].x, points[i].y, out[i].x, out[i].y);
    if (!(fabs(out[i].x) <= kMaxDeviceCoordinate && fabs(out[i].y) <= kMaxDeviceCoordinate)) return false;
  }
  return true;
}

IntegralStroke StrokeIntegralPolylines(const DeviceContext& dc, const POINT* lead, const POINT* points,
                                       const DWORD* counts, size_t figures) {
  IntegralMapping map;
  if (!IntegralMappingOf(LogicalToDevice(dc.state), map)) return IntegralStroke::NotTaken;
  const Pen* pen = SelectedPen(dc);
  if (!pen || pen->IsNull()) return IntegralStroke::NotTaken;
  // A thin geometric line comes here only when painting its pixels segment
  // by segment gives what painting them once each does (see StrokeOnePixel).
  const PenDrawing drawing = GeometryOf(dc, *pen).drawing;
  const bool thin = drawing == PenDrawing::Thin;
  if (drawing != PenDrawing::Cosmetic && !(thin && PaintsOnceAsTwice(dc.state.rop2))) return IntegralStroke::NotTaken;
  size_t total = 0;
  for (size_t f = 0; f < figures; ++f) total += counts[f];
  // The mapping keeps order along each axis, so the extremes decide
  // whether every point lies in the range.
  if (total > 0) {
    POINT low = points[0], high = points[0];
    for (size_t i = 1; i < total; ++i) {
      low.x = std::min(low.x, points[i].x);
      low.y = std::min(low.y, points[i].y);
      high.x = std::max(high.x, points[i].x);
      high.y = std::max(high.y, points[i].y);
    }
    POINT ignored;
    if (!map.Map(low, ignored) || !map.Map(high, ignored)) return IntegralStroke::OutOfRange;
  }
  POINT start = {0, 0};
  if (lead && !map.Map(*lead, start)) return IntegralStroke::NotTaken;

  COLORREF color = pen->isDcPen ? dc.state.dcPenColor : pen->color;
  const std::vector<uint32_t> pattern = thin ? ThinStyle(*pen) : CosmeticStyle(*pen);
  Painter ink(dc);
  if (!ink.Ready()) return IntegralStroke::Drawn;
  ink.UseColor(color);
  Painter gap(dc);
  bool opaqueGaps = !pattern.empty() && dc.state.bkMode == OPAQUE && !pen->IsExtended();
  if (opaqueGaps) gap.UseColor(dc.state.bkColor);
  CosmeticLine line(ink, opaqueGaps ? &gap : nullptr, pattern);
  size_t at = 0;
  for (size_t f = 0; f < figures; ++f) {
    const POINT* p = points + at;
    const size_t n = counts[f];
    at += n;
    if (n == 0) continue;
    POINT from, to;
    size_t i = 0;
    if (f == 0 && lead) {
      from = start;
    } else {
      map.Map(p[0], from);
      i = 1;
    }
    // A solid thin line keeps its last point when its last segment of
    // some length slants; points repeated in place make no segment.
    POINT last = from, before = from;
    bool moved = false;
    for (; i < n; ++i, from = to) {
      map.Map(p[i], to);
      line.Segment(from, to);
      if (to.x != from.x || to.y != from.y) {
        before = from;
        last = to;
        moved = true;
      }
    }
    if (thin && pattern.empty() && moved && before.x != last.x && before.y != last.y) line.LastPixel(last);
  }
  return IntegralStroke::Drawn;
}

double DevicePenWidth(const DeviceContext& dc) {
  const Pen* pen = SelectedPen(dc);
  if (!pen) return 0;
  return GeometryOf(dc, *pen).deviceWidth;
}

namespace {

bool Fill(const DeviceContext& dc, const std::vector<Figure>& figures, const raster::Region* exclude) {
  const Brush* brush = Lookup<Brush>(dc.state.brush, ObjectKind::Brush);
  if (!brush) return false;
  Painter painter(dc);
  if (!painter.Ready() || !painter.UseBrush(*brush)) return true;
  std::vector<POINT> points;
  std::vector<int> counts;
  for (const Figure& f : figures) {
    if (f.points.size() < 2) continue;
    for (const DPoint& p : f.points) {
      POINT r;
      if (!RoundPoint(p, r)) return false;
      points.push_back(r);
    }
    counts.push_back(static_cast<int>(f.points.size()));
  }
  if (!exclude) return FillPolygons(painter, points, counts, dc.state.polyFillMode);
  std::vector<raster::Span> spans;
  painter.Capture(&spans);
  if (!FillPolygons(painter, points, counts, dc.state.polyFillMode)) return false;
  painter.Capture(nullptr);
  raster::Region area;
  if (!raster::Region::TryCombine(raster::Region::FromSpans(spans), *exclude, RGN_DIFF, &area)) return false;
  for (const RECT& r : area.Rects())
    for (LONG y = r.top; y < r.bottom; ++y) painter.Span(y, r.left, r.right);
  return true;
}

bool Stroke(const DeviceContext& dc, const std::vector<Figure>& figures, std::vector<raster::Span>* capture) {
  const Pen* pen = SelectedPen(dc);
  if (!pen) return false;
  if (pen->IsNull()) return true;
  COLORREF color = pen->isDcPen ? dc.state.dcPenColor : pen->color;
  PenGeometry g = GeometryOf(dc, *pen);
  switch (g.drawing) {
    case PenDrawing::Pixels:
      return StrokePixels(dc, *pen, color, g.pixelWidth, figures, capture);
    case PenDrawing::Polygons:
      return StrokeGeometric(dc, *pen, color, g.deviceWidth, figures, capture);
    case PenDrawing::Thin:
      return StrokeOnePixel(dc, *pen, color, ThinStyle(*pen), true, figures, capture);
    case PenDrawing::Cosmetic:
      break;
  }
  return StrokeOnePixel(dc, *pen, color, CosmeticStyle(*pen), false, figures, capture);
}

}  // namespace

bool FillFigures(const DeviceContext& dc, const std::vector<Figure>& figures) { return Fill(dc, figures, nullptr); }

bool StrokeFigures(const DeviceContext& dc, const std::vector<Figure>& figures) { return Stroke(dc, figures, nullptr); }

bool FillAndStrokeFigures(const DeviceContext& dc, const std::vector<Figure>& figures) {
  const Pen* pen = SelectedPen(dc);
  if (!pen) return false;
  if (pen->IsNull()) return Fill(dc, figures, nullptr);
  std::vector<raster::Span> penSpans;
  if (!Stroke(dc, figures, &penSpans)) return false;
  raster::Region penPixels = raster::Region::FromSpans(penSpans);
  bool filled = Fill(dc, figures, &penPixels);
  return Stroke(dc, figures, nullptr) && filled;
}

}  // namespace gdi
