// Rounding a fine result, snapping whole nesting trees where plain
// rounding fails.
#include "region/rounding_repair.h"

#include <algorithm>
#include <vector>

#include "region/ring_rounding.h"
#include "region/snap_rounding.h"

namespace region {

namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Rounds of snapping around the faults, then of snapping whole trees,
// before everything is snapped at once.
constexpr int kSeedRounds = 4;
constexpr int kTreeRounds = 2;

struct Box {
  int64_t left, top, right, bottom;
  bool Holds(const Box& o) const { return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom; }
};

// Which rings of a normalised region lie inside which. Outer rings and
// islands have positive area, holes negative; a ring that lies in no hole
// is a top-level outer ring. So only the holes (usually few) need point
// tests, and a region without holes is a forest of single rings.
class Nesting {
 public:
  explicit Nesting(const Paths& rings) : m_rings(rings) {
    m_boxes.reserve(rings.size());
    for (size_t r = 0; r < rings.size(); ++r) {
      const Path& ring = rings[r];
      Box b{ring[0].X, ring[0].Y, ring[0].X, ring[0].Y};
      for (const IntPoint& p : ring) {
        b.left = std::min(b.left, p.X);
        b.right = std::max(b.right, p.X);
        b.top = std::min(b.top, p.Y);
        b.bottom = std::max(b.bottom, p.Y);
      }
      m_boxes.push_back(b);
      if (!ClipperLib::Orientation(ring)) m_holes.push_back(r);
    }
  }

  // Marks the tree of ring r: its top-level ring and every ring inside it.
  void MarkTree(size_t r, std::vector<char>& marked) const {
    size_t top = r;
    for (size_t level = 0; level < m_rings.size(); ++level) {
      // A hole, or an outer ring inside a hole: go up to the ring holding it.
      const size_t hole = IsHole(top) ? top : HoleHolding(top);
      if (hole == kNone) break;
      const size_t parent = OuterHolding(hole);
      if (parent == kNone) break;  // not normalised; keep what was found
      top = parent;
    }
    if (marked[top]) return;
    marked[top] = 1;
    // Its holes, and whatever lies inside them.
    std::vector<size_t> pending{top};
    while (!pending.empty()) {
      const size_t outer = pending.back();
      pending.pop_back();
      for (size_t h : m_holes)
        if (!marked[h] && Inside(h, outer)) {
          marked[h] = 1;
          for (size_t o = 0; o < m_rings.size(); ++o)
            if (!marked[o] && !IsHole(o) && Inside(o, h)) {
              marked[o] = 1;
              pending.push_back(o);
            }
        }
    }
  }

 private:
  static constexpr size_t kNone = SIZE_MAX;

  bool IsHole(size_t r) const { return std::binary_search(m_holes.begin(), m_holes.end(), r); }

  // Ring a lies inside ring b. Rings of a normalised region do not cross,
  // so the first vertex of a that is not on b tells; a ring lying wholly
  // on b's outline is taken as inside.
  bool Inside(size_t a, size_t b) const {
    if (a == b || !m_boxes[b].Holds(m_boxes[a])) return false;
    for (const IntPoint& p : m_rings[a]) {
      const int where = LocatePoint(m_rings[b], p);
      if (where != 0) return where > 0;
    }
    return true;
  }

  size_t HoleHolding(size_t r) const {
    for (size_t h : m_holes)
      if (Inside(r, h)) return h;
    return kNone;
  }

  size_t OuterHolding(size_t hole) const {
    for (size_t o = 0; o < m_rings.size(); ++o)
      if (!IsHole(o) && Inside(hole, o)) return o;
    return kNone;
  }

  const Paths& m_rings;
  std::vector<Box> m_boxes;
  std::vector<size_t> m_holes;  // in increasing order
};

// Replaces the chosen rings of the fine result by their snapped union, put
// at the end; firstSnapped: the index of the first of those.
void SnapChosen(Paths& fine, const FineGrid& grid, const std::vector<char>& chosen, size_t& firstSnapped) {
  Paths part, rest, snapped, fineSnapped;
  for (size_t r = 0; r < fine.size(); ++r) (chosen[r] ? part : rest).push_back(std::move(fine[r]));
  // Everything in the trees that needs rounding is snapped.
  std::vector<IntPoint> hot;
  for (const Path& ring : part)
    for (const IntPoint& p : ring)
      if (!grid.IsExact(p)) hot.push_back(grid.Nearest(p));
  std::vector<std::vector<char>> moved;
  SnapRound(part, grid, std::move(hot), snapped, moved);
  grid.ToFine(snapped, fineSnapped);
  ClipperLib::Clipper clipper;
  clipper.AddPaths(fineSnapped, ClipperLib::ptSubject, true);
  Paths united;
  // Snapped rings cross nowhere, so the union makes no new points. It
  // fails only when nothing with area is left.
  if (!clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) united.clear();
  firstSnapped = rest.size();
  rest.insert(rest.end(), std::make_move_iterator(united.begin()), std::make_move_iterator(united.end()));
  fine.swap(rest);
}

}  // namespace

void SettleOnIntegers(Paths& fine, const FineGrid& grid, Paths& out) {
  std::vector<size_t> faulty;
  std::vector<IntPoint> hot, seeds;
  size_t firstSnapped = fine.size();
  RoundRings(fine, grid, hot, firstSnapped, out, faulty, seeds);
  // First the neighbourhoods of the faults are snapped, growing while
  // faults remain; then whole trees.
  for (int round = 0; !faulty.empty() && round < kSeedRounds; ++round) {
    hot.insert(hot.end(), seeds.begin(), seeds.end());
    RoundRings(fine, grid, hot, firstSnapped, out, faulty, seeds);
  }
  for (int round = 0; !faulty.empty() && round <= kTreeRounds; ++round) {
    std::vector<char> chosen(fine.size(), round == kTreeRounds ? 1 : 0);
    if (round < kTreeRounds) {
      const Nesting nesting(fine);
      for (size_t r : faulty) nesting.MarkTree(r, chosen);
    }
    SnapChosen(fine, grid, chosen, firstSnapped);
    RoundRings(fine, grid, hot, firstSnapped, out, faulty, seeds);
  }
}

}  // namespace region
