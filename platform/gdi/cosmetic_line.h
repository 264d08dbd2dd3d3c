// Cosmetic lines: one device pixel wide, from the first point up to but not
// including the last, so the segments of a polyline meet without painting
// their shared pixel twice. A style pattern (dash and gap lengths in
// pixels) runs on from one segment to the next; gap pixels are painted by
// the gap painter (the background colour in OPAQUE mode) or left alone.
#pragma once

#include <stdint.h>

#include <vector>

#include "gdi/painter.h"

namespace gdi {

class CosmeticLine {
 public:
  // `pattern` alternates dash and gap lengths, dash first; empty for a
  // solid line. `gap` may be null.
  CosmeticLine(Painter& ink, Painter* gap, const std::vector<uint32_t>& pattern);

  void Segment(const POINT& from, const POINT& to);
  // Paints the pixel the figure has reached, `at`, as its style has it
  // there, without moving on: the last point that a thin geometric line
  // keeps.
  void LastPixel(const POINT& at);

 private:
  bool InDash(uint64_t position) const;
  // Paints the segment straight into a 32-bit surface when both painters
  // allow it (see Painter::Surface32); false, painting nothing, otherwise.
  bool DirectSegment(const POINT& from, const POINT& to);
  // A solid segment with both ends on an unclipped surface, stepped in 32
  // bits; false, painting nothing, when the segment is not such a one.
  bool ShortSolidSegment(const Bitmap& surface, const POINT& from, const POINT& to);
  void Plot(int64_t x, int64_t y, uint64_t position);

  Painter& m_ink;
  Painter* m_gap;
  std::vector<uint64_t> m_ends;  // cumulative pattern ends
  uint64_t m_period = 0;
  uint64_t m_position = 0;  // pixels drawn so far along the figure
};

// The pixel patterns of the cosmetic line styles: PS_DASH, PS_DOT,
// PS_DASHDOT, PS_DASHDOTDOT and PS_ALTERNATE; empty for solid styles.
std::vector<uint32_t> CosmeticPattern(int lineStyle);

}  // namespace gdi
