// Cutting a segment at the region's edges and keeping the inside parts.
//
// The segment is cut at every point where it meets an edge, with the
// meeting itself decided by exact orientation tests. A part between two
// cuts meets no edge between its ends, except edges it runs along, so
// the winding number just beside its midpoint tells which side the region
// lies on: a ray to the right counts the other edges, and the edges the
// part runs along (which pass through the midpoint itself) add their
// directions on one side only. A part with the region on either side is
// kept; along an edge that is the boundary, but where two rings' sides lie
// on each other the opposite way round (the region on neither side, as an
// exclusive or of polygons sharing a side leaves them) it is not.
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
  m_edges.clear();
  m_buckets.clear();
  m_top = 0;
  m_bottom = -1;
  bool any = false;
  for (const ClipperLib::Path& ring : region) {
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
      const ClipperLib::IntPoint& a = ring[i];
      const ClipperLib::IntPoint& b = ring[(i + 1) % n];
      if (a == b) continue;
      m_edges.push_back({a.X, a.Y, b.X, b.Y});
      if (!any) {
        m_top = m_bottom = a.Y;
        m_left = m_right = a.X;
        any = true;
      }
      m_top = std::min({m_top, a.Y, b.Y});
      m_bottom = std::max({m_bottom, a.Y, b.Y});
      m_left = std::min({m_left, a.X, b.X});
      m_right = std::max({m_right, a.X, b.X});
    }
  }
  if (!any) return;
  const size_t count = std::clamp<size_t>(m_edges.size() / 4, 1, 4096);
  m_bucketHeight = (m_bottom - m_top) / static_cast<int64_t>(count) + 1;
  m_buckets.assign(static_cast<size_t>((m_bottom - m_top) / m_bucketHeight + 1), {});
  for (uint32_t i = 0; i < m_edges.size(); ++i) {
    const Edge& e = m_edges[i];
    const size_t first = BucketOf(std::min(e.ay, e.by)), last = BucketOf(std::max(e.ay, e.by));
    for (size_t k = first; k <= last; ++k) m_buckets[k].push_back(i);
  }
  m_stamps.assign(m_edges.size(), 0);
  m_stamp = 0;
}

size_t LineClipRegion::BucketOf(int64_t y) const {
  const int64_t k = (std::clamp(y, m_top, m_bottom) - m_top) / m_bucketHeight;
  return static_cast<size_t>(k);
}

int LineClipRegion::WindingBeside(long double x, long double y, int ySide, const std::vector<uint32_t>& skip) const {
  if (m_edges.empty() || y < m_top || y > m_bottom || x > m_right) return 0;
  const int64_t row = static_cast<int64_t>(std::floor(y));
  int winding = 0;
  for (uint32_t i : m_buckets[BucketOf(row)]) {
    const Edge& e = m_edges[i];
    if (e.ay == e.by) continue;
    // Whether the edge crosses the height just beside y, ends included on
    // its lower side only.
    const int64_t low = std::min(e.ay, e.by), high = std::max(e.ay, e.by);
    bool crosses;
    if (ySide > 0)
      crosses = low <= y && y < high;
    else if (ySide < 0)
      crosses = low < y && y <= high;
    else
      crosses = (e.ay <= y) != (e.by <= y);
    if (!crosses || std::find(skip.begin(), skip.end(), i) != skip.end()) continue;
    const long double ex =
        e.ax + (y - e.ay) * static_cast<long double>(e.bx - e.ax) / static_cast<long double>(e.by - e.ay);
    if (ex > x) winding += e.by > e.ay ? 1 : -1;
  }
  return winding;
}

