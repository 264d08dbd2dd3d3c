/*
 * Turns the metafile's line, polygon, curve and box records into device calls. Each handler reads
 * its record, maps logical points to whole device pixels and builds figures, which are drawn at
 * once or appended to m_path while a path is open. Single lines outside a path are instead
 * gathered in m_run and drawn as one polyline by FlushRun. Clip, pen and brush are set from
 * m_state just before output, so a stored path is painted with what is selected when PathEnd runs.
 * Handlers return null on success, else a text saying what was wrong with the record.
 */
#include "host/metafile_input/metafile_conversion.h"

#include <numbers>

#include "host/metafile_input/curve_figures.h"
#include "host/metafile_input/metafile_record_layouts.h"

namespace metafile_input::conversion {

// ---- drawing -----------------------------------------------------------------

PenRecord Converter::DevicePen() const {
  const MetafilePen& pen = m_state.pen;
  PenRecord record = {};
  record.elpColor = pen.color;
  record.elpWidth = 1;
  const uint32_t dashes = pen.style & PS_STYLE_MASK;
  if (!HasPen()) {
    record.elpPenStyle = PS_NULL;
    return record;
  }
  const double scale = Full().Scale();
  // The width is logical and grows with the transform, rounded half up: 3 units at scale 2.5 are
  // 7.5 pixels and become 8. The lower bound keeps a thin pen visible, the upper one keeps the
  // cast to DWORD in range. A cosmetic pen is one pixel at any scale.
  const double width = pen.cosmetic ? 1.0 : std::clamp(std::floor(pen.width * scale + 0.5), 1.0, 1e5);
  if (width <= 1) {
    // One pixel: the driver makes it with CreatePen from the dash style.
    record.elpPenStyle = dashes == PS_USERSTYLE ? PS_SOLID : dashes;
    return record;
  }
  record.elpWidth = static_cast<DWORD>(width);
  record.elpPenStyle = PS_GEOMETRIC | (pen.style & (PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK));
  if (dashes == PS_USERSTYLE) {
    // A user style without entries has no dashes to give, so it becomes solid and returns before
    // the host flag is set.
    if (pen.entries.empty()) {
      record.elpPenStyle = (record.elpPenStyle & ~PS_STYLE_MASK) | PS_SOLID;
      return record;
    }
    // The host's flag with a third data byte of 4 or more hands the style
    // entries on to the pen.
    record.elpPenStyle |= kPenHostStyleFlag;
    record.elpPenData = 0x00040000;
    // Entries past the tenth are dropped. The count is stored first because it also bounds the
    // loop below, which scales entries as it does the width, so a dash of 0.3 pixels becomes 1 and
    // not 0.
    record.elpNumEntries = static_cast<DWORD>(std::min<size_t>(pen.entries.size(), 10));
    for (DWORD i = 0; i < record.elpNumEntries; ++i)
      record.elpStyleEntry[i] = static_cast<DWORD>(std::clamp(std::floor(pen.entries[i] * scale + 0.5), 1.0, 1e5));
  }
  return record;
}

// Fill mode and brush stay as the last fill left them, since lines use neither. The callers here
// have ruled out an empty clip before this runs.
void Converter::PrepareStroke() {
  m_out.UseClip(m_state.clip ? &*m_state.clip : nullptr);
  m_out.UseRop2(m_state.rop2);
  m_out.UsePen(DevicePen());
}

// Without withPen a PS_NULL pen is selected explicitly; otherwise the pen of an earlier stroke
// would still be in force during the fill.
void Converter::PrepareFill(bool withPen) {
  m_out.UseClip(m_state.clip ? &*m_state.clip : nullptr);
  m_out.UseRop2(m_state.rop2);
  m_out.UseFillMode(m_state.fillMode);
  m_out.UseBrush(m_state.brush.brush);
  PenRecord none = {};
  none.elpPenStyle = PS_NULL;
  none.elpWidth = 1;
  m_out.UsePen(withPen ? DevicePen() : none);
}

// A filled figure with straight edges goes out as one Polygon call that fills and outlines
// together. One with curves needs a path fill and a separate stroke, with the fill first so that
// it does not cover the outline.
void Converter::DrawFigure(const DeviceFigure& figure, bool fill) {
  if (ClippedAway()) return;
  fill = fill && HasBrush();
  const bool stroke = HasPen();
  if (fill && !figure.HasCurves()) {
    PrepareFill(stroke);
    m_out.Polygon(figure.AllPoints());
    return;
  }
  if (fill) FillFigures({figure});
  if (stroke) StrokeFigures({figure});
}

// All figures go into one path, so that the fill mode decides where they overlap. Two nested
// squares under ALTERNATE leave a hole; filled one by one, the inner square would be painted over.
void Converter::FillFigures(const std::vector<DeviceFigure>& figures) {
  if (ClippedAway()) return;
  if (!HasBrush() || figures.empty()) return;
  PrepareFill(false);
  m_out.BeginPath();
  for (const DeviceFigure& f : figures) FillFigure(f, m_out);
  m_out.EndPath();
  m_out.FillPath();
}

void Converter::StrokeFigures(const std::vector<DeviceFigure>& figures) {
  if (ClippedAway()) return;
  if (!HasPen() || figures.empty()) return;
  PrepareStroke();
  for (const DeviceFigure& f : figures) StrokeFigure(f, m_out);
}

void Converter::Emit(DeviceFigure figure, bool fill) {
  // Inside a path the fill argument has no effect: the record that later paints the path decides
  // that. Clearing m_figureOpen makes the next line start a new figure and not extend this
  // finished one.
  if (m_inPath) {
    m_path.push_back(std::move(figure));
    m_figureOpen = false;
    return;
  }
  if (fill) {
    figure.closed = true;
    DrawFigure(figure, true);
  } else if (HasPen()) {
    StrokeFigures({figure});
  }
}

// Draws the gathered lines with the pen and clip of this moment, so it must run before a record
// changes either. The run is emptied even when nothing is drawn, or its points would be joined to
// a later, unrelated run.
void Converter::FlushRun() {
  if (m_run.size() >= 2 && HasPen() && !ClippedAway()) {
    PrepareStroke();
    m_out.Polyline(m_run);
  }
  m_run.clear();
}

// A new figure starts at m_state.position, so callers must use this before they move the position.
// The reference points into m_path and lasts only until another figure is added.
DeviceFigure& Converter::PathFigure() {
  if (!m_figureOpen || m_path.empty()) {
    m_path.push_back({Device(m_state.position), {}, false});
    m_figureOpen = true;
  }
  return m_path.back();
}

// The position is updated last because the start of a run or figure is read from it. From (0,0),
// lines to (10,0) and (10,10) give one run of three points, not two separate lines.
void Converter::LineTo(DoublePoint to) {
  if (m_inPath) {
    PathFigure().LineTo(Device(to));
  } else {
    if (m_run.empty()) m_run.push_back(Device(m_state.position));
    m_run.push_back(Device(to));
  }
  m_state.position = to;
}

// ---- records -----------------------------------------------------------------

const char* Converter::Points(const Record& r, bool small, std::vector<DoublePoint>* points) {
  PolyRecordLayout poly;
  if (!r.Read(poly)) return "too short for its point count";
  const uint64_t item = small ? 4 : 8;
  // This must precede the resize, so that a false count cannot ask for more memory than the
  // record's own size accounts for.
  if (!r.Holds(sizeof poly, poly.count, item)) return "points past the record's end";
  points->resize(poly.count);
  for (uint32_t i = 0; i < poly.count; ++i) {
    const uint8_t* at = r.bytes + sizeof poly + i * item;
    if (small) {
      int16_t xy[2];
      std::memcpy(xy, at, sizeof xy);
      (*points)[i] = {static_cast<double>(xy[0]), static_cast<double>(xy[1])};
    } else {
      int32_t xy[2];
      std::memcpy(xy, at, sizeof xy);
      (*points)[i] = {static_cast<double>(xy[0]), static_cast<double>(xy[1])};
    }
  }
  return nullptr;
}

const char* Converter::Poly(const Record& r) {
  const bool small = r.type >= EMR_POLYBEZIER16 && r.type <= EMR_POLYLINETO16;
  // The 16-bit types follow the same order as the 32-bit ones, so a constant shift folds them
  // together: EMR_POLYLINE16 is 87, and 87 - 85 + 2 gives 4, EMR_POLYLINE.
  const uint32_t kind = small ? r.type - EMR_POLYBEZIER16 + EMR_POLYBEZIER : r.type;
  std::vector<DoublePoint> points;
  if (const char* what = Points(r, small, &points)) return what;
  const std::vector<POINT> device = Device(points);
  switch (kind) {
    case EMR_POLYLINETO:
      // LineTo takes the logical points, not the mapped ones, because it stores the position in
      // logical units and does the mapping itself.
      for (const DoublePoint& p : points) LineTo(p);
      return nullptr;
    case EMR_POLYBEZIERTO: {
      // Each curve takes two control points and an end, and its start is the current position or
      // the previous end: 6 points make two curves.
      if (points.empty() || points.size() % 3 != 0) return "Bézier point count not a multiple of 3";
      if (m_inPath) {
        PathFigure().segments.push_back({true, device});
      } else {
        DeviceFigure figure = {Device(m_state.position), {{true, device}}, false};
        Emit(figure, false);
      }
      // Moved only after the figure has taken its start from the old position.
      m_state.position = points.back();
      return nullptr;
    }
    case EMR_POLYBEZIER:
      // Here the first point is the start, so 4 points make one curve and 7 make two. Testing for
      // fewer than 4 first also keeps size() - 1 from wrapping on an empty list.
      if (points.size() < 4 || (points.size() - 1) % 3 != 0) return "Bézier point count not 1 + 3n";
      Emit({device.front(), {{true, {device.begin() + 1, device.end()}}}, false}, false);
      return nullptr;
    case EMR_POLYLINE:
    case EMR_POLYGON: {
      if (device.size() < 2) return nullptr;  // GDI draws nothing of fewer points
      DeviceFigure figure = {device.front(), {{false, {device.begin() + 1, device.end()}}}, kind == EMR_POLYGON};
      Emit(figure, kind == EMR_POLYGON);
      return nullptr;
    }
  }
  return nullptr;
}

const char* Converter::PolyPoly(const Record& r) {
  const bool small = r.type == EMR_POLYPOLYLINE16 || r.type == EMR_POLYPOLYGON16;
  const bool polygons = r.type == EMR_POLYPOLYGON || r.type == EMR_POLYPOLYGON16;
  PolyPolyRecordLayout pp;
  if (!r.Read(pp)) return "too short for its counts";
  if (!r.Holds(sizeof pp, pp.polygons, 4)) return "figure counts past the record's end";
  const uint64_t pointsAt = sizeof pp + uint64_t{pp.polygons} * 4;
  const uint64_t item = small ? 4 : 8;
  if (!r.Holds(pointsAt, pp.points, item)) return "points past the record's end";
  std::vector<uint32_t> counts(pp.polygons);
  if (pp.polygons) std::memcpy(counts.data(), r.bytes + sizeof pp, counts.size() * 4);
  uint64_t total = 0;
  for (uint32_t c : counts) total += c;
  // The sum is 64 bits wide and cannot wrap. Its equality with pp.points, which was checked
  // against the record's size, is what keeps the reads below in bounds: counts of 3 and 4 need
  // exactly 7 points.
  if (total != pp.points) return "figure counts do not add up to the point count";
  std::vector<DeviceFigure> figures;
  uint64_t at = pointsAt;
  for (uint32_t c : counts) {
    std::vector<DoublePoint> points(c);
    for (uint32_t i = 0; i < c; ++i, at += item) {
      if (small) {
        int16_t xy[2];
        std::memcpy(xy, r.bytes + at, sizeof xy);
        points[i] = {static_cast<double>(xy[0]), static_cast<double>(xy[1])};
      } else {
        int32_t xy[2];
        std::memcpy(xy, r.bytes + at, sizeof xy);
        points[i] = {static_cast<double>(xy[0]), static_cast<double>(xy[1])};
      }
    }
    // Too short a figure is dropped only after its points were read, so that `at` already stands
    // at the next figure.
    if (c < 2) continue;
    const std::vector<POINT> device = Device(points);
    figures.push_back({device.front(), {{false, {device.begin() + 1, device.end()}}}, polygons});
  }
  if (m_inPath) {
    for (DeviceFigure& f : figures) m_path.push_back(std::move(f));
    m_figureOpen = false;
  } else {
    // The polygons are filled in one call and not through Emit one by one, so that the fill mode
    // applies across all of them.
    if (polygons) FillFigures(figures);
    StrokeFigures(figures);
  }
  return nullptr;
}

namespace {

// A box's corners in device pixels, ordered. A metafile's boxes hold their
// right and bottom edges already (the recording DC took off the excluded
// ones), so they are mapped as they stand.
CurveBox DeviceBox(POINT a, POINT b) {
  // A mapping that flips y turns top 10 and bottom 50 into -10 and -50; min and max make -50 the
  // top again.
  return {static_cast<double>(std::min(a.x, b.x)), static_cast<double>(std::min(a.y, b.y)),
          static_cast<double>(std::max(a.x, b.x)), static_cast<double>(std::max(a.y, b.y))};
}

// For chains already laid out in device pixels; passing them to Device() would apply the transform
// twice.
std::vector<POINT> Rounded(const BezierChain& chain) {
  std::vector<POINT> points;
  points.reserve(chain.size());
  for (const DoublePoint& p : chain) points.push_back({Round(p.x), Round(p.y)});
  return points;
}

}  // namespace

const char* Converter::Box(const Record& r) {
  BoxRecordLayout b;
  if (!r.Read(b)) return "too short for its box";
  // In the aligned case the box is rounded to pixels first and the shape is built on it. Otherwise
  // the shape is built in logical units and its points are mapped one by one, so that a rotation
  // tilts it.
  const bool exclude = AxisAlignedCompatible();  // laid out in device pixels
  std::vector<POINT> corners;
  BezierChain chain;
  if (exclude) {
    const CurveBox box = DeviceBox(Device(DoublePoint{double(b.box.left), double(b.box.top)}),
                                   Device(DoublePoint{double(b.box.right), double(b.box.bottom)}));
    if (r.type == EMR_RECTANGLE)
      corners = {{Round(box.left), Round(box.top)},
                 {Round(box.right), Round(box.top)},
                 {Round(box.right), Round(box.bottom)},
                 {Round(box.left), Round(box.bottom)}};
    else
      corners = Rounded(EllipseChain(box));
  } else {
    const double l = b.box.left, t = b.box.top, rt = b.box.right, bt = b.box.bottom;
    if (r.type == EMR_RECTANGLE)
      corners = Device(std::vector<DoublePoint>{{l, t}, {rt, t}, {rt, bt}, {l, bt}});
    else
      corners = Device(EllipseChain({l, t, rt, bt}));
  }
  DeviceFigure figure;
  figure.start = corners.front();
  figure.segments.push_back({r.type == EMR_ELLIPSE, {corners.begin() + 1, corners.end()}});
  // The last corner is not joined back to the start in the point list; closing the figure supplies
  // that edge.
  figure.closed = true;
  Emit(figure, true);
  return nullptr;
}

const char* Converter::Curve(const Record& r) {
  ArcRecordLayout a;
  if (!r.Read(a)) return "too short for its box and radials";
  BezierChain chain;
  DoublePoint centre;
  // Both branches leave chain and centre in device pixels, so the code after the call need not
  // know which one ran.
  auto make = [&](bool exclude) {
    if (exclude) {
      const CurveBox box = DeviceBox(Device(DoublePoint{double(a.box.left), double(a.box.top)}),
                                     Device(DoublePoint{double(a.box.right), double(a.box.bottom)}));
      const POINT s = Device(DoublePoint{double(a.start.x), double(a.start.y)});
      const POINT e = Device(DoublePoint{double(a.end.x), double(a.end.y)});
      // A page transform that mirrors one axis turns the arc's sense.
      const Affine t = Full();
      // With m11 = 1 and m22 = -1 the product is negative and a clockwise arc is asked for as
      // counterclockwise. Two negative factors are a half turn, which keeps the sense.
      const bool mirrored = t.m11 * t.m22 < 0;
      chain = ArcChain(box, {double(s.x), double(s.y)}, {double(e.x), double(e.y)}, m_state.clockwise != mirrored);
      centre = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    } else {
      const CurveBox box = {double(a.box.left), double(a.box.top), double(a.box.right), double(a.box.bottom)};
      // The sense is passed unchanged here because the arc is built before mapping, and mapping
      // its points carries any mirroring along.
      chain =
          ArcChain(box, {double(a.start.x), double(a.start.y)}, {double(a.end.x), double(a.end.y)}, m_state.clockwise);
      const Affine t = Full();
      const double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
      for (DoublePoint& p : chain) p = {t.X(p.x, p.y), t.Y(p.x, p.y)};
      centre = {t.X(cx, cy), t.Y(cx, cy)};
    }
  };
  make(AxisAlignedCompatible());
  const std::vector<POINT> points = Rounded(chain);
  // One Bézier needs four points. With fewer there is no arc, and the current position stays where
  // it was.
  if (points.size() < 4) return nullptr;
  const POINT start = points.front();
  const std::vector<POINT> curve(points.begin() + 1, points.end());
  if (r.type == EMR_ARCTO) {
    if (m_inPath) {
      DeviceFigure& f = PathFigure();
      f.LineTo(start);
      f.segments.push_back({true, curve});
    } else {
      DeviceFigure f = {Device(m_state.position), {}, false};
      f.LineTo(start);
      f.segments.push_back({true, curve});
      Emit(f, false);
    }
    // The current position moves to the arc's end, in logical units.
    const Affine t = Full();
    if (t.Invertible()) {
      // Solves the transform backwards from the rounded end point. With m11 = m22 = 2 and dx = 10,
      // pixel 30 gives (30 - 10) * 2 / 4 = 10. If the transform has no inverse, the position is
      // left alone.
      const double det = t.m11 * t.m22 - t.m12 * t.m21;
      const double x = points.back().x - t.dx, y = points.back().y - t.dy;
      m_state.position = {(x * t.m22 - y * t.m21) / det, (y * t.m11 - x * t.m12) / det};
    }
    return nullptr;
  }
  DeviceFigure f;
  if (r.type == EMR_PIE) {
    // The outline runs from the centre to the arc's start and along the arc; closing it draws the
    // second radius. For a chord the closing edge is the chord itself, and a plain arc stays open
    // and unfilled.
    f.start = {Round(centre.x), Round(centre.y)};
    f.LineTo(start);
  } else {
    f.start = start;
  }
  f.segments.push_back({true, curve});
  f.closed = r.type != EMR_ARC;
  Emit(f, r.type != EMR_ARC);
  return nullptr;
}

const char* Converter::RoundRect(const Record& r) {
  RoundRectRecordLayout rr;
  if (!r.Read(rr)) return "too short for its box and corner";
  std::vector<POINT> points;
  if (AxisAlignedCompatible()) {
    const Affine t = Full();
    const CurveBox box = DeviceBox(Device(DoublePoint{double(rr.box.left), double(rr.box.top)}),
                                   Device(DoublePoint{double(rr.box.right), double(rr.box.bottom)}));
    // The corner is a size, not a point, so it takes the scale without its sign: a width of 10
    // under m11 = -2 is 20 pixels.
    points = Rounded(RoundRectChain(box, rr.corner.cx * std::fabs(t.m11), rr.corner.cy * std::fabs(t.m22)));
  } else {
    points =
        Device(RoundRectChain({double(rr.box.left), double(rr.box.top), double(rr.box.right), double(rr.box.bottom)},
                              rr.corner.cx, rr.corner.cy));
  }
  DeviceFigure f = {points.front(), {{true, {points.begin() + 1, points.end()}}}, true};
  Emit(f, true);
  return nullptr;
}

void Converter::PathEnd(uint32_t type) {
  if (m_inPath) {
    // GDI refuses to fill or stroke a path still open.
    return;
  }
  if (!m_pathReady) return;
  // EMR_STROKEANDFILLPATH passes both tests, fill first so that the outline stays on top. The path
  // is then used up, and painting again does nothing until another path has been ended.
  if (type != EMR_STROKEPATH) FillFigures(m_path);
  if (type != EMR_FILLPATH) StrokeFigures(m_path);
  m_path.clear();
  m_pathReady = false;
}

}  // namespace metafile_input::conversion
