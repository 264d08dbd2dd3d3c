// Cuts from holes to the outer ring, found by testing the nearest vertices
// for visibility with exact orientation tests.
#include "region/hole_bridge.h"

#include <algorithm>
#include <cstdint>

#include "region/exact_orientation.h"

namespace region {

namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;

int Orient(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
  return Orientation(a.X, a.Y, b.X, b.Y, c.X, c.Y);
}

int CrossSign(const IntPoint& u0, const IntPoint& u1, const IntPoint& w0, const IntPoint& w1) {
  // (u1 - u0) x (w1 - w0)
  return SignOfDifference(u1.X - u0.X, w1.Y - w0.Y, u1.Y - u0.Y, w1.X - w0.X);
}

// p lies strictly inside the segment (a, b), given that a, b, p are collinear.
bool StrictlyBetween(const IntPoint& a, const IntPoint& b, const IntPoint& p) {
  if (p == a || p == b) return false;
  if (a.X != b.X) return (p.X > std::min(a.X, b.X)) && (p.X < std::max(a.X, b.X));
  return (p.Y > std::min(a.Y, b.Y)) && (p.Y < std::max(a.Y, b.Y));
}

// The cut m-v meets the edge p-q anywhere but at a shared end.
bool CutMeetsEdge(const IntPoint& m, const IntPoint& v, const IntPoint& p, const IntPoint& q) {
  const int o1 = Orient(m, v, p), o2 = Orient(m, v, q);
  const int o3 = Orient(p, q, m), o4 = Orient(p, q, v);
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  if (o1 == 0 && StrictlyBetween(m, v, p)) return true;
  if (o2 == 0 && StrictlyBetween(m, v, q)) return true;
  if (o3 == 0 && StrictlyBetween(p, q, m)) return true;
  if (o4 == 0 && StrictlyBetween(p, q, v)) return true;
  return false;
}

bool CutMeetsRing(const IntPoint& m, const IntPoint& v, const Path& ring) {
  const size_t n = ring.size();
  for (size_t j = 0; j < n; ++j)
    if (CutMeetsEdge(m, v, ring[j], ring[(j + 1) % n])) return true;
  return false;
}

// The direction from v towards t points strictly into the inside angle at
// v of a ring that runs a -> v -> b with the inside on its left.
bool IntoCorner(const IntPoint& a, const IntPoint& v, const IntPoint& b, const IntPoint& t) {
  const int turn = CrossSign(v, b, v, a);
  if (turn > 0) return CrossSign(v, b, v, t) > 0 && CrossSign(v, t, v, a) > 0;
  if (turn < 0) return !(CrossSign(v, a, v, t) >= 0 && CrossSign(v, t, v, b) >= 0);
  const bool straight = (b.X - v.X) * 1.0L * (a.X - v.X) + (b.Y - v.Y) * 1.0L * (a.Y - v.Y) < 0;
  return straight && CrossSign(v, b, v, t) > 0;
}

size_t RightmostVertex(const Path& ring) {
  size_t best = 0;
  for (size_t i = 1; i < ring.size(); ++i)
    if (ring[i].X > ring[best].X || (ring[i].X == ring[best].X && ring[i].Y > ring[best].Y)) best = i;
  return best;
}

// Tries to splice the hole into the ring through a cut from hole vertex
// mi; false when no vertex of the ring can be reached.
bool SpliceHole(Path& ring, const Path& hole, size_t mi, const std::vector<Path>& pending, size_t k,
                std::vector<size_t>& order) {
  const size_t hn = hole.size();
  const IntPoint m = hole[mi];
  const IntPoint& mPrev = hole[(mi + hn - 1) % hn];
  const IntPoint& mNext = hole[(mi + 1) % hn];
  const size_t n = ring.size();
  order.resize(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  auto distance = [&](size_t i) {
    const long double dx = static_cast<long double>(ring[i].X - m.X), dy = static_cast<long double>(ring[i].Y - m.Y);
    return dx * dx + dy * dy;
  };
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return distance(a) < distance(b); });
  size_t chosen = n;
  for (size_t i : order) {
    const IntPoint& v = ring[i];
    const IntPoint& a = ring[(i + n - 1) % n];
    const IntPoint& b = ring[(i + 1) % n];
    if (v == m) {
      // The hole touches the ring at this vertex: a cut of no length.
      if (IntoCorner(a, v, b, mNext) && IntoCorner(a, v, b, mPrev)) {
        chosen = i;
        break;
      }
      continue;
    }
    if (!IntoCorner(a, v, b, m) || !IntoCorner(mPrev, m, mNext, v)) continue;
    bool blocked = CutMeetsRing(m, v, ring);
    for (size_t j = k; j < pending.size() && !blocked; ++j) blocked = CutMeetsRing(m, v, pending[j]);
    if (!blocked) {
      chosen = i;
      break;
    }
  }
  if (chosen == n) return false;
  Path joined;
  joined.reserve(n + hn + 2);
  joined.insert(joined.end(), ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(chosen) + 1);
  const bool touching = ring[chosen] == m;
  for (size_t s = touching ? 1 : 0; s <= hn; ++s) joined.push_back(hole[(mi + s) % hn]);
  if (touching) joined.pop_back();
  joined.push_back(ring[chosen]);
  joined.insert(joined.end(), ring.begin() + static_cast<std::ptrdiff_t>(chosen) + 1, ring.end());
  ring.swap(joined);
  return true;
}

