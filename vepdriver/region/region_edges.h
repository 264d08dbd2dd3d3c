// The non-horizontal edges of a region, each stored running downwards
// (y0 < y1) with the direction it had in its ring.
#pragma once

#include <cstdint>
#include <vector>

#include "region/region_paths.h"

namespace region {

struct RegionEdge {
  int64_t x0, y0, x1, y1;
  int winding;  // +1 when the ring ran from (x0, y0) to (x1, y1), else -1
};

std::vector<RegionEdge> EdgesOf(const RegionPaths& region);

// The smallest integer x with (x, y) on or right of the edge's line, and
// the largest with (x, y) on or left of it; y0 <= y <= y1. Exact.
int64_t CeilXAt(const RegionEdge& e, int64_t y);
int64_t FloorXAt(const RegionEdge& e, int64_t y);

// The edge's x at y as a long double (y0 <= y <= y1).
long double XAt(const RegionEdge& e, long double y);

}  // namespace region
