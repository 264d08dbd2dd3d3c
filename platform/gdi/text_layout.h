// Placing a run of text on the device: where each glyph's origin falls
// (from the reference point, the DC's text alignment, the font's advances
// or the caller's lpDx, and the extra character spacing), the run's cell
// (the box OPAQUE mode paints behind it) and where TA_UPDATECP leaves the
// current position.
//
// Alignment is along the baseline and across it, rotated with the text:
// TA_LEFT, TA_CENTER and TA_RIGHT put the reference point at the start, the
// middle or the end of the run's advance; TA_TOP, TA_BASELINE and TA_BOTTOM
// at the cell's top, the baseline or the cell's bottom. The cell runs along
// the whole advance and from ascent above the baseline to descent below.
//
// The run's length (alignment, cell, current position) is the measured
// one, as GetTextExtentPoint32W answers it, and the cell's ascent and
// descent are tmAscent and tmDescent, each taken back to whole pixels. Upright text without lpDx or
// extra spacing places each glyph after the one before by its hinted
// advance, which may fall a pixel short of or past the measured one. Text
// the world transform turns steps by whole device pixels per glyph.
#pragma once

#include <string>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/realized_font.h"

namespace gdi {

// Runs longer than this many UTF-16 units are refused: their layout would
// not fit the address space.
inline constexpr UINT kMaxTextUnits = 1u << 24;

struct PlacedGlyph {
  char32_t character;
  double x, y;  // the glyph's origin on the baseline, device pixels
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  Vector2 start;                // the baseline's start, device pixels
  Vector2 advance;              // from the start to the end of the run, device pixels
  Vector2 cell[4];              // the cell's corners: top start, top end, bottom end, bottom start
  POINT nextPosition = {0, 0};  // the current position after the call (logical)
  bool movesPosition = false;   // TA_UPDATECP
};

// Lays out `chars` (the code points of the `units` UTF-16 units the caller
// passed, as kernel::Utf16ToCodePoints decodes them) drawn at logical (x, y)
// (or the current position, under TA_UPDATECP). `dx`, when not null, holds
// one logical advance per UTF-16 unit; a surrogate pair advances by the sum
// of its two. False when the reference point leaves the device range.
bool LayOutText(const DeviceContext& dc, RealizedFont& font, int x, int y, const char16_t* units, size_t unitCount,
                const std::u32string& chars, const INT* dx, TextLayout& out);

}  // namespace gdi
