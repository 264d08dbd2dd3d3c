// Region edges and exact rounding of their x at a given height.
#include "region/region_edges.h"

#include <cmath>

#include "region/exact_orientation.h"

namespace region {

std::vector<RegionEdge> EdgesOf(const RegionPaths& region) {
  std::vector<RegionEdge> edges;
  for (const ClipperLib::Path& ring : region) {
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
      const ClipperLib::IntPoint& a = ring[i];
      const ClipperLib::IntPoint& b = ring[(i + 1) % n];
      if (a.Y == b.Y) continue;
      if (a.Y < b.Y)
        edges.push_back({a.X, a.Y, b.X, b.Y, 1});
      else
        edges.push_back({b.X, b.Y, a.X, a.Y, -1});
    }
  }
  return edges;
}

long double XAt(const RegionEdge& e, long double y) {
  if (y <= e.y0) return static_cast<long double>(e.x0);
  if (y >= e.y1) return static_cast<long double>(e.x1);
  return e.x0 + (y - e.y0) * static_cast<long double>(e.x1 - e.x0) / static_cast<long double>(e.y1 - e.y0);
}

namespace {

// Positive when (x, y) lies left of the downward edge's line (smaller x),
// zero on it, negative right of it.
int SideOf(const RegionEdge& e, int64_t x, int64_t y) {
  // (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0): decreasing in x.
  return SignOfDifference(e.x1 - e.x0, y - e.y0, e.y1 - e.y0, x - e.x0);
}

}  // namespace

int64_t CeilXAt(const RegionEdge& e, int64_t y) {
  int64_t x = static_cast<int64_t>(std::ceil(XAt(e, static_cast<long double>(y))));
  while (SideOf(e, x, y) > 0) ++x;
  while (SideOf(e, x - 1, y) <= 0) --x;
  return x;
}

int64_t FloorXAt(const RegionEdge& e, int64_t y) {
  int64_t x = static_cast<int64_t>(std::floor(XAt(e, static_cast<long double>(y))));
  while (SideOf(e, x, y) < 0) --x;
  while (SideOf(e, x + 1, y) >= 0) ++x;
  return x;
}

}  // namespace region
