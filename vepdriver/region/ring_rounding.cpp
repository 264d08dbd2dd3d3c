// Rounding fine-grid rings to integer points, checked exactly where they
// moved.
#include "region/ring_rounding.h"

#include <algorithm>
#include <array>
#include <vector>

#include "region/exact_orientation.h"
#include "region/snap_rounding.h"
#include "region/vertex_grid.h"

namespace region {

namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

int Orient(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
  return Orientation(a.X, a.Y, b.X, b.Y, c.X, c.Y);
}

// Sign of the ring's area, exactly.
int AreaSign(const Path& ring) {
  ExactSum sum;
  const IntPoint& o = ring[0];
  for (size_t i = 1; i + 1 < ring.size(); ++i) {
    sum.Add(ring[i].X - o.X, ring[i + 1].Y - o.Y);
    sum.Subtract(ring[i + 1].X - o.X, ring[i].Y - o.Y);
  }
  return sum.Sign();
}

}  // namespace

int LocatePoint(const Path& ring, const IntPoint& p) {
  int winding = 0;
  const size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    const IntPoint& a = ring[i];
    const IntPoint& b = ring[(i + 1) % n];
    const int side = Orient(a, b, p);
    if (side == 0 && std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
        p.Y <= std::max(a.Y, b.Y))
      return 0;
    if (a.Y <= p.Y && b.Y > p.Y && side > 0) ++winding;
    if (b.Y <= p.Y && a.Y > p.Y && side < 0) --winding;
  }
  return winding != 0 ? 1 : -1;
}

