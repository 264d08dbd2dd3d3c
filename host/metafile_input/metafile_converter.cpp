#include "host/metafile_input/metafile_converter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <variant>
#include <vector>

#include "host/metafile_input/device_figure.h"
#include "host/metafile_input/device_output.h"
#include "host/metafile_input/metafile_dc_state.h"
#include "host/metafile_input/metafile_record_layouts.h"
#include "pen_record.h"
#include "vepdriver.h"

namespace metafile_input {

namespace {

constexpr uint32_t kMinimumHeader = 88;
// Coordinates are kept within this of the origin, far beyond any page, so
// that no conversion to int overflows.
constexpr double kCoordinateLimit = 1 << 28;
// The clip of a device context without one: far larger than any page.
constexpr LONG kUnclipped = 1 << 24;
// The largest font height or width handed on, in pixels.
constexpr LONG kLargestFont = 1 << 14;

// One record's bytes: every read is checked against its size.
struct Record {
  const uint8_t* bytes;
  uint32_t size;
  uint32_t type;

  template <typename T>
  bool Read(T& out) const {
    if (size < sizeof(T)) return false;
    std::memcpy(&out, bytes, sizeof(T));
    return true;
  }
  // Whether `count` items of `item` bytes at `offset` lie inside the record.
  bool Holds(uint64_t offset, uint64_t count, uint64_t item) const {
    return offset <= size && count <= (size - offset) / std::max<uint64_t>(item, 1);
  }
};

using MetafileObject = std::variant<std::monostate, MetafilePen, MetafileBrush, LOGFONTW>;

LONG Round(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<LONG>(std::floor(std::clamp(v, -kCoordinateLimit, kCoordinateLimit) + 0.5));
}

LOGFONTW DefaultFont() {
  LOGFONTW font = {};
  font.lfHeight = -13;
  font.lfWeight = FW_NORMAL;
  return font;
}

MetafileBrush SolidBrush(COLORREF color) { return {false, {BS_SOLID, color, 0}}; }

class Converter {
 public:
  Converter(DeviceFunctionTable* table, PlotDevice* device, const ConversionOptions& options)
      : m_out(table, device), m_table(table), m_device(device), m_options(options) {
    m_state.font = DefaultFont();
  }

  ConversionReport Run(const uint8_t* bytes, size_t size);

 private:
  // ---- walking --------------------------------------------------------------
  bool ReadHeader(const uint8_t* bytes, size_t size, uint32_t* end);
  // Null when the record was handled; else what was wrong with it.
  const char* Dispatch(const Record& r);
  void Unconverted(uint32_t type) { ++m_report.unconverted[type]; }

  // ---- transforms -----------------------------------------------------------
  Affine Full() const { return m_state.world.Then(m_state.mapping.Transform()).Then(m_base); }
  POINT Device(DoublePoint p) const {
    const Affine a = Full();
    return {Round(a.X(p.x, p.y)), Round(a.Y(p.x, p.y))};
  }
  std::vector<POINT> Device(const std::vector<DoublePoint>& points) const;
  // Axis-aligned on the page in the compatible mode: curves are then laid
  // out in device pixels, as GDI lays them out there.
  bool AxisAlignedCompatible() const {
    const Affine a = Full();
    return m_state.graphicsMode == GM_COMPATIBLE && a.m12 == 0 && a.m21 == 0;
  }

  // ---- drawing --------------------------------------------------------------
  // A clip that leaves nothing: the driver takes an empty chain as no clip,
  // so nothing is handed to it at all.
  bool ClippedAway() const { return m_state.clip && m_state.clip->empty(); }
  bool HasPen() const { return !m_state.pen.null && (m_state.pen.style & PS_STYLE_MASK) != PS_NULL; }
  bool HasBrush() const { return !m_state.brush.null; }
  PenRecord DevicePen() const;
  void PrepareStroke();
  void PrepareFill(bool withPen);
  void DrawFigure(const DeviceFigure& figure, bool fill);
  void FillFigures(const std::vector<DeviceFigure>& figures);
  void StrokeFigures(const std::vector<DeviceFigure>& figures);
  // A figure made by a record: drawn at once, or added to the open path.
  void Emit(DeviceFigure figure, bool fill);
  void FlushRun();
  DeviceFigure& PathFigure();
  void LineTo(DoublePoint to);

  // ---- records ---------------------------------------------------------------
  const char* Points(const Record& r, bool small, std::vector<DoublePoint>* points);
  const char* Poly(const Record& r);
  const char* PolyPoly(const Record& r);
  const char* Box(const Record& r);
  const char* Curve(const Record& r);
  const char* RoundRect(const Record& r);
  const char* Transform(const Record& r);
  const char* SelectObject(uint32_t index);
  const char* CreateObject(uint32_t index, MetafileObject object);
  const char* ExtCreatePen(const Record& r);
  const char* ClipRect(const Record& r);
  const char* ExtSelectClipRgn(const Record& r);
  const char* Text(const Record& r);
  const char* StretchDIBits(const Record& r);
  void PathEnd(uint32_t type);
  void CombineClip(const ClipArea& area, int mode);

