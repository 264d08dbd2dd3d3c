// Bringing the rings of a Clipper result on the fine grid back to integer
// points.
//
// Points that were integer points come back exactly. The others (where
// edges crossed) are rounded to the nearest integer point, which moves
// their edges by up to half a unit in each direction: a corner may then
// poke through another edge, or two rings meet across each other, and
// rings that did not overlap would overlap. The rounded rings are
// therefore checked, exactly, wherever something moved: no moved edge may
// cross or touch another edge anywhere but at a shared end or along a side
// that has the region on one side only, rings that meet at a point must
// not pass through each other there, and each ring
// keeps the orientation it had. Where a ring folds back on itself the fold
// (which has no area) is taken out. Rings
// that round to nothing (no area) are dropped, and so are rings that
// rounding turns inside out (slivers narrower than a unit, made of
// crossing points) when no other ring lies inside them.
#pragma once

#include <vector>

#include <clipper.hpp>

#include "region/fine_grid.h"

namespace region {

// Rounds a normalised fine-grid result to integer points, snapping the
// edges near the hot cells (SnapRound) and rounding the other points
// plainly (out: the integer rings with the repeated points, the folds and
// the rings without area gone). Rings from firstMoved on were snapped and
// united: they are sound among themselves but are checked against the
// others as if all their points had moved. The rings that fail the check
// are listed in `faulty`, as indices into fine, in increasing order (none
// when the integer rings are sound), and `seeds` receives the moved points
// near the faults, whose cells to make hot in another try. With hot cells,
// the plainly rounded parts are taken as checked by an earlier call
// without them: the check then looks at the bent edges only (every fault
// of plain rounding has a moved end, whose cell is hot, so its edge is
// bent).
void RoundRings(const ClipperLib::Paths& fine, const FineGrid& grid, const std::vector<ClipperLib::IntPoint>& hot,
                size_t firstMoved, ClipperLib::Paths& out, std::vector<size_t>& faulty,
                std::vector<ClipperLib::IntPoint>& seeds);

// 1 when p lies inside the ring (non-zero winding), 0 on its outline, -1
// outside. Exact.
int LocatePoint(const ClipperLib::Path& ring, const ClipperLib::IntPoint& p);

}  // namespace region
