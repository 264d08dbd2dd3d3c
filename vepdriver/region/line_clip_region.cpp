// Cutting a segment at the region's edges and keeping the inside parts.
//
// The segment is cut at every point where it meets an edge, with the
// meeting itself decided by exact orientation tests; a part that runs
// along an edge is boundary and counts as inside. Every other part meets
// no edge between its ends, so its midpoint tells whether it is inside
// (even-odd count of the edges crossed by a ray to the right).
#include "region/line_clip_region.h"

#include <algorithm>
#include <cmath>

#include "region/exact_orientation.h"

namespace region {

namespace {

// Cut parameters closer than this (in units of the segment's length) are
// one point: they come from the same vertex reached through two edges.
constexpr long double kSameCut = 1e-12L;

}  // namespace

void LineClipRegion::Build(const RegionPaths& region) {
  edges_.clear();
  buckets_.clear();
  top_ = 0;
  bottom_ = -1;
  bool any = false;
  for (const ClipperLib::Path& ring : region) {
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
      const ClipperLib::IntPoint& a = ring[i];
      const ClipperLib::IntPoint& b = ring[(i + 1) % n];
      if (a == b) continue;
      edges_.push_back({a.X, a.Y, b.X, b.Y});
      if (!any) {
        top_ = bottom_ = a.Y;
        left_ = right_ = a.X;
        any = true;
      }
      top_ = std::min({top_, a.Y, b.Y});
      bottom_ = std::max({bottom_, a.Y, b.Y});
      left_ = std::min({left_, a.X, b.X});
      right_ = std::max({right_, a.X, b.X});
    }
  }
  if (!any) return;
  const size_t count = std::clamp<size_t>(edges_.size() / 4, 1, 4096);
  bucketHeight_ = (bottom_ - top_) / static_cast<int64_t>(count) + 1;
  buckets_.assign(static_cast<size_t>((bottom_ - top_) / bucketHeight_ + 1), {});
  for (uint32_t i = 0; i < edges_.size(); ++i) {
    const Edge& e = edges_[i];
    const size_t first = BucketOf(std::min(e.ay, e.by)), last = BucketOf(std::max(e.ay, e.by));
    for (size_t k = first; k <= last; ++k) buckets_[k].push_back(i);
  }
  stamps_.assign(edges_.size(), 0);
  stamp_ = 0;
}

size_t LineClipRegion::BucketOf(int64_t y) const {
  const int64_t k = (std::clamp(y, top_, bottom_) - top_) / bucketHeight_;
  return static_cast<size_t>(k);
}

bool LineClipRegion::Inside(long double x, long double y) const {
  if (edges_.empty() || y < top_ || y > bottom_ || x < left_ || x > right_) return false;
  const int64_t row = static_cast<int64_t>(std::floor(y));
  bool inside = false;
  for (uint32_t i : buckets_[BucketOf(row)]) {
    const Edge& e = edges_[i];
    if ((e.ay <= y) == (e.by <= y)) continue;
    const long double ex = e.ax + (y - e.ay) * static_cast<long double>(e.bx - e.ax) / static_cast<long double>(e.by - e.ay);
    if (ex > x) inside = !inside;
  }
  return inside;
}

void LineClipRegion::InsideRanges(int64_t px, int64_t py, int64_t qx, int64_t qy, std::vector<long double>& inside) {
  inside.clear();
  if (edges_.empty()) return;
  const int64_t minY = std::min(py, qy), maxY = std::max(py, qy);
  const int64_t minX = std::min(px, qx), maxX = std::max(px, qx);
  if (maxY < top_ || minY > bottom_ || maxX < left_ || minX > right_) return;

  if (++stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0);
    stamp_ = 1;
  }
  candidates_.clear();
  for (size_t k = BucketOf(minY), last = BucketOf(maxY); k <= last; ++k)
    for (uint32_t i : buckets_[k]) {
      if (stamps_[i] == stamp_) continue;
      stamps_[i] = stamp_;
      const Edge& e = edges_[i];
      if (std::max(e.ay, e.by) < minY || std::min(e.ay, e.by) > maxY) continue;
      if (std::max(e.ax, e.bx) < minX || std::min(e.ax, e.bx) > maxX) continue;
      candidates_.push_back(i);
    }

  const long double dx = static_cast<long double>(qx - px), dy = static_cast<long double>(qy - py);
  const long double dd = dx * dx + dy * dy;
  cuts_.clear();
  overlaps_.clear();
  for (uint32_t i : candidates_) {
    const Edge& e = edges_[i];
    const int o1 = Orientation(px, py, qx, qy, e.ax, e.ay), o2 = Orientation(px, py, qx, qy, e.bx, e.by);
    if (o1 == 0 && o2 == 0) {
      const long double ta = ((e.ax - px) * dx + (e.ay - py) * dy) / dd;
      const long double tb = ((e.bx - px) * dx + (e.by - py) * dy) / dd;
      const long double lo = std::max(0.0L, std::min(ta, tb)), hi = std::min(1.0L, std::max(ta, tb));
      if (hi < lo) continue;
      cuts_.push_back(lo);
      cuts_.push_back(hi);
      if (hi > lo) {
        overlaps_.push_back(lo);
        overlaps_.push_back(hi);
      }
      continue;
    }
    if (o1 * o2 > 0) continue;
    const int o3 = Orientation(e.ax, e.ay, e.bx, e.by, px, py), o4 = Orientation(e.ax, e.ay, e.bx, e.by, qx, qy);
    if (o3 * o4 > 0) continue;
    const long double ex = static_cast<long double>(e.bx - e.ax), ey = static_cast<long double>(e.by - e.ay);
    const long double den = dx * ey - dy * ex;
    if (den == 0) continue;
    const long double t = ((e.ax - px) * ey - (e.ay - py) * ex) / den;
    cuts_.push_back(std::clamp(t, 0.0L, 1.0L));
  }
  cuts_.push_back(0);
  cuts_.push_back(1);
  std::sort(cuts_.begin(), cuts_.end());
  size_t kept = 0;
  for (long double t : cuts_)
    if (kept == 0 || t - cuts_[kept - 1] > kSameCut) cuts_[kept++] = t;
  cuts_.resize(kept);
  cuts_.back() = 1;

  for (size_t k = 0; k + 1 < cuts_.size(); ++k) {
    const long double t0 = cuts_[k], t1 = cuts_[k + 1];
    bool in = false;
    for (size_t o = 0; o < overlaps_.size() && !in; o += 2)
      in = overlaps_[o] <= t0 + kSameCut && t1 <= overlaps_[o + 1] + kSameCut;
    if (!in) {
      const long double tm = (t0 + t1) / 2;
      in = Inside(px + tm * dx, py + tm * dy);
    }
    if (!in) continue;
    if (!inside.empty() && inside.back() == t0) inside.back() = t1;
    else {
      inside.push_back(t0);
      inside.push_back(t1);
    }
  }
}

}  // namespace region