namespace {

// A ring turned inside out by rounding is thinner than a unit; it may be
// rounded away like one that lost its area, unless another ring lies
// inside it. Rings do not cross, so a ring whose box fits in this one's
// is inside it when its first vertex off the outline is.
bool HoldsNoOtherRing(const Paths& fine, size_t r) {
  auto boxOf = [](const Path& ring) {
    int64_t left = ring[0].X, right = left, top = ring[0].Y, bottom = top;
    for (const IntPoint& p : ring) {
      left = std::min(left, p.X);
      right = std::max(right, p.X);
      top = std::min(top, p.Y);
      bottom = std::max(bottom, p.Y);
    }
    return std::array<int64_t, 4>{left, top, right, bottom};
  };
  const auto box = boxOf(fine[r]);
  for (size_t o = 0; o < fine.size(); ++o) {
    if (o == r) continue;
    const auto inner = boxOf(fine[o]);
    if (inner[0] < box[0] || inner[1] < box[1] || inner[2] > box[2] || inner[3] > box[3]) continue;
    for (const IntPoint& p : fine[o]) {
      const int where = LocatePoint(fine[r], p);
      if (where > 0) return false;
      if (where < 0) break;
    }
  }
  return true;
}

struct Vec {
  int64_t x, y;
};
Vec Minus(const IntPoint& a, const IntPoint& b) { return {a.X - b.X, a.Y - b.Y}; }
int Cross(const Vec& u, const Vec& v) { return SignOfDifference(u.x, v.y, u.y, v.x); }
int Dot(const Vec& u, const Vec& v) { return SignOfDifference(u.x, v.x, -u.y, v.y); }
bool SameDirection(const Vec& u, const Vec& v) { return Cross(u, v) == 0 && Dot(u, v) > 0; }

// d lies strictly inside the angle swept from u round to w in the sense
// of positive orientation (u and w not of the same direction).
bool InSector(const Vec& u, const Vec& w, const Vec& d) {
  const int uw = Cross(u, w);
  if (uw > 0) return Cross(u, d) > 0 && Cross(d, w) > 0;
  if (uw < 0) return !(Cross(w, d) >= 0 && Cross(d, u) >= 0);
  return Cross(u, d) > 0;  // u and w opposite: a half-plane
}

struct Edge {
  uint32_t ring, index;  // the edge from vertex index to the next one
  IntPoint a, b;
  bool moved, snapped;
};

enum class Contact { None, SharedEnd, Bad };

// How two edges that are not neighbours in one ring meet.
Contact Meet(const Edge& m, const Edge& e) {
  const IntPoint &a = m.a, &b = m.b, &c = e.a, &d = e.b;
  const int o1 = Orient(a, b, c), o2 = Orient(a, b, d);
  if (o1 == 0 && o2 == 0) {
    const bool alongX = a.X != b.X;
    const int64_t m0 = alongX ? std::min(a.X, b.X) : std::min(a.Y, b.Y);
    const int64_t m1 = alongX ? std::max(a.X, b.X) : std::max(a.Y, b.Y);
    const int64_t e0 = alongX ? std::min(c.X, d.X) : std::min(c.Y, d.Y);
    const int64_t e1 = alongX ? std::max(c.X, d.X) : std::max(c.Y, d.Y);
    const int64_t overlap = std::min(m1, e1) - std::max(m0, e0);
    if (overlap < 0) return Contact::None;
    if (overlap == 0) return Contact::SharedEnd;
    // Lying along each other the opposite way round, they have the region
    // on opposite sides: they touch along a side. The same way round, two
    // rings would cover the same side of it.
    return Dot(Minus(b, a), Minus(d, c)) < 0 ? Contact::None : Contact::Bad;
  }
  if (o1 * o2 > 0) return Contact::None;
  const int o3 = Orient(c, d, a), o4 = Orient(c, d, b);
  if (o3 * o4 > 0) return Contact::None;
  if (a == c || a == d || b == c || b == d) return Contact::SharedEnd;
  return Contact::Bad;  // a crossing, or an end on the other edge's inside
}

// The rings pass through their shared point without passing through each
// other there.
bool PassesApart(const Paths& rings, const std::vector<std::pair<uint32_t, uint32_t>>& passes) {
  for (size_t i = 0; i < passes.size(); ++i) {
    const Path& ra = rings[passes[i].first];
    const size_t na = ra.size(), ia = passes[i].second;
    const IntPoint& p = ra[ia];
    const Vec aIn = Minus(ra[(ia + na - 1) % na], p), aOut = Minus(ra[(ia + 1) % na], p);
    if (SameDirection(aIn, aOut)) return false;
    for (size_t j = 0; j < passes.size(); ++j) {
      if (j == i) continue;
      const Path& rb = rings[passes[j].first];
      const size_t nb = rb.size(), ib = passes[j].second;
      const Vec bIn = Minus(rb[(ib + nb - 1) % nb], p), bOut = Minus(rb[(ib + 1) % nb], p);
      // Arriving where the other leaves (or leaving where it arrives) is
      // a touch along a side; arriving or leaving along the same edge
      // covers that side twice.
      if (SameDirection(bIn, aIn) || SameDirection(bOut, aOut)) return false;
      if (SameDirection(bIn, aOut) || SameDirection(bOut, aIn)) continue;
      if (InSector(aOut, aIn, bIn) != InSector(aOut, aIn, bOut)) return false;
    }
  }
  return true;
}

// Checks the rounded rings wherever something moved; the rings that take
// part in a fault go to `faulty` (as their indices in `rings`). Snapped
// rings come from one union that made no new points: they are sound among
// themselves and are checked against the others only.
//
// Two edges that do not meet are closest at an end of one of them, and
// rounding moves every point by less than 0.71, so two edges that meet
// after rounding but did not before have an end within 1.42 of the other
// edge before rounding, within 2.83 after. The pairs looked at are
// therefore a vertex and an edge within 3 units of each other: every edge
// with every moved vertex near it, and every moved edge with every vertex
// near it; each pair stands for the edges at the vertex against the edge.
// (An edge that pivots on an unmoved end and meets an unmoved edge crosses
// it near the moved end, or has that edge's end near it: both are found.)
void FindFaults(const Paths& rings, const std::vector<std::vector<char>>& moved, const std::vector<char>& snapped,
                std::vector<size_t>& faulty, std::vector<IntPoint>& seeds) {
  if (std::find(snapped.begin(), snapped.end(), 0) == snapped.end()) return;
  constexpr int64_t kReach = 3;
  std::vector<VertexGrid::Vertex> all, shifted;
  for (uint32_t r = 0; r < rings.size(); ++r)
    for (uint32_t i = 0; i < rings[r].size(); ++i) {
      all.push_back({r, i, rings[r][i]});
      if (moved[r][i]) shifted.push_back({r, i, rings[r][i]});
    }
  if (shifted.empty() && std::find(snapped.begin(), snapped.end(), 1) == snapped.end()) return;
  auto edgeAt = [&](uint32_t r, uint32_t i) {
    const uint32_t n = static_cast<uint32_t>(rings[r].size()), j = (i + 1) % n;
    return Edge{r, i, rings[r][i], rings[r][j], moved[r][i] || moved[r][j], snapped[r] != 0};
  };

  const VertexGrid movedVertices(shifted), allVertices(all);
  // The moved points near a fault: snapping them settles it.
  auto seedNear = [&](const IntPoint& a, const IntPoint& b) {
    movedVertices.ForEachNear(a, b, kReach, [&](const VertexGrid::Vertex& w) { seeds.push_back(w.p); });
  };
  std::vector<IntPoint> shared;
  auto consider = [&](const VertexGrid::Vertex& w, const Edge& e) {
    const uint32_t n = static_cast<uint32_t>(rings[w.ring].size());
    if (w.ring == e.ring && (w.index == e.index || w.index == (e.index + 1) % n)) return;  // its own end
    for (const Edge& m : {edgeAt(w.ring, (w.index + n - 1) % n), edgeAt(w.ring, w.index)}) {
      if ((m.ring == e.ring && m.index == e.index) || !(m.moved || e.moved) || (m.snapped && e.snapped)) continue;
      // Neighbours in a ring meet at their shared vertex (folds were
      // taken out before).
      if (m.ring == e.ring && (e.index == (m.index + 1) % n || m.index == (e.index + 1) % n)) continue;
      const Contact c = Meet(m, e);
      if (c == Contact::Bad) {
        faulty.push_back(m.ring);
        faulty.push_back(e.ring);
        seedNear(m.a, m.b);
        seedNear(e.a, e.b);
      } else if (c == Contact::SharedEnd) {
        for (const IntPoint& p : {m.a, m.b})
          if (p == e.a || p == e.b) shared.push_back(p);
      }
    }
  };
  for (uint32_t r = 0; r < rings.size(); ++r)
    for (uint32_t i = 0; i < rings[r].size(); ++i) {
      const Edge e = edgeAt(r, i);
      // A moved edge with every vertex near it (moved ones included), an
      // unmoved one with the moved vertices near it.
      const VertexGrid& near = e.moved ? allVertices : movedVertices;
      near.ForEachNear(e.a, e.b, kReach, [&](const VertexGrid::Vertex& w) { consider(w, e); });
    }
  if (shared.empty()) return;

  // Every ring passing through a point where moved edges meet others.
  auto less = [](const IntPoint& p, const IntPoint& q) { return p.X != q.X ? p.X < q.X : p.Y < q.Y; };
  std::sort(shared.begin(), shared.end(), less);
  shared.erase(std::unique(shared.begin(), shared.end()), shared.end());
  std::vector<std::vector<std::pair<uint32_t, uint32_t>>> passes(shared.size());
  for (uint32_t r = 0; r < rings.size(); ++r)
    for (uint32_t i = 0; i < rings[r].size(); ++i) {
      const auto at = std::lower_bound(shared.begin(), shared.end(), rings[r][i], less);
      if (at != shared.end() && *at == rings[r][i]) passes[static_cast<size_t>(at - shared.begin())].push_back({r, i});
    }
  for (const auto& group : passes) {
    bool unsnapped = false;
    for (const auto& pass : group) unsnapped = unsnapped || !snapped[pass.first];
    if (unsnapped && !PassesApart(rings, group)) {
      for (const auto& pass : group) faulty.push_back(pass.first);
      const IntPoint& p = rings[group[0].first][group[0].second];
      seedNear(p, p);
    }
  }
}

// Takes out the points where a ring folds back on itself (its edges
// there lie along each other): the fold has no area.
void TakeOutFolds(Path& ring, std::vector<char>& flags) {
  for (size_t i = 0; ring.size() >= 3 && i < ring.size();) {
    const size_t n = ring.size(), prev = (i + n - 1) % n, next = (i + 1) % n;
    const IntPoint &a = ring[prev], &v = ring[i], &b = ring[next];
    if (!(a == b) && !(Orient(a, v, b) == 0 && Dot(Minus(a, v), Minus(b, v)) > 0)) {
      ++i;
      continue;
    }
    flags[prev] = flags[next] = 1;
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
    flags.erase(flags.begin() + static_cast<std::ptrdiff_t>(i));
    // a and b may now be one point twice.
    const size_t m = ring.size(), at = i % m, before = (at + m - 1) % m;
    if (m >= 2 && ring[at] == ring[before]) {
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
      flags.erase(flags.begin() + static_cast<std::ptrdiff_t>(at));
    }
    i = i >= 2 ? i - 2 : 0;  // the points before may fold now
  }
}

}  // namespace

