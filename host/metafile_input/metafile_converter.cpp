/*
 * Walks the records of an enhanced metafile in order and replays them on a device. ConvertMetafile
 * makes a Converter for one run; Run has ReadHeader check the header, size the object table and
 * set m_base, which maps the metafile's frame onto the destination, and then gives each later
 * record up to the end record to Dispatch. Dispatch updates the drawing state itself for simple
 * records and passes the others to their handlers. Faults are gathered in the report, and the walk
 * goes on past a damaged record unless its size cannot be followed. PlotMetafileDocument wraps the
 * same run in document and page calls.
 */
#include "host/metafile_input/metafile_converter.h"

#include <string>

#include "host/metafile_input/metafile_conversion.h"
#include "host/metafile_input/metafile_record_layouts.h"

namespace metafile_input {

namespace conversion {

// Composes the transform once for the whole list; the single-point overload composes it anew on
// each call.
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
  // Only the first 88 bytes are copied, whatever the header's own size, so the structure's later
  // fields keep the zeros set above.
  std::memcpy(&h, bytes, kMinimumHeader);
  if (h.iType != EMR_HEADER || h.dSignature != ENHMETA_SIGNATURE) {
    m_report.damaged.push_back({h.iType, 0, "not a metafile header"});
    return false;
  }
  // Run steps over the header by this same size, so it has to pass the tests that the other
  // records meet there.
  if (h.nSize < kMinimumHeader || h.nSize % 4 != 0 || h.nSize > size) {
    m_report.damaged.push_back({h.iType, 0, "header size " + std::to_string(h.nSize) + " out of bounds"});
    return false;
  }
  *end = static_cast<uint32_t>(std::min<size_t>(size, h.nBytes));
  // A cut-off metafile is reported but still converted as far as its bytes go. In the opposite
  // case, bytes beyond the stated length are ignored.
  if (h.nBytes > size)
    m_report.damaged.push_back(
        {h.iType, 0, "metafile of " + std::to_string(size) + " bytes, its header says " + std::to_string(h.nBytes)});
  // At least 1 each, because the millimetres are divisors below and a zero pixel count would
  // collapse the frame to a point.
  m_reference.pixels = {std::max<LONG>(h.szlDevice.cx, 1), std::max<LONG>(h.szlDevice.cy, 1)};
  m_reference.millimetres = {std::max<LONG>(h.szlMillimeters.cx, 1), std::max<LONG>(h.szlMillimeters.cy, 1)};
  // All slots start empty. Slot 0 exists but stands for the metafile itself, which is why deleting
  // index 0 is ignored.
  m_objects.assign(h.nHandles, std::monostate{});

