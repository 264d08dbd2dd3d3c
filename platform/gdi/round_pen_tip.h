// The round tip of a wide pen on device pixels: the dot GDI paints for a
// round cap or join, and for a figure of one point.
//
// The rule. A tip `width` pixels across, centred on pixel (0, 0), covers
// the box of pixels -(width / 2) <= x, y < width - width / 2 (so an odd width
// centres on the pixel and the extra pixel of an even width lies left and
// up), and inside it the pixels that a midpoint walk of the circle through
// the centres of the box's outermost pixels takes: the circle of radius
// (width - 1) / 2 about the box's centre is walked from its top, a column at
// a time while it is flatter than 45 degrees (a column keeps the row whose
// lower half-way point is still inside, a point exactly on the circle
// counting as outside) and then a row at a time (a row widens by a column
// while the half-way point beside it lies strictly inside). So a 3-pixel
// tip is a plus of 5 pixels, a 5-pixel one has rows 3, 5, 5, 5, 3 and a
// 9-pixel one rows 3, 7, 7, 9, 9, 9, 7, 7, 3; widths 1 and 2 fill their box.
#pragma once

#include <stdint.h>

#include <vector>

namespace gdi {

// A run of the tip on row dy: x0 <= x < x1, relative to the centre pixel.
struct TipRow {
  int32_t dy;
  int32_t x0;
  int32_t x1;
};

// The rows of the tip `width` pixels across, top to bottom; empty for a
// width below 1. Widths above kMaxRoundTipWidth are taken as that width.
inline constexpr int kMaxRoundTipWidth = 1 << 16;
std::vector<TipRow> RoundPenTip(int width);

}  // namespace gdi