void RoundRings(const Paths& fine, const FineGrid& grid, const std::vector<IntPoint>& hot, size_t firstMoved,
                Paths& out, std::vector<size_t>& faulty, std::vector<IntPoint>& seeds) {
  faulty.clear();
  seeds.clear();
  std::vector<std::vector<char>> flags;
  if (hot.empty()) {
    bool anyMoved = false;
    out.resize(fine.size());
    for (size_t r = 0; r < fine.size(); ++r) {
      const Path& ring = fine[r];
      Path& rounded = out[r];
      rounded.resize(ring.size());
      for (size_t i = 0; i < ring.size(); ++i) {
        anyMoved = anyMoved || !grid.IsExact(ring[i]);
        rounded[i] = grid.Nearest(ring[i]);
      }
    }
    if (!anyMoved && firstMoved >= fine.size()) return;  // every point came back exactly
    flags.resize(fine.size());
    for (size_t r = 0; r < fine.size(); ++r) {
      flags[r].resize(fine[r].size());
      for (size_t i = 0; i < fine[r].size(); ++i) flags[r][i] = !grid.IsExact(fine[r][i]);
    }
  } else {
    SnapRound(fine, grid, hot, out, flags);
  }

  // Repeated points and folds go (a point merged with a moved one counts
  // as moved), and so do rings left without area.
  std::vector<std::vector<char>> moved;
  std::vector<char> snapped;
  std::vector<size_t> origin;  // index in fine of each ring kept
  for (size_t r = 0; r < fine.size(); ++r) {
    Path& rounded = out[r];
    std::vector<char>& f = flags[r];
    if (r >= firstMoved) std::fill(f.begin(), f.end(), 1);
    // A ring with any point rounded or bent needs looking at.
    bool touched = std::find(f.begin(), f.end(), 1) != f.end();
    for (size_t i = 0; i < fine[r].size() && !touched; ++i) touched = !grid.IsExact(fine[r][i]);
    if (touched) {
      size_t n = 0;
      for (size_t i = 0; i < rounded.size(); ++i) {
        if (n > 0 && rounded[n - 1] == rounded[i]) {
          f[n - 1] = f[n - 1] || f[i];
          continue;
        }
        rounded[n] = rounded[i];
        f[n] = f[i];
        ++n;
      }
      while (n > 1 && rounded[n - 1] == rounded[0]) {
        f[0] = f[0] || f[n - 1];
        --n;
      }
      rounded.resize(n);
      f.resize(n);
      TakeOutFolds(rounded, f);
      if (rounded.size() < 3) continue;
      const int sign = AreaSign(rounded);
      if (sign == 0) continue;
      if (sign != AreaSign(fine[r])) {
        if (HoldsNoOtherRing(fine, r)) continue;
        faulty.push_back(r);
        seeds.insert(seeds.end(), rounded.begin(), rounded.end());
      }
    }
    if (origin.size() != r) out[origin.size()].swap(rounded);
    origin.push_back(r);
    moved.push_back(std::move(f));
    snapped.push_back(r >= firstMoved ? 1 : 0);
  }
  out.resize(origin.size());
  std::vector<size_t> found;
  FindFaults(out, moved, snapped, found, seeds);
  for (size_t k : found) faulty.push_back(origin[k]);
  std::sort(faulty.begin(), faulty.end());
  faulty.erase(std::unique(faulty.begin(), faulty.end()), faulty.end());
}

}  // namespace region