  DeviceOutput m_out;
  DeviceFunctionTable* m_table;
  PlotDevice* m_device;
  ConversionOptions m_options;
  ConversionReport m_report;
  ReferenceDevice m_reference;
  Affine m_base;
  MetafileDcState m_state;
  std::vector<MetafileDcState> m_saved;
  std::vector<MetafileObject> m_objects;
  std::vector<POINT> m_run;  // a run of LineTo calls not yet drawn
  bool m_inPath = false;
  bool m_pathReady = false;
  bool m_figureOpen = false;
  std::vector<DeviceFigure> m_path;
};

std::vector<POINT> Converter::Device(const std::vector<DoublePoint>& points) const {
  const Affine a = Full();
  std::vector<POINT> out;
  out.reserve(points.size());
  for (const DoublePoint& p : points) out.push_back({Round(a.X(p.x, p.y)), Round(a.Y(p.x, p.y))});
  return out;
}

// ---- the walk ------------------------------------------------------------------

bool Converter::ReadHeader(const uint8_t* bytes, size_t size, uint32_t* end) {
  ENHMETAHEADER h = {};
  if (size < kMinimumHeader) {
    m_report.damaged.push_back({0, 0, "too short for a metafile header"});
    return false;
  }
  std::memcpy(&h, bytes, kMinimumHeader);
  if (h.iType != EMR_HEADER || h.dSignature != ENHMETA_SIGNATURE) {
    m_report.damaged.push_back({h.iType, 0, "not a metafile header"});
    return false;
  }
  if (h.nSize < kMinimumHeader || h.nSize % 4 != 0 || h.nSize > size) {
    m_report.damaged.push_back({h.iType, 0, "header size " + std::to_string(h.nSize) + " out of bounds"});
    return false;
  }
  *end = static_cast<uint32_t>(std::min<size_t>(size, h.nBytes));
  if (h.nBytes > size)
    m_report.damaged.push_back(
        {h.iType, 0, "metafile of " + std::to_string(size) + " bytes, its header says " + std::to_string(h.nBytes)});
  m_reference.pixels = {std::max<LONG>(h.szlDevice.cx, 1), std::max<LONG>(h.szlDevice.cy, 1)};
  m_reference.millimetres = {std::max<LONG>(h.szlMillimeters.cx, 1), std::max<LONG>(h.szlMillimeters.cy, 1)};
  m_objects.assign(h.nHandles, std::monostate{});

  int dpi = m_options.dpi;
  if (dpi <= 0 && m_table->getDeviceCaps) dpi = m_table->getDeviceCaps(m_device, LOGPIXELSX);
  if (dpi <= 0) dpi = 96;
  RECT dest = {0, 0, Round((static_cast<double>(h.rclFrame.right) - h.rclFrame.left) * dpi / 2540.0),
               Round((static_cast<double>(h.rclFrame.bottom) - h.rclFrame.top) * dpi / 2540.0)};
  if (m_options.destination) dest = *m_options.destination;
  // The frame's corners, in reference pixels, onto the destination's.
  auto axis = [](double low, double high, double perUnit, LONG to0, LONG to1, double& scale, double& offset) {
    const double from = low * perUnit, to = high * perUnit;
    scale = to != from ? (static_cast<double>(to1) - to0) / (to - from) : 1.0;
    offset = to0 - from * scale;
  };
  axis(h.rclFrame.left, h.rclFrame.right, m_reference.pixels.cx / (m_reference.millimetres.cx * 100.0), dest.left,
       dest.right, m_base.m11, m_base.dx);
  axis(h.rclFrame.top, h.rclFrame.bottom, m_reference.pixels.cy / (m_reference.millimetres.cy * 100.0), dest.top,
       dest.bottom, m_base.m22, m_base.dy);
  return true;
}

ConversionReport Converter::Run(const uint8_t* bytes, size_t size) {
  uint32_t end = 0;
  if (!bytes || !ReadHeader(bytes, size, &end)) {
    m_report.stoppedEarly = true;
    return m_report;
  }
  uint32_t offset = 0;
  bool ended = false;
  while (offset < end && !ended) {
    if (end - offset < sizeof(EMR)) {
      m_report.damaged.push_back({0, offset, "record header past the metafile's end"});
      break;
    }
    EMR emr;
    std::memcpy(&emr, bytes + offset, sizeof emr);
    if (emr.nSize < sizeof(EMR) || emr.nSize % 4 != 0 || emr.nSize > end - offset) {
      m_report.damaged.push_back(
          {emr.iType, offset, "record size " + std::to_string(emr.nSize) + " does not fit the metafile"});
      break;
    }
    ++m_report.recordsRead;
    const Record r = {bytes + offset, emr.nSize, emr.iType};
    if (r.type != EMR_LINETO && r.type != EMR_POLYLINETO && r.type != EMR_POLYLINETO16) FlushRun();
    if (offset == 0) {
      // The header, read already.
    } else if (r.type == EMR_EOF) {
      ended = true;
    } else if (const char* what = Dispatch(r)) {
      m_report.damaged.push_back({r.type, offset, what});
    }
    offset += emr.nSize;
  }
  FlushRun();
  m_report.stoppedEarly = !ended;
  if (!ended && m_report.damaged.empty()) m_report.damaged.push_back({0, offset, "no end-of-file record"});
  return m_report;
}

const char* Converter::Dispatch(const Record& r) {
  ValueRecordLayout v = {};
  PointRecordLayout p = {};
  switch (r.type) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
      return Poly(r);
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
      return PolyPoly(r);
    case EMR_SETWINDOWEXTEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_SETVIEWPORTORGEX:
    case EMR_MOVETOEX:
    case EMR_LINETO:
      if (!r.Read(p)) return "too short for its point";
      if (r.type == EMR_SETWINDOWEXTEX) m_state.mapping.SetWindowExt({p.x, p.y});
      if (r.type == EMR_SETVIEWPORTEXTEX) m_state.mapping.SetViewportExt({p.x, p.y});
      if (r.type == EMR_SETWINDOWORGEX) m_state.mapping.windowOrg = {p.x, p.y};
      if (r.type == EMR_SETVIEWPORTORGEX) m_state.mapping.viewportOrg = {p.x, p.y};
      if (r.type == EMR_MOVETOEX) {
        m_state.position = {static_cast<double>(p.x), static_cast<double>(p.y)};
        m_figureOpen = false;
      }
      if (r.type == EMR_LINETO) LineTo({static_cast<double>(p.x), static_cast<double>(p.y)});
      return nullptr;
    case EMR_SCALEWINDOWEXTEX:
    case EMR_SCALEVIEWPORTEXTEX: {
      ScaleRecordLayout s;
      if (!r.Read(s)) return "too short for its factors";
      if (s.xDenom == 0 || s.yDenom == 0) return nullptr;  // refused, as GDI refuses it
      SIZE& ext = r.type == EMR_SCALEWINDOWEXTEX ? m_state.mapping.windowExt : m_state.mapping.viewportExt;
      const SIZE scaled = {static_cast<LONG>(static_cast<int64_t>(ext.cx) * s.xNum / s.xDenom),
                           static_cast<LONG>(static_cast<int64_t>(ext.cy) * s.yNum / s.yDenom)};
      if (r.type == EMR_SCALEWINDOWEXTEX)
        m_state.mapping.SetWindowExt(scaled);
      else
        m_state.mapping.SetViewportExt(scaled);
      return nullptr;
    }
    case EMR_SETMAPMODE:
    case EMR_SETBKMODE:
    case EMR_SETPOLYFILLMODE:
    case EMR_SETROP2:
    case EMR_SETTEXTALIGN:
    case EMR_SETTEXTCOLOR:
    case EMR_SETARCDIRECTION:
    case EMR_SAVEDC:
    case EMR_RESTOREDC:
    case EMR_SELECTOBJECT:
    case EMR_DELETEOBJECT:
      if (r.type != EMR_SAVEDC && !r.Read(v)) return "too short for its value";
      switch (r.type) {
        case EMR_SETMAPMODE:
          m_state.mapping.SetMode(static_cast<int>(v.value), m_reference);
          break;
        case EMR_SETBKMODE:
          m_state.bkMode = static_cast<int>(v.value);
          break;
        case EMR_SETPOLYFILLMODE:
          if (v.value == ALTERNATE || v.value == WINDING) m_state.fillMode = static_cast<int>(v.value);
          break;
        case EMR_SETROP2:
          if (v.value >= R2_BLACK && v.value <= R2_WHITE) m_state.rop2 = static_cast<int>(v.value);
          break;
        case EMR_SETTEXTALIGN:
          m_state.textAlign = v.value;
          break;
        case EMR_SETTEXTCOLOR:
          m_state.textColor = v.value & 0x00FFFFFF;
          break;
        case EMR_SETARCDIRECTION:
          m_state.clockwise = v.value == AD_CLOCKWISE;
          break;
        case EMR_SAVEDC:
          m_saved.push_back(m_state);
          break;
        case EMR_RESTOREDC: {
          const int level = static_cast<int>(v.value);
          const int depth = static_cast<int>(m_saved.size());
          // Negative: that many levels back; positive: that level itself.
          const int keep = level < 0 ? depth + level : level - 1;
          if (level == 0 || keep < 0 || keep >= depth) break;  // refused: no such level
          m_state = m_saved[keep];
          m_saved.resize(keep);
          break;
        }
        case EMR_SELECTOBJECT:
          return SelectObject(v.value);
        case EMR_DELETEOBJECT:
          if (v.value < m_objects.size() && v.value > 0) m_objects[v.value] = std::monostate{};
          break;
      }
      return nullptr;
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM:
      return Transform(r);
    case EMR_CREATEPEN: {
      CreatePenRecordLayout c;
      if (!r.Read(c)) return "too short for its pen";
      MetafilePen pen;
      pen.style = c.style & PS_STYLE_MASK;
      pen.null = pen.style == PS_NULL;
      pen.cosmetic = c.width.x == 0;
      pen.width = std::abs(static_cast<double>(c.width.x));
      pen.color = c.color & 0x00FFFFFF;
      return CreateObject(c.index, pen);
    }
    case EMR_CREATEBRUSHINDIRECT: {
      CreateBrushRecordLayout c;
      if (!r.Read(c)) return "too short for its brush";
      MetafileBrush brush;
      if (c.style == BS_SOLID) {
        brush = SolidBrush(c.color & 0x00FFFFFF);
      } else if (c.style == BS_HATCHED && c.hatch <= HS_DIAGCROSS) {
        brush.brush = {BS_HATCHED, c.color & 0x00FFFFFF, c.hatch};
      } else {
        if (c.style != BS_NULL) Unconverted(r.type);
        brush.null = true;
      }
      return CreateObject(c.index, brush);
    }
    case EMR_EXTCREATEPEN:
      return ExtCreatePen(r);
    case EMR_EXTCREATEFONTINDIRECTW: {
      CreateFontRecordLayout c;
      if (!r.Read(c)) return "too short for its font";
      c.font.lfFaceName[LF_FACESIZE - 1] = 0;  // a face name without its end is cut at the field's end
      return CreateObject(c.index, c.font);
    }
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: {
      // Pattern brushes fill nothing here: an index still has to be taken.
      ValueRecordLayout c;
      if (!r.Read(c)) return "too short for its brush";
      Unconverted(r.type);
      MetafileBrush none;
      none.null = true;
      return CreateObject(c.value, none);
    }
    case EMR_RECTANGLE:
    case EMR_ELLIPSE:
      return Box(r);
    case EMR_ARC:
    case EMR_ARCTO:
    case EMR_CHORD:
    case EMR_PIE:
      return Curve(r);
    case EMR_ROUNDRECT:
      return RoundRect(r);
    case EMR_BEGINPATH:
      m_inPath = true;
      m_pathReady = false;
      m_figureOpen = false;
      m_path.clear();
      return nullptr;
    case EMR_ENDPATH:
      if (m_inPath) m_pathReady = true;
      m_inPath = false;
      return nullptr;
    case EMR_CLOSEFIGURE:
      if (m_inPath && m_figureOpen && !m_path.empty()) m_path.back().closed = true;
      m_figureOpen = false;
      return nullptr;
    case EMR_ABORTPATH:
      m_inPath = m_pathReady = m_figureOpen = false;
      m_path.clear();
      return nullptr;
    case EMR_FLATTENPATH:
      return nullptr;  // the figures are drawn as they are; flattening shows the same shapes
    case EMR_FILLPATH:
    case EMR_STROKEANDFILLPATH:
    case EMR_STROKEPATH:
      PathEnd(r.type);
      return nullptr;
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXCLUDECLIPRECT:
      return ClipRect(r);
    case EMR_EXTSELECTCLIPRGN:
      return ExtSelectClipRgn(r);
    case EMR_EXTTEXTOUTW:
      return Text(r);
    case EMR_STRETCHDIBITS:
      return StretchDIBits(r);
    // State with nothing to draw here.
    case EMR_SETBKCOLOR:
    case EMR_SETBRUSHORGEX:
    case EMR_SETSTRETCHBLTMODE:
    case EMR_SETMITERLIMIT:
    case EMR_GDICOMMENT:
    case EMR_SETICMMODE:
    case EMR_SETMAPPERFLAGS:
      return nullptr;
    default:
      Unconverted(r.type);
      return nullptr;
  }
}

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
  const double width = pen.cosmetic ? 1.0 : std::clamp(std::floor(pen.width * scale + 0.5), 1.0, 1e5);
  if (width <= 1) {
    // One pixel: the driver makes it with CreatePen from the dash style.
    record.elpPenStyle = dashes == PS_USERSTYLE ? PS_SOLID : dashes;
    return record;
  }
  record.elpWidth = static_cast<DWORD>(width);
  record.elpPenStyle = PS_GEOMETRIC | (pen.style & (PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK));
  if (dashes == PS_USERSTYLE) {
    if (pen.entries.empty()) {
      record.elpPenStyle = (record.elpPenStyle & ~PS_STYLE_MASK) | PS_SOLID;
      return record;
    }
    // The host's flag with a third data byte of 4 or more hands the style
    // entries on to the pen.
    record.elpPenStyle |= kPenHostStyleFlag;
    record.elpPenData = 0x00040000;
    record.elpNumEntries = static_cast<DWORD>(std::min<size_t>(pen.entries.size(), 10));
    for (DWORD i = 0; i < record.elpNumEntries; ++i)
      record.elpStyleEntry[i] = static_cast<DWORD>(std::clamp(std::floor(pen.entries[i] * scale + 0.5), 1.0, 1e5));
  }
  return record;
}

