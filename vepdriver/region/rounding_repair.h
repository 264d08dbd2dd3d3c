// Bringing a fine-grid Clipper result back to integer points soundly.
//
// The result is rounded (RoundRings). Where that would make rings cross,
// the moved points near the faults are snapped instead (SnapRound), which
// bends the edges near them through their integer points; the snapped
// neighbourhood grows while faults remain. Should that not settle them
// all, the nesting trees at fault (an outer ring with everything inside
// it, a region of its own apart from every other tree) are snapped whole
// and united again on the same grid, which needs no new points, and at
// last everything is.
#pragma once

#include <clipper.hpp>

#include "region/fine_grid.h"

namespace region {

// out: the integer rings of the normalised fine result, which is used up.
// Clipper's exceptions pass through.
void SettleOnIntegers(ClipperLib::Paths& fine, const FineGrid& grid, ClipperLib::Paths& out);

}  // namespace region
