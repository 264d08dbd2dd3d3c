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

int Orient(const IntPoint& a, const IntPoint& b, const IntPoint& c) { return Orientation(a.X, a.Y, b.X, b.Y, c.X, c.Y); }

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
  std::sort(pending.begin(), pending.end(), [](const Path& a, const Path& b) {
    return a[RightmostVertex(a)].X > b[RightmostVertex(b)].X;
  });
  std::vector<size_t> order;
  for (size_t k = 0; k < pending.size(); ++k) {
    const Path& hole = pending[k];
    const size_t hn = hole.size();
    const size_t mi = RightmostVertex(hole);
    const IntPoint m = hole[mi];
    const IntPoint& mPrev = hole[(mi + hn - 1) % hn];
    const IntPoint& mNext = hole[(mi + 1) % hn];
    const size_t n = out.size();
    order.resize(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    auto distance = [&](size_t i) {
      const long double dx = static_cast<long double>(out[i].X - m.X), dy = static_cast<long double>(out[i].Y - m.Y);
      return dx * dx + dy * dy;
    };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return distance(a) < distance(b); });
    size_t chosen = n;
    for (size_t i : order) {
      const IntPoint& v = out[i];
      const IntPoint& a = out[(i + n - 1) % n];
      const IntPoint& b = out[(i + 1) % n];
      if (v == m) {
        // The hole touches the ring at this vertex: a cut of no length.
        if (IntoCorner(a, v, b, mNext) && IntoCorner(a, v, b, mPrev)) {
          chosen = i;
          break;
        }
        continue;
      }
      if (!IntoCorner(a, v, b, m) || !IntoCorner(mPrev, m, mNext, v)) continue;
      bool blocked = CutMeetsRing(m, v, out);
      for (size_t j = k; j < pending.size() && !blocked; ++j) blocked = CutMeetsRing(m, v, pending[j]);
      if (!blocked) {
        chosen = i;
        break;
      }
    }
    if (chosen == n) return false;
    Path joined;
    joined.reserve(n + hn + 2);
    joined.insert(joined.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(chosen) + 1);
    const bool touching = out[chosen] == m;
    for (size_t s = touching ? 1 : 0; s <= hn; ++s) joined.push_back(hole[(mi + s) % hn]);
    if (touching) joined.pop_back();
    joined.push_back(out[chosen]);
    joined.insert(joined.end(), out.begin() + static_cast<std::ptrdiff_t>(chosen) + 1, out.end());
    out.swap(joined);
  }
  return true;
}

}  // namespace region
