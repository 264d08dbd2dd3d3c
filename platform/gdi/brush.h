// Brushes: solid, hatched and pattern brushes. A pattern brush keeps its
// own copy of the bitmap it was made from.
#pragma once

#include <stdint.h>

#include <vector>

#include "gdi/handle_table.h"

namespace gdi {

class Brush : public GdiObject {
 public:
  Brush() : GdiObject(ObjectKind::Brush) {}

  LOGBRUSH log = {BS_SOLID, 0, 0};
  bool isDcBrush = false;  // the stock DC_BRUSH: its colour is the DC's

  // BS_PATTERN: the pattern's pixels, rows top to bottom. A monochrome
  // pattern keeps its bits (1 or 0), painted at drawing time in the DC's
  // background (1) and text (0) colours; a colour one keeps 0x00RRGGBB.
  int patternWidth = 0;
  int patternHeight = 0;
  bool patternMono = false;
  std::vector<uint32_t> pattern;
};

// The largest pattern a pattern brush takes, in pixels (2048 x 2048): a
// drawing works on its own copy of the pattern, several bytes a pixel.
inline constexpr int64_t kMaxPatternPixels = int64_t{1} << 22;

// A new pattern brush of the bitmap's pixels (1-bit ones kept as bits, to
// be painted in the DC's colours), naming `handle` as its bitmap (null for
// one made from a DIB). Null, with ERROR_NOT_ENOUGH_MEMORY, past
// kMaxPatternPixels or when memory runs out.
class Bitmap;
HBRUSH MakePatternBrush(const Bitmap& bitmap, HBITMAP handle);

// The 8x8 bits of a hatch style, one byte per row, top row first, the
// leftmost pixel in the high bit. Null for a style outside HS_HORIZONTAL to
// HS_DIAGCROSS.
const uint8_t* HatchRows(ULONG_PTR hatchStyle);

}  // namespace gdi