void Converter::PrepareStroke() {
  m_out.UseClip(m_state.clip ? &*m_state.clip : nullptr);
  m_out.UseRop2(m_state.rop2);
  m_out.UsePen(DevicePen());
}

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

void Converter::FlushRun() {
  if (m_run.size() >= 2 && HasPen() && !ClippedAway()) {
    PrepareStroke();
    m_out.Polyline(m_run);
  }
  m_run.clear();
}

DeviceFigure& Converter::PathFigure() {
  if (!m_figureOpen || m_path.empty()) {
    m_path.push_back({Device(m_state.position), {}, false});
    m_figureOpen = true;
  }
  return m_path.back();
}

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
  const uint32_t kind = small ? r.type - EMR_POLYBEZIER16 + EMR_POLYBEZIER : r.type;
  std::vector<DoublePoint> points;
  if (const char* what = Points(r, small, &points)) return what;
  const std::vector<POINT> device = Device(points);
  switch (kind) {
    case EMR_POLYLINETO:
      for (const DoublePoint& p : points) LineTo(p);
      return nullptr;
    case EMR_POLYBEZIERTO: {
      if (points.empty() || points.size() % 3 != 0) return "Bézier point count not a multiple of 3";
      if (m_inPath) {
        PathFigure().segments.push_back({true, device});
      } else {
        DeviceFigure figure = {Device(m_state.position), {{true, device}}, false};
        Emit(figure, false);
      }
      m_state.position = points.back();
      return nullptr;
    }
    case EMR_POLYBEZIER:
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
    if (c < 2) continue;
    const std::vector<POINT> device = Device(points);
    figures.push_back({device.front(), {{false, {device.begin() + 1, device.end()}}}, polygons});
  }
  if (m_inPath) {
    for (DeviceFigure& f : figures) m_path.push_back(std::move(f));
    m_figureOpen = false;
  } else {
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
  return {static_cast<double>(std::min(a.x, b.x)), static_cast<double>(std::min(a.y, b.y)),
          static_cast<double>(std::max(a.x, b.x)), static_cast<double>(std::max(a.y, b.y))};
}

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
  figure.closed = true;
  Emit(figure, true);
  return nullptr;
}