void LineClipRegion::InsideRanges(int64_t px, int64_t py, int64_t qx, int64_t qy, std::vector<long double>& inside) {
  inside.clear();
  if (m_edges.empty()) return;
  const int64_t minY = std::min(py, qy), maxY = std::max(py, qy);
  const int64_t minX = std::min(px, qx), maxX = std::max(px, qx);
  if (maxY < m_top || minY > m_bottom || maxX < m_left || minX > m_right) return;

  if (++m_stamp == 0) {
    std::fill(m_stamps.begin(), m_stamps.end(), 0);
    m_stamp = 1;
  }
  m_candidates.clear();
  for (size_t k = BucketOf(minY), last = BucketOf(maxY); k <= last; ++k)
    for (uint32_t i : m_buckets[k]) {
      if (m_stamps[i] == m_stamp) continue;
      m_stamps[i] = m_stamp;
      const Edge& e = m_edges[i];
      if (std::max(e.ay, e.by) < minY || std::min(e.ay, e.by) > maxY) continue;
      if (std::max(e.ax, e.bx) < minX || std::min(e.ax, e.bx) > maxX) continue;
      m_candidates.push_back(i);
    }

  const long double dx = static_cast<long double>(qx - px), dy = static_cast<long double>(qy - py);
  const long double dd = dx * dx + dy * dy;
  m_cuts.clear();
  m_overlaps.clear();
  for (uint32_t i : m_candidates) {
    const Edge& e = m_edges[i];
    const int o1 = Orientation(px, py, qx, qy, e.ax, e.ay), o2 = Orientation(px, py, qx, qy, e.bx, e.by);
    if (o1 == 0 && o2 == 0) {
      const long double ta = ((e.ax - px) * dx + (e.ay - py) * dy) / dd;
      const long double tb = ((e.bx - px) * dx + (e.by - py) * dy) / dd;
      const long double lo = std::max(0.0L, std::min(ta, tb)), hi = std::min(1.0L, std::max(ta, tb));
      if (hi < lo) continue;
      m_cuts.push_back(lo);
      m_cuts.push_back(hi);
      if (hi > lo) m_overlaps.push_back({lo, hi, i});
      continue;
    }
    if (o1 * o2 > 0) continue;
    const int o3 = Orientation(e.ax, e.ay, e.bx, e.by, px, py), o4 = Orientation(e.ax, e.ay, e.bx, e.by, qx, qy);
    if (o3 * o4 > 0) continue;
    const long double ex = static_cast<long double>(e.bx - e.ax), ey = static_cast<long double>(e.by - e.ay);
    const long double den = dx * ey - dy * ex;
    if (den == 0) continue;
    const long double t = ((e.ax - px) * ey - (e.ay - py) * ex) / den;
    m_cuts.push_back(std::clamp(t, 0.0L, 1.0L));
  }
  m_cuts.push_back(0);
  m_cuts.push_back(1);
  std::sort(m_cuts.begin(), m_cuts.end());
  size_t kept = 0;
  for (long double t : m_cuts)
    if (kept == 0 || t - m_cuts[kept - 1] > kSameCut) m_cuts[kept++] = t;
  m_cuts.resize(kept);
  m_cuts.back() = 1;

  for (size_t k = 0; k + 1 < m_cuts.size(); ++k) {
    const long double t0 = m_cuts[k], t1 = m_cuts[k + 1];
    m_along.clear();
    int alongWinding = 0;  // what the edges along the part add just left of it
    for (const Overlap& o : m_overlaps)
      if (o.lo <= t0 + kSameCut && t1 <= o.hi + kSameCut) {
        m_along.push_back(o.edge);
        const Edge& e = m_edges[o.edge];
        alongWinding += e.by > e.ay ? 1 : -1;
      }
    const long double tm = (t0 + t1) / 2;
    const long double mx = px + tm * dx, my = py + tm * dy;
    bool in;
    if (m_along.empty())
      in = WindingBeside(mx, my, 0, m_along) != 0;
    else if (py != qy) {  // just right of it, and just left, where the edges along it count too
      const int right = WindingBeside(mx, my, 0, m_along);
      in = right != 0 || right + alongWinding != 0;
    } else {  // along horizontal edges: just below it and just above it
      in = WindingBeside(mx, static_cast<long double>(py), 1, m_along) != 0 ||
           WindingBeside(mx, static_cast<long double>(py), -1, m_along) != 0;
    }
    if (!in) continue;
    if (!inside.empty() && inside.back() == t0)
      inside.back() = t1;
    else {
      inside.push_back(t0);
      inside.push_back(t1);
    }
  }
}

}  // namespace region