  // The caller's resolution comes first, then the device's own, then 96 if neither gives a
  // positive number.
  int dpi = m_options.dpi;
  if (dpi <= 0 && m_table->getDeviceCaps) dpi = m_table->getDeviceCaps(m_device, LOGPIXELSX);
  if (dpi <= 0) dpi = 96;
  // The frame is in hundredths of a millimetre, 2540 to the inch: a width of 21000 at 600 dpi is
  // 4960.6 and becomes 4961 pixels. Subtracting as doubles avoids integer overflow with extreme
  // frames.
  RECT dest = {0, 0, Round((static_cast<double>(h.rclFrame.right) - h.rclFrame.left) * dpi / 2540.0),
               Round((static_cast<double>(h.rclFrame.bottom) - h.rclFrame.top) * dpi / 2540.0)};
  if (m_options.destination) dest = *m_options.destination;
  // The frame's corners, in reference pixels, onto the destination's.
  auto axis = [](double low, double high, double perUnit, LONG to0, LONG to1, double& scale, double& offset) {
    // A frame from 0 to 2540 on a reference device of 1920 pixels and 508 mm spans 96 reference
    // pixels; onto a destination of 0 to 600 that gives scale 6.25 and offset 0. An empty frame
    // has no span to divide by and keeps scale 1.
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
    // The loop keeps offset below end here, so the unsigned subtraction cannot wrap.
    if (end - offset < sizeof(EMR)) {
      m_report.damaged.push_back({0, offset, "record header past the metafile's end"});
      break;
    }
    EMR emr;
    std::memcpy(&emr, bytes + offset, sizeof emr);
    // A size under 8 could stall the walk, as 0 would read the same record for ever. Once a size
    // is wrong the next record cannot be found, so the walk stops here and does not skip ahead.
    if (emr.nSize < sizeof(EMR) || emr.nSize % 4 != 0 || emr.nSize > end - offset) {
      m_report.damaged.push_back(
          {emr.iType, offset, "record size " + std::to_string(emr.nSize) + " does not fit the metafile"});
      break;
    }
    ++m_report.recordsRead;
    const Record r = {bytes + offset, emr.nSize, emr.iType};
    // Only line-to records may extend the waiting run. Others can change the pen, clip, transform
    // or position, or draw something that must come after the lines. Inside a path the run is
    // empty and this does nothing.
    if (r.type != EMR_LINETO && r.type != EMR_POLYLINETO && r.type != EMR_POLYLINETO16) FlushRun();
    if (offset == 0) {
      // The header, read already.
    } else if (r.type == EMR_EOF) {
      ended = true;
    } else if (const char* what = Dispatch(r)) {
      // The size was valid even though the contents were not, so the walk continues with the next
      // record.
      m_report.damaged.push_back({r.type, offset, what});
    }
    offset += emr.nSize;
  }
  // Lines still waiting when the walk breaks off on a bad record are drawn too.
  FlushRun();
  m_report.stoppedEarly = !ended;
  // Added only when nothing else has been listed as damaged.
  if (!ended && m_report.damaged.empty()) m_report.damaged.push_back({0, offset, "no end-of-file record"});
  return m_report;
}

const char* Converter::Dispatch(const Record& r) {
  // Zeroed and shared by the cases below; a case that uses one fills it from the record first.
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
        // The figure so far stays in the path unclosed, and the next line starts another one at
        // the new position.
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
      // Multiplied in 64 bits before dividing, since 100000 * 50000 already exceeds a LONG. The
      // division drops the fraction: 5 * 1 / 2 gives 2.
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
      // EMR_SAVEDC carries no value, so it must not be refused for being short.
      if (r.type != EMR_SAVEDC && !r.Read(v)) return "too short for its value";
      switch (r.type) {
        case EMR_SETMAPMODE:
          m_state.mapping.SetMode(static_cast<int>(v.value), m_reference);
          break;
        case EMR_SETBKMODE:
          m_state.bkMode = static_cast<int>(v.value);
          break;
        case EMR_SETPOLYFILLMODE:
          // A value outside the two modes is ignored and the previous mode stays, as with the
          // range test for the mix mode below.
          if (v.value == ALTERNATE || v.value == WINDING) m_state.fillMode = static_cast<int>(v.value);
          break;
        case EMR_SETROP2:
          if (v.value >= R2_BLACK && v.value <= R2_WHITE) m_state.rop2 = static_cast<int>(v.value);
          break;
        case EMR_SETTEXTALIGN:
          m_state.textAlign = v.value;
          break;
        case EMR_SETTEXTCOLOR:
          // Keeps the three colour bytes and drops the top one, which can hold flags in a
          // COLORREF.
          m_state.textColor = v.value & 0x00FFFFFF;
          break;
        case EMR_SETARCDIRECTION:
          m_state.clockwise = v.value == AD_CLOCKWISE;
          break;
        case EMR_SAVEDC:
          // Saves a copy of the whole drawing state. The path and the object table are kept
          // outside it, so a later restore does not bring them back.
          m_saved.push_back(m_state);
          break;
        case EMR_RESTOREDC: {
          const int level = static_cast<int>(v.value);
          const int depth = static_cast<int>(m_saved.size());
          // Negative: that many levels back; positive: that level itself.
          const int keep = level < 0 ? depth + level : level - 1;
          // keep is an index into m_saved. With three saved states, level -1 gives 2, the latest,
          // and level 1 gives 0, the oldest; -4 and 4 fall outside and change nothing.
          if (level == 0 || keep < 0 || keep >= depth) break;  // refused: no such level
          m_state = m_saved[keep];
          // Drops the restored level together with those saved after it, so the same level cannot
          // be restored twice.
          m_saved.resize(keep);
          break;
        }
        case EMR_SELECTOBJECT:
          return SelectObject(v.value);
        case EMR_DELETEOBJECT:
          // Drawing takes pen and brush from m_state and not from this table, so emptying a slot
          // leaves the current drawing state alone.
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
      // Width 0 means one pixel at any scale, which DevicePen honours through this flag. The width
      // is made positive as a double, where even the lowest LONG has a positive counterpart.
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
        // A style that cannot be converted is counted and becomes a null brush. It is still
        // created, so that the index is filled when a later record selects it.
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
      // Only an open path becomes ready; a stray end record leaves an already finished path as it
      // was.
      if (m_inPath) m_pathReady = true;
      m_inPath = false;
      return nullptr;
    case EMR_CLOSEFIGURE:
      // Closes only a figure still being extended by line-to records. Figures added whole, such as
      // a polyline, have cleared m_figureOpen and are not touched.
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
      // Counted by type and answered with null, so an unknown record appears as unconverted and
      // not as damaged.
      Unconverted(r.type);
      return nullptr;
  }
}

}  // namespace conversion

ConversionReport ConvertMetafile(const uint8_t* bytes, size_t size, DeviceFunctionTable* table, PlotDevice* device,
                                 const ConversionOptions& options) {
  // A new converter for each call, so no state, objects or open path carry over from one metafile
  // to the next.
  conversion::Converter converter(table, device, options);
  return converter.Run(bytes, size);
}

ConversionReport PlotMetafileDocument(const uint8_t* bytes, size_t size, DeviceFunctionTable* table, PlotDevice* device,
                                      const DOCINFOW& document, const ConversionOptions& options) {
  if (table->startDoc) table->startDoc(device, &document);
  if (table->startPage) table->startPage(device);
  ConversionReport report = ConvertMetafile(bytes, size, table, device, options);
  // The page and document are ended whatever the report says, so a damaged metafile does not leave
  // them open. Each callback may be absent from the table and is then skipped.
  if (table->endPage) table->endPage(device);
  if (table->endDoc) table->endDoc(device);
  return report;
}

}  // namespace metafile_input
