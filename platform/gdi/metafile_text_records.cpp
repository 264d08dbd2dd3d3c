// The text records: EMR_EXTTEXTOUTW and EMR_EXTTEXTOUTA (one string),
// EMR_POLYTEXTOUTW and EMR_POLYTEXTOUTA (each string in turn) and
// EMR_SMALLTEXTOUT, all played through ExtTextOutW.
//
// Each string is checked against the record before it is read: its units
// (two bytes each, one in the A forms and with kSmallChars) and its
// advances (four bytes each, eight with ETO_PDY) must lie inside the
// record, and a string longer than the text layer takes is refused. The
// A forms' bytes are read as Windows-1252 whatever the selected font's
// character set (gdi/code_page_1252.h).
//
// A string is drawn in the graphics mode its record names, the DC's mode
// put back afterwards; exScale and eyScale are not needed, the DC's own
// mapping placing the text. With ETO_PDY the advances come in x and y
// pairs: the x advances are used when every y advance is 0, and the string
// is passed over otherwise, as the text layer steps along the baseline
// only. Strings of glyph indices (ETO_GLYPH_INDEX) are passed over: the
// text layer draws characters, not a face's glyph numbers.
//
// EMR_SETTEXTJUSTIFICATION and EMR_SETMAPPERFLAGS are not played (the
// player has no route for them): the GDI has neither SetTextJustification
// nor SetMapperFlags.
#include <vector>

#include "gdi/code_page_1252.h"
#include "gdi/device_context.h"
#include "gdi/emf_records.h"
#include "gdi/metafile_player.h"
#include "gdi/text_layout.h"

namespace gdi {
namespace {

// Sets the DC's graphics mode for one string, then puts it back.
class GraphicsModeOverride {
 public:
  GraphicsModeOverride(HDC dc, int mode) : m_dc(LookupDC(dc)) {
    if (!m_dc) return;
    m_saved = m_dc->state.graphicsMode;
    m_dc->state.graphicsMode = mode;
  }
  ~GraphicsModeOverride() {
    if (m_dc) m_dc->state.graphicsMode = m_saved;
  }
  GraphicsModeOverride(const GraphicsModeOverride&) = delete;
  GraphicsModeOverride& operator=(const GraphicsModeOverride&) = delete;

 private:
  DeviceContext* m_dc;
  int m_saved = GM_COMPATIBLE;
};

enum class Units { Wide, Ansi, Small };

// The string's `count` units at `offset`, as UTF-16.
bool ReadUnits(const RecordView& record, uint64_t offset, uint64_t count, Units units, std::vector<char16_t>& out) {
  if (units == Units::Wide) return record.ReadArray(offset, count, out);
  std::vector<uint8_t> bytes;
  if (!record.ReadArray(offset, count, bytes)) return false;
  out.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i)
    out[i] = units == Units::Ansi ? FromCodePage1252(bytes[i]) : static_cast<char16_t>(bytes[i]);
  return true;
}

// The string's advances: none for an offset of 0.
bool ReadAdvances(const RecordView& record, const emf::EmrText& text, std::vector<INT>& out) {
  out.clear();
  if (text.offDx == 0 || text.nChars == 0) return true;
  if (!(text.options & ETO_PDY)) return record.ReadArray(text.offDx, text.nChars, out);
  std::vector<INT> pairs;
  if (!record.ReadArray(text.offDx, uint64_t{text.nChars} * 2, pairs)) return false;
  out.resize(text.nChars);
  for (size_t i = 0; i < out.size(); ++i) {
    if (pairs[2 * i + 1] != 0) return false;
    out[i] = pairs[2 * i];
  }
  return true;
}

bool DrawString(HDC dc, DWORD graphicsMode, LONG x, LONG y, UINT options, const RECT* rect,
                const std::vector<char16_t>& units, const std::vector<INT>* dx) {
  if (graphicsMode != GM_COMPATIBLE && graphicsMode != GM_ADVANCED) return false;
  if (options & ETO_GLYPH_INDEX) return false;
  GraphicsModeOverride mode(dc, static_cast<int>(graphicsMode));
  const UINT passed = options & ~(ETO_PDY | ETO_NO_RECT | emf::kSmallChars);
  return ExtTextOutW(dc, x, y, passed, rect, units.data(), static_cast<UINT>(units.size()),
                     dx && !dx->empty() ? dx->data() : nullptr);
}

bool PlayEmrText(HDC dc, const RecordView& record, DWORD graphicsMode, const emf::EmrText& text, Units units) {
  if (text.nChars > kMaxTextUnits) return false;
  std::vector<char16_t> string;
  std::vector<INT> dx;
  if (text.nChars > 0 && !ReadUnits(record, text.offString, text.nChars, units, string)) return false;
  if (!ReadAdvances(record, text, dx)) return false;
  const RECT rect = {text.rect.left, text.rect.top, text.rect.right, text.rect.bottom};
  return DrawString(dc, graphicsMode, text.reference.x, text.reference.y, text.options, &rect, string, &dx);
}

bool ExtTextOut(HDC dc, const RecordView& record, Units units) {
  emf::ExtTextOutRecord r;
  if (!record.Read(0, r)) return false;
  return PlayEmrText(dc, record, r.graphicsMode, r.text, units);
}

// Every string is drawn that can be; false when any was passed over.
bool PolyTextOut(HDC dc, const RecordView& record, Units units) {
  emf::PolyTextOutRecord r;
  if (!record.Read(0, r)) return false;
  if (!record.Holds(sizeof r, r.strings, sizeof(emf::EmrText))) return false;
  bool all = true;
  for (uint64_t i = 0; i < r.strings; ++i) {
    emf::EmrText text;
    record.Read(sizeof r + i * sizeof text, text);
    if (!PlayEmrText(dc, record, r.graphicsMode, text, units)) all = false;
  }
  return all;
}

bool SmallTextOut(HDC dc, const RecordView& record) {
  emf::SmallTextOutRecord r;
  if (!record.Read(0, r)) return false;
  if (r.chars > kMaxTextUnits) return false;
  uint64_t at = sizeof r;
  RECTL box = {0, 0, 0, 0};
  const bool hasRect = !(r.options & ETO_NO_RECT);
  if (hasRect) {
    if (!record.Read(at, box)) return false;
    at += sizeof box;
  }
  std::vector<char16_t> string;
  if (!ReadUnits(record, at, r.chars, r.options & emf::kSmallChars ? Units::Small : Units::Wide, string)) return false;
  const RECT rect = {box.left, box.top, box.right, box.bottom};
  return DrawString(dc, r.graphicsMode, r.x, r.y, r.options, hasRect ? &rect : nullptr, string, nullptr);
}

}  // namespace

bool PlayTextRecord(MetafilePlayer& player, const RecordView& record) {
  HDC dc = player.Dc();
  switch (record.Type()) {
    case EMR_EXTTEXTOUTW:
      return ExtTextOut(dc, record, Units::Wide);
    case EMR_EXTTEXTOUTA:
      return ExtTextOut(dc, record, Units::Ansi);
    case EMR_POLYTEXTOUTW:
      return PolyTextOut(dc, record, Units::Wide);
    case EMR_POLYTEXTOUTA:
      return PolyTextOut(dc, record, Units::Ansi);
    case EMR_SMALLTEXTOUT:
      return SmallTextOut(dc, record);
    default:
      return false;
  }
}

}  // namespace gdi