// A hole vertex lying in the middle of a side of the ring becomes a vertex
// of the ring too, so that the touch can be joined by a cut of no length.
void AddTouchingVertices(Path& ring, const Path& hole) {
  for (const IntPoint& h : hole) {
    const size_t n = ring.size();
    for (size_t j = 0; j < n; ++j) {
      const IntPoint& p = ring[j];
      const IntPoint& q = ring[(j + 1) % n];
      if (Orient(p, q, h) == 0 && StrictlyBetween(p, q, h)) {
        ring.insert(ring.begin() + static_cast<std::ptrdiff_t>(j) + 1, h);
        break;
      }
    }
  }
}

}  // namespace

bool JoinHoles(const Path& outer, const std::vector<const Path*>& holes, Path& out) {
  out = outer;
  if (!ClipperLib::Orientation(out)) std::reverse(out.begin(), out.end());
  std::vector<Path> pending;
  pending.reserve(holes.size());
  for (const Path* h : holes) {
    if (h->size() < 3) continue;
    pending.push_back(*h);
    if (ClipperLib::Orientation(pending.back())) std::reverse(pending.back().begin(), pending.back().end());
  }
  // Rightmost holes first: their cuts are found among the outer ring's
  // vertices, and the later ones may end on holes already joined.
  std::vector<std::pair<ClipperLib::cInt, size_t>> rightmost;
  for (size_t k = 0; k < pending.size(); ++k) rightmost.emplace_back(-pending[k][RightmostVertex(pending[k])].X, k);
  std::sort(rightmost.begin(), rightmost.end());
  std::vector<Path> sorted;
  sorted.reserve(pending.size());
  for (const auto& r : rightmost) sorted.push_back(std::move(pending[r.second]));
  pending.swap(sorted);

  std::vector<size_t> order, starts;
  for (size_t k = 0; k < pending.size(); ++k) {
    const Path& hole = pending[k];
    // The rightmost vertex first (a cut from it is always found when
    // nothing touches); the others when the hole touches something.
    const size_t mi = RightmostVertex(hole);
    if (SpliceHole(out, hole, mi, pending, k, order)) continue;
    AddTouchingVertices(out, hole);
    starts.resize(hole.size());
    for (size_t i = 0; i < hole.size(); ++i) starts[i] = i;
    std::sort(starts.begin(), starts.end(), [&](size_t a, size_t b) { return hole[a].X > hole[b].X; });
    bool joined = false;
    for (size_t start : starts)
      if ((joined = SpliceHole(out, hole, start, pending, k, order))) break;
    if (!joined) return false;
  }
  return true;
}

}  // namespace region
