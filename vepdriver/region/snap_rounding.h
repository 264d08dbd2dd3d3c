// Snap rounding of a fine-grid result, for the places where plainly
// rounding its points would make rings cross (RoundRings found faults).
//
// The cell of an integer point is the half-open unit square around it. It
// starts with some hot cells (those of the points to be snapped); every
// edge that passes through a hot cell (other than the cell of one of its
// own ends that need no rounding, which holds that end) is bent through
// that cell's integer point, in the order in which it meets the cells, and
// once an edge is bent every cell it passes through that holds a vertex
// turns hot too (which may bend further edges), until nothing changes.
// Edges that pass no hot cell just have their ends rounded. Bent edges
// then cross no other edge: they can only come to lie along each other or
// fold back on themselves.
#pragma once

#include <vector>

#include <clipper.hpp>

#include "region/fine_grid.h"

namespace region {

// The fine rings snapped to integer points: out has one ring for each
// ring of fine (repeated points dropped, possibly too few left for a
// ring), and moved tells for each of its points whether it lies on a bent
// edge (the others are the fine ring's points, rounded).
void SnapRound(const ClipperLib::Paths& fine, const FineGrid& grid, std::vector<ClipperLib::IntPoint> hot,
               ClipperLib::Paths& out, std::vector<std::vector<char>>& moved);

}  // namespace region
