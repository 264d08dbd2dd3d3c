// The converter of metafile records into device function calls, shared by
// the files that hold its record handlers: the walk and dispatch
// (metafile_converter.cpp), figures (figure_records.cpp), objects and
// transforms (object_records.cpp), clipping (clip_records.cpp), text and
// bitmaps (text_and_bitmap_records.cpp). Internal to the metafile input.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <variant>
#include <vector>

#include "host/metafile_input/conversion_report.h"
#include "host/metafile_input/device_figure.h"
#include "host/metafile_input/device_output.h"
#include "host/metafile_input/metafile_converter.h"
#include "host/metafile_input/metafile_dc_state.h"
#include "pen_record.h"

namespace metafile_input::conversion {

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

inline LONG Round(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<LONG>(std::floor(std::clamp(v, -kCoordinateLimit, kCoordinateLimit) + 0.5));
}

inline LOGFONTW DefaultFont() {
  LOGFONTW font = {};
  font.lfHeight = -13;
  font.lfWeight = FW_NORMAL;
  return font;
}

inline MetafileBrush SolidBrush(COLORREF color) { return {false, {BS_SOLID, color, 0}}; }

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

}  // namespace metafile_input::conversion
