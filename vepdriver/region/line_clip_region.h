// A region prepared for cutting lines: its edges, indexed by height.
#pragma once

#include <cstdint>
#include <vector>

#include "region/region_paths.h"

namespace region {

class LineClipRegion {
 public:
  // Prepares a normalised region.
  void Build(const RegionPaths& region);

  // Appends to `inside` the parameter ranges [t0, t1] of the segment
  // p -> q (0 <= t0 < t1 <= 1, in order, merged) that lie in the region,
  // its boundary included: a part running along edges is kept when the
  // region lies on at least one side of it (sides of two rings lying on
  // each other the opposite way round, with the region on neither side,
  // are not boundary).
  void InsideRanges(int64_t px, int64_t py, int64_t qx, int64_t qy, std::vector<long double>& inside);

 private:
  struct Edge {
    int64_t ax, ay, bx, by;
  };
  // Winding number of the region around a point a little beside (x, y):
  // ySide 0 just right of it, +1 just below it and -1 just above it (y
  // must then be an integer), leaving out the edges listed in skip.
  int WindingBeside(long double x, long double y, int ySide, const std::vector<uint32_t>& skip) const;
  size_t BucketOf(int64_t y) const;

  std::vector<Edge> m_edges;
  std::vector<std::vector<uint32_t>> m_buckets;  // edges whose height range meets each bucket
  int64_t m_top = 0, m_bottom = -1, m_left = 0, m_right = -1;
  int64_t m_bucketHeight = 1;
  std::vector<uint32_t> m_stamps;
  uint32_t m_stamp = 0;
  std::vector<uint32_t> m_candidates;
  std::vector<long double> m_cuts;
  struct Overlap {
    long double lo, hi;  // the part of the segment the edge lies along
    uint32_t edge;
  };
  std::vector<Overlap> m_overlaps;
  std::vector<uint32_t> m_along;
};

}  // namespace region
