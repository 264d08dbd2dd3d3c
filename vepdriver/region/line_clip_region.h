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
  // its boundary included.
  void InsideRanges(int64_t px, int64_t py, int64_t qx, int64_t qy, std::vector<long double>& inside);

 private:
  struct Edge {
    int64_t ax, ay, bx, by;
  };
  bool Inside(long double x, long double y) const;
  size_t BucketOf(int64_t y) const;

  std::vector<Edge> m_edges;
  std::vector<std::vector<uint32_t>> m_buckets;  // edges whose height range meets each bucket
  int64_t m_top = 0, m_bottom = -1, m_left = 0, m_right = -1;
  int64_t m_bucketHeight = 1;
  std::vector<uint32_t> m_stamps;
  uint32_t m_stamp = 0;
  std::vector<uint32_t> m_candidates;
  std::vector<long double> m_cuts;
  std::vector<long double> m_overlaps;  // pairs
};

}  // namespace region
