// The rows of the filled ellipse GDI paints in a box of whole pixels, for a
// one-pixel pen or none. The curve runs through the centres of the box's
// pixels: in coordinates doubled about the box's centre (so that they are
// whole), its half axes are A = width - 1 and B = height - 1, and
// F(X, Y) = B^2 X^2 + A^2 Y^2 - A^2 B^2 is zero on it. Every row Y takes
// the X that makes |F(X, Y)| least (the inner one on a tie), every column X
// the Y that makes |F(X, Y)| least (the outer one on a tie); a row's
// extent is the largest X it takes either way. Boxes one pixel wide or high
// are filled whole.
#pragma once

#include <stdint.h>

namespace gdi {

// The sides, in pixels, up to which EllipseRowExtent is exact; beyond them
// it works in long double and may be a pixel off.
inline constexpr int64_t kExactEllipseSide = 32768;

// The doubled half extent of row `row` (0 is the top) of the filled
// ellipse in a box `width` x `height` pixels (both >= 1, row < height): the
// row covers the pixels x (0 is the left) with |2x - (width - 1)| <= the
// answer. The answer has the parity of width - 1 and lies in
// [0, width - 1] (every row holds a pixel); -1 answers a size or row out
// of range.
int64_t EllipseRowExtent(int64_t width, int64_t height, int64_t row);

}  // namespace gdi