const char* Converter::Curve(const Record& r) {
  ArcRecordLayout a;
  if (!r.Read(a)) return "too short for its box and radials";
  BezierChain chain;
  DoublePoint centre;
  auto make = [&](bool exclude) {
    if (exclude) {
      const CurveBox box = DeviceBox(Device(DoublePoint{double(a.box.left), double(a.box.top)}),
                                     Device(DoublePoint{double(a.box.right), double(a.box.bottom)}));
      const POINT s = Device(DoublePoint{double(a.start.x), double(a.start.y)});
      const POINT e = Device(DoublePoint{double(a.end.x), double(a.end.y)});
      // A page transform that mirrors one axis turns the arc's sense.
      const Affine t = Full();
      const bool mirrored = t.m11 * t.m22 < 0;
      chain = ArcChain(box, {double(s.x), double(s.y)}, {double(e.x), double(e.y)}, m_state.clockwise != mirrored);
      centre = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    } else {
      const CurveBox box = {double(a.box.left), double(a.box.top), double(a.box.right), double(a.box.bottom)};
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
      const double det = t.m11 * t.m22 - t.m12 * t.m21;
      const double x = points.back().x - t.dx, y = points.back().y - t.dy;
      m_state.position = {(x * t.m22 - y * t.m21) / det, (y * t.m11 - x * t.m12) / det};
    }
    return nullptr;
  }
  DeviceFigure f;
  if (r.type == EMR_PIE) {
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

const char* Converter::Transform(const Record& r) {
  TransformRecordLayout t = {};
  const size_t needed = r.type == EMR_SETWORLDTRANSFORM ? 32 : sizeof t;
  if (r.size < needed) return "too short for its transform";
  std::memcpy(&t, r.bytes, needed);
  const Affine x = Affine::From(t.xform);
  const bool usable = std::isfinite(x.m11) && std::isfinite(x.m12) && std::isfinite(x.m21) && std::isfinite(x.m22) &&
                      std::isfinite(x.dx) && std::isfinite(x.dy) && x.Invertible();
  // A transform GDI refuses (one that cannot be undone) leaves the old one.
  if (r.type == EMR_SETWORLDTRANSFORM) {
    if (usable) m_state.world = x;
    m_state.graphicsMode = GM_ADVANCED;
    return nullptr;
  }
  switch (t.mode) {
    case MWT_IDENTITY:
      m_state.world = Affine{};
      break;
    case MWT_LEFTMULTIPLY:
      if (usable) m_state.world = x.Then(m_state.world);
      break;
    case MWT_RIGHTMULTIPLY:
      if (usable) m_state.world = m_state.world.Then(x);
      break;
    case 4:  // MWT_SET
      if (usable) m_state.world = x;
      break;
    default:
      return "unknown transform mode";
  }
  if (t.mode != MWT_IDENTITY) m_state.graphicsMode = GM_ADVANCED;
  return nullptr;
}

const char* Converter::SelectObject(uint32_t index) {
  if (index & 0x80000000u) {
    switch (index & 0x7FFFFFFFu) {
      case WHITE_BRUSH:
        m_state.brush = SolidBrush(RGB(255, 255, 255));
        return nullptr;
      case LTGRAY_BRUSH:
        m_state.brush = SolidBrush(RGB(192, 192, 192));
        return nullptr;
      case GRAY_BRUSH:
        m_state.brush = SolidBrush(RGB(128, 128, 128));
        return nullptr;
      case DKGRAY_BRUSH:
        m_state.brush = SolidBrush(RGB(64, 64, 64));
        return nullptr;
      case BLACK_BRUSH:
        m_state.brush = SolidBrush(0);
        return nullptr;
      case NULL_BRUSH:
        m_state.brush = {true, {BS_NULL, 0, 0}};
        return nullptr;
      case WHITE_PEN:
        m_state.pen = {false, true, PS_SOLID, 0, RGB(255, 255, 255), {}};
        return nullptr;
      case BLACK_PEN:
        m_state.pen = {false, true, PS_SOLID, 0, 0, {}};
        return nullptr;
      case NULL_PEN:
        m_state.pen = {true, true, PS_NULL, 0, 0, {}};
        return nullptr;
      default:
        if ((index & 0x7FFFFFFFu) >= OEM_FIXED_FONT && (index & 0x7FFFFFFFu) <= DEFAULT_GUI_FONT) {
          m_state.font = DefaultFont();
          return nullptr;
        }
        Unconverted(EMR_SELECTOBJECT);
        return nullptr;
    }
  }
  if (index == 0 || index >= m_objects.size()) return "object index outside the object table";
  const MetafileObject& object = m_objects[index];
  if (const auto* pen = std::get_if<MetafilePen>(&object))
    m_state.pen = *pen;
  else if (const auto* brush = std::get_if<MetafileBrush>(&object))
    m_state.brush = *brush;
  else if (const auto* font = std::get_if<LOGFONTW>(&object))
    m_state.font = *font;
  else
    return "no object at that index";
  return nullptr;
}

const char* Converter::CreateObject(uint32_t index, MetafileObject object) {
  if (index == 0 || index >= m_objects.size()) return "object index outside the object table";
  m_objects[index] = std::move(object);
  return nullptr;
}

const char* Converter::ExtCreatePen(const Record& r) {
  ExtCreatePenRecordLayout c;
  if (!r.Read(c)) return "too short for its pen";
  if (!r.Holds(sizeof c, c.numEntries, 4)) return "style entries past the record's end";
  if (c.cbBmi && !r.Holds(c.offBmi, c.cbBmi, 1)) return "pattern past the record's end";
  if (c.cbBits && !r.Holds(c.offBits, c.cbBits, 1)) return "pattern bits past the record's end";
  MetafilePen pen;
  pen.style = c.style;
  pen.null = (c.style & PS_STYLE_MASK) == PS_NULL || c.brushStyle == BS_NULL;
  pen.cosmetic = (c.style & PS_TYPE_MASK) == PS_COSMETIC;
  pen.width = c.width;
  pen.color = c.color & 0x00FFFFFF;
  pen.entries.resize(c.numEntries);
  if (c.numEntries) std::memcpy(pen.entries.data(), r.bytes + sizeof c, c.numEntries * 4u);
  if (c.brushStyle != BS_SOLID && c.brushStyle != BS_NULL) Unconverted(r.type);  // drawn in the brush's colour
  return CreateObject(c.index, pen);
}

void Converter::CombineClip(const ClipArea& area, int mode) {
  CWrenRgn current, other;
  if (m_state.clip) {
    for (const std::vector<POINT>& polygon : *m_state.clip) {
      CWrenRgn piece;
      piece.CreatePolygonRgn(polygon.data(), static_cast<int>(polygon.size()), ALTERNATE);
      current.CombineRgn(&current, &piece, RGN_OR);
    }
  } else {
    current.CreateRectRgn(-kUnclipped, -kUnclipped, kUnclipped, kUnclipped);
  }
  for (const std::vector<POINT>& polygon : area) {
    CWrenRgn piece;
    piece.CreatePolygonRgn(polygon.data(), static_cast<int>(polygon.size()), ALTERNATE);
    other.CombineRgn(&other, &piece, RGN_OR);
  }
  current.CombineRgn(&current, &other, mode);
  ClipArea result;
  for (const QM_ClipRgn* e = current.GetClipRgnRef(); e; e = e->next)
    if (e->count >= 3 && e->points) result.emplace_back(e->points, e->points + e->count);
  m_state.clip = std::move(result);
}

const char* Converter::ClipRect(const Record& r) {
  BoxRecordLayout b;
  if (!r.Read(b)) return "too short for its box";
  const double l = b.box.left, t = b.box.top, rt = b.box.right, bt = b.box.bottom;
  CombineClip({Device(std::vector<DoublePoint>{{l, t}, {rt, t}, {rt, bt}, {l, bt}})},
              r.type == EMR_INTERSECTCLIPRECT ? RGN_AND : RGN_DIFF);
  return nullptr;
}

const char* Converter::ExtSelectClipRgn(const Record& r) {
  ExtSelectClipRgnRecordLayout c;
  if (!r.Read(c)) return "too short for its region";
  if (!r.Holds(sizeof c, c.cbRgnData, 1)) return "region data past the record's end";
  if (c.mode < RGN_AND || c.mode > RGN_COPY) return "unknown region mode";
  if (c.cbRgnData == 0) {
    // No region: RGN_COPY removes the clip; the others need one.
    if (c.mode == RGN_COPY) m_state.clip.reset();
    return nullptr;
  }
  RGNDATAHEADER h;
  if (c.cbRgnData < sizeof h) return "region header past the record's end";
  std::memcpy(&h, r.bytes + sizeof c, sizeof h);
  if (h.nCount > (c.cbRgnData - sizeof h) / sizeof(RECT)) return "region rectangles past the record's end";
  // The region's rectangles are in the reference device's pixels.
  ClipArea area;
  for (uint32_t i = 0; i < h.nCount; ++i) {
    RECT rc;
    std::memcpy(&rc, r.bytes + sizeof c + sizeof h + i * sizeof rc, sizeof rc);
    const double l = rc.left, t = rc.top, rt = rc.right, bt = rc.bottom;
    std::vector<POINT> polygon;
    for (const DoublePoint& p : std::vector<DoublePoint>{{l, t}, {rt, t}, {rt, bt}, {l, bt}})
      polygon.push_back({Round(m_base.X(p.x, p.y)), Round(m_base.Y(p.x, p.y))});
    area.push_back(std::move(polygon));
  }
  if (c.mode == RGN_COPY) {
    m_state.clip = ClipArea{};
    CombineClip(area, RGN_OR);
  } else {
    CombineClip(area, static_cast<int>(c.mode));
  }
  return nullptr;
}

const char* Converter::Text(const Record& r) {
  ExtTextOutRecordLayout t;
  if (!r.Read(t)) return "too short for its text";
  if (!r.Holds(t.offString, t.chars, 2)) return "string past the record's end";
  const bool pairs = (t.options & ETO_PDY) != 0;
  if (t.offDx && !r.Holds(t.offDx, t.chars, pairs ? 8 : 4)) return "advances past the record's end";
  if (t.options & ETO_GLYPH_INDEX) {
    Unconverted(r.type);
    return nullptr;
  }
  std::u16string text(t.chars, u'\0');
  if (t.chars) std::memcpy(text.data(), r.bytes + t.offString, t.chars * 2u);
  if (text.empty() || ClippedAway()) return nullptr;

  const Affine a = Full();
  const double xScale = std::hypot(a.m11, a.m12), yScale = std::hypot(a.m21, a.m22);
  // The font in device pixels, turned with the transform's x axis (an
  // escapement counts counterclockwise on the page).
  LOGFONTW font = m_state.font;
  // Sizes beyond any page are cut to one, so that no glyph is made larger.
  font.lfHeight = std::clamp<LONG>(Round(font.lfHeight * yScale), -kLargestFont, kLargestFont);
  font.lfWidth = std::clamp<LONG>(Round(font.lfWidth * xScale), -kLargestFont, kLargestFont);
  const double turn = -std::atan2(a.m12, a.m11);
  const int64_t tenths = Round(turn * 1800 / std::numbers::pi);
  font.lfEscapement = static_cast<LONG>((font.lfEscapement % 3600 + tenths) % 3600);
  font.lfOrientation = static_cast<LONG>((font.lfOrientation % 3600 + tenths) % 3600);
  const double angle = font.lfEscapement * std::numbers::pi / 1800;

  std::vector<double> spacing;
  double advance = 0;
  if (t.offDx) {
    for (uint32_t i = 0; i < t.chars; ++i) {
      int32_t dx;
      std::memcpy(&dx, r.bytes + t.offDx + i * (pairs ? 8 : 4), sizeof dx);
      // Kept to whole-page sizes: the driver turns each into an int.
      const double step = dx * xScale;
      spacing.push_back(std::isfinite(step) ? std::clamp(step, -kCoordinateLimit, kCoordinateLimit) : 0.0);
      advance += spacing.back();
    }
  }
  // The driver writes from the baseline's left end: the reference point is
  // moved there from where the text alignment puts it.
  double ascent = 0, descent = 0;
  HDC measuring = CreateCompatibleDC(nullptr);
  HFONT handle = CreateFontIndirectW(&font);
  if (measuring && handle) {
    HGDIOBJ kept = ::SelectObject(measuring, handle);
    TEXTMETRICW metrics = {};
    if (GetTextMetricsW(measuring, &metrics)) {
      ascent = metrics.tmAscent;
      descent = metrics.tmDescent;
    }
    if (!t.offDx) {
      SIZE extent = {};
      if (GetTextExtentPoint32W(measuring, reinterpret_cast<LPCWSTR>(text.data()), static_cast<int>(text.size()),
                                &extent))
        advance = extent.cx;
    }
    ::SelectObject(measuring, kept);
  }
  if (handle) DeleteObject(handle);
  if (measuring) DeleteDC(measuring);

  DoublePoint at = {a.X(t.reference.x, t.reference.y), a.Y(t.reference.x, t.reference.y)};
  if (m_state.textAlign & TA_UPDATECP)
    at = {a.X(m_state.position.x, m_state.position.y), a.Y(m_state.position.x, m_state.position.y)};
  const DoublePoint along = {std::cos(angle), -std::sin(angle)}, down = {std::sin(angle), std::cos(angle)};
  double drop = 0;
  if ((m_state.textAlign & TA_BASELINE) == TA_BASELINE)
    drop = 0;
  else if (m_state.textAlign & TA_BOTTOM)
    drop = -descent;
  else
    drop = ascent;
  double back = 0;
  if ((m_state.textAlign & TA_CENTER) == TA_CENTER)
    back = advance / 2;
  else if (m_state.textAlign & TA_RIGHT)
    back = advance;
  at = {at.x + down.x * drop - along.x * back, at.y + down.y * drop - along.y * back};

  m_out.UseClip(m_state.clip ? &*m_state.clip : nullptr);
  m_out.UseRop2(m_state.rop2);
  PenRecord ink = {};
  ink.elpPenStyle = PS_SOLID;
  ink.elpWidth = 1;
  ink.elpColor = m_state.textColor;
  m_out.UsePen(ink);  // the driver draws text in the colour of the pen last set
  m_out.TextOut(font, {Round(at.x), Round(at.y)}, text, t.offDx ? &spacing : nullptr);
  return nullptr;
}

const char* Converter::StretchDIBits(const Record& r) {
  StretchDIBitsRecordLayout s;
  if (!r.Read(s)) return "too short for its bitmap fields";
  if (!r.Holds(s.offBmiSrc, s.cbBmiSrc, 1)) return "bitmap header past the record's end";
  if (!r.Holds(s.offBitsSrc, s.cbBitsSrc, 1)) return "bitmap bits past the record's end";
  if (s.cbBmiSrc == 0 || s.cbBitsSrc == 0) {
    Unconverted(r.type);  // a raster operation without a bitmap
    return nullptr;
  }
  if (s.cbBmiSrc < sizeof(BITMAPINFOHEADER)) return "bitmap header too short";
  // Header, colours and bits copied to aligned memory of their own.
  std::vector<uint32_t> info((s.cbBmiSrc + 3) / 4 + 256 + 3, 0);
  std::memcpy(info.data(), r.bytes + s.offBmiSrc, s.cbBmiSrc);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
  if (header->biSize < sizeof(BITMAPINFOHEADER) || header->biSize > s.cbBmiSrc)
    return "bitmap header size out of bounds";
  const uint64_t colours = static_cast<uint64_t>(QM_GetDIBColorCount(header)) * 4;
  if (header->biSize + colours > s.cbBmiSrc) return "colour table past the bitmap header's bytes";
  const DWORD pixels = QM_GetDIBPixelSize(header);
  if (pixels == 0 || (header->biCompression != BI_RGB && header->biCompression != BI_BITFIELDS)) {
    Unconverted(r.type);
    return nullptr;
  }
  if (pixels > s.cbBitsSrc) return "bitmap bits shorter than the bitmap";
  std::vector<uint32_t> bits((pixels + 3) / 4, 0);
  std::memcpy(bits.data(), r.bytes + s.offBitsSrc, pixels);
  const Affine a = Full();
  if (a.m12 != 0 || a.m21 != 0) {
    Unconverted(r.type);  // a turned bitmap: the device takes upright ones only
    return nullptr;
  }
  if (ClippedAway()) return nullptr;
  const POINT p0 = Device(DoublePoint{double(s.xDest), double(s.yDest)});
  const POINT p1 = Device(DoublePoint{double(s.xDest) + s.cxDest, double(s.yDest) + s.cyDest});
  m_out.UseClip(m_state.clip ? &*m_state.clip : nullptr);
  m_out.StretchDIBits({p0.x, p0.y, p1.x, p1.y}, {s.xSrc, s.ySrc, s.xSrc + s.cxSrc, s.ySrc + s.cySrc}, bits.data(),
                      reinterpret_cast<const BITMAPINFO*>(info.data()), s.usage, s.rop);
  return nullptr;
}

void Converter::PathEnd(uint32_t type) {
  if (m_inPath) {
    // GDI refuses to fill or stroke a path still open.
    return;
  }
  if (!m_pathReady) return;
  if (type != EMR_STROKEPATH) FillFigures(m_path);
  if (type != EMR_FILLPATH) StrokeFigures(m_path);
  m_path.clear();
  m_pathReady = false;
}

}  // namespace

ConversionReport ConvertMetafile(const uint8_t* bytes, size_t size, DeviceFunctionTable* table, PlotDevice* device,
                                 const ConversionOptions& options) {
  Converter converter(table, device, options);
  return converter.Run(bytes, size);
}

ConversionReport PlotMetafileDocument(const uint8_t* bytes, size_t size, DeviceFunctionTable* table, PlotDevice* device,
                                      const DOCINFOW& document, const ConversionOptions& options) {
  if (table->startDoc) table->startDoc(device, &document);
  if (table->startPage) table->startPage(device);
  ConversionReport report = ConvertMetafile(bytes, size, table, device, options);
  if (table->endPage) table->endPage(device);
  if (table->endDoc) table->endDoc(device);
  return report;
}

}  // namespace metafile_input
