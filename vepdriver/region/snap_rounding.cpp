// Snap rounding restricted to the neighbourhood of rounded points, with
// exact cell tests.
#include "region/snap_rounding.h"

#include <algorithm>
#include <vector>

#include "region/exact_orientation.h"

namespace region {

namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// A bound num / den (den > 0) on the parameter along an edge; a strict one
// excludes the value itself.
struct Bound {
  int64_t num, den;
  bool strict;
};

int Compare(const Bound& a, const Bound& b) { return CompareFractions(a.num, a.den, b.num, b.den); }

// Where (if at all) the edge p -> q first meets the half-open cell
// [x0, x0 + size) x [y0, y0 + size): its entry parameter.
bool MeetsCell(const IntPoint& p, const IntPoint& q, int64_t x0, int64_t y0, int64_t size, Bound& entry) {
  Bound lo{0, 1, false}, hi{1, 1, false};
  auto raise = [&lo](const Bound& b) {
    const int c = Compare(b, lo);
    if (c > 0 || (c == 0 && b.strict)) lo = b;
  };
  auto lower = [&hi](const Bound& b) {
    const int c = Compare(b, hi);
    if (c < 0 || (c == 0 && b.strict)) hi = b;
  };
  // c0 <= p + t d < c1.
  auto axis = [&](int64_t from, int64_t d, int64_t c0, int64_t c1) {
    if (d == 0) return c0 <= from && from < c1;
    if (d > 0) {
      raise({c0 - from, d, false});
      lower({c1 - from, d, true});
    } else {
      lower({from - c0, -d, false});
      raise({from - c1, -d, true});
    }
    return true;
  };
  if (!axis(p.X, q.X - p.X, x0, x0 + size) || !axis(p.Y, q.Y - p.Y, y0, y0 + size)) return false;
  const int c = Compare(lo, hi);
  if (c > 0 || (c == 0 && (lo.strict || hi.strict))) return false;
  entry = lo;
  return true;
}

// A cheap first test: the edge's line passes within half a diagonal of
// the centre of every cell it meets (with a margin far above the error of
// the estimate).
bool NearLine(const IntPoint& a, const IntPoint& b, const IntPoint& centre, int64_t size) {
  const long double dx = static_cast<long double>(b.X - a.X), dy = static_cast<long double>(b.Y - a.Y);
  const long double cross =
      dx * static_cast<long double>(centre.Y - a.Y) - dy * static_cast<long double>(centre.X - a.X);
  const long double reach = static_cast<long double>(size) * 0.75L;
  return cross * cross <= reach * reach * (dx * dx + dy * dy);
}

bool CellLess(const IntPoint& a, const IntPoint& b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; }

// A set of cells, grouped in square blocks of cells, and the cells of it
// that an edge passes through: the edge is followed block row by block
// row, so a long edge costs its length in blocks, not in cells.
class CellIndex {
 public:
  explicit CellIndex(const FineGrid& grid) : m_grid(grid) {}

  void Build(const std::vector<IntPoint>& cells) {
    m_entries.clear();
    for (const IntPoint& c : cells) m_entries.push_back({c.Y >> kBlockBits, c.X >> kBlockBits, c});
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
      return a.blockY != b.blockY ? a.blockY < b.blockY : a.blockX < b.blockX;
    });
    m_rows.clear();
    for (size_t i = 0; i < m_entries.size(); ++i)
      if (i == 0 || m_entries[i].blockY != m_entries[i - 1].blockY) m_rows.push_back({m_entries[i].blockY, i});
  }

  // Calls visit(cell, entry) for every cell of the set that the fine edge
  // a -> b passes through.
  template <typename Visit>
  void ForCellsMet(const IntPoint& a, const IntPoint& b, Visit visit) const {
    const IntPoint low = m_grid.Nearest({std::min(a.X, b.X), std::min(a.Y, b.Y)});
    const IntPoint high = m_grid.Nearest({std::max(a.X, b.X), std::max(a.Y, b.Y)});
    const int64_t size = m_grid.scale();
    const int64_t firstRow = low.Y >> kBlockBits, lastRow = high.Y >> kBlockBits;
    auto row = std::lower_bound(m_rows.begin(), m_rows.end(), firstRow,
                                [](const std::pair<int64_t, size_t>& r, int64_t y) { return r.first < y; });
    for (; row != m_rows.end() && row->first <= lastRow; ++row) {
      // The blocks the edge can reach within this row of blocks, with a
      // cell to spare on each side for the rounding of the estimate.
      int64_t fromX = low.X, toX = high.X;
      if (a.Y != b.Y) {
        const long double y0 = static_cast<long double>(m_grid.Fine({0, row->first << kBlockBits}).Y - size / 2);
        const long double y1 = y0 + static_cast<long double>(size << kBlockBits);
        const long double slope = static_cast<long double>(b.X - a.X) / static_cast<long double>(b.Y - a.Y);
        const long double xa = a.X + (y0 - a.Y) * slope, xb = a.X + (y1 - a.Y) * slope;
        const long double lo = std::max<long double>(std::min(xa, xb), std::min(a.X, b.X));
        const long double hi = std::min<long double>(std::max(xa, xb), std::max(a.X, b.X));
        fromX = std::max(fromX, m_grid.Nearest({static_cast<int64_t>(lo), 0}).X - 1);
        toX = std::min(toX, m_grid.Nearest({static_cast<int64_t>(hi), 0}).X + 1);
      }
      const int64_t fromBlock = fromX >> kBlockBits, toBlock = toX >> kBlockBits;
      const size_t end = (row + 1 != m_rows.end()) ? (row + 1)->second : m_entries.size();
      auto it = std::lower_bound(m_entries.begin() + static_cast<std::ptrdiff_t>(row->second),
                                 m_entries.begin() + static_cast<std::ptrdiff_t>(end), fromBlock,
                                 [](const Entry& e, int64_t x) { return e.blockX < x; });
      for (; it != m_entries.begin() + static_cast<std::ptrdiff_t>(end) && it->blockX <= toBlock; ++it) {
        const IntPoint& cell = it->cell;
        if (cell.X < fromX || cell.X > toX || cell.Y < low.Y || cell.Y > high.Y) continue;
        const IntPoint centre = m_grid.Fine(cell);
        if (!NearLine(a, b, centre, size)) continue;
        Bound entry;
        if (MeetsCell(a, b, centre.X - size / 2, centre.Y - size / 2, size, entry)) visit(cell, entry);
      }
    }
  }

  // True when some cell of the set lies within the fine box.
  bool AnyWithin(int64_t left, int64_t top, int64_t right, int64_t bottom) const {
    const IntPoint low = m_grid.Nearest({left, top}), high = m_grid.Nearest({right, bottom});
    auto row = std::lower_bound(m_rows.begin(), m_rows.end(), low.Y >> kBlockBits,
                                [](const std::pair<int64_t, size_t>& r, int64_t y) { return r.first < y; });
    for (; row != m_rows.end() && row->first <= (high.Y >> kBlockBits); ++row) {
      const size_t end = (row + 1 != m_rows.end()) ? (row + 1)->second : m_entries.size();
      auto it = std::lower_bound(m_entries.begin() + static_cast<std::ptrdiff_t>(row->second),
                                 m_entries.begin() + static_cast<std::ptrdiff_t>(end), low.X >> kBlockBits,
                                 [](const Entry& e, int64_t x) { return e.blockX < x; });
      for (; it != m_entries.begin() + static_cast<std::ptrdiff_t>(end) && it->blockX <= (high.X >> kBlockBits); ++it)
        if (it->cell.X >= low.X && it->cell.X <= high.X && it->cell.Y >= low.Y && it->cell.Y <= high.Y) return true;
    }
    return false;
  }

 private:
  static constexpr int kBlockBits = 5;  // blocks of 32 x 32 cells
  struct Entry {
    int64_t blockY, blockX;
    IntPoint cell;
  };
  const FineGrid& m_grid;
  std::vector<Entry> m_entries;
  std::vector<std::pair<int64_t, size_t>> m_rows;  // each block row and its first entry
};

bool Contains(const std::vector<IntPoint>& sorted, const IntPoint& p) {
  const auto it = std::lower_bound(sorted.begin(), sorted.end(), p, CellLess);
  return it != sorted.end() && *it == p;
}

void SortUnique(std::vector<IntPoint>& cells) {
  std::sort(cells.begin(), cells.end(), CellLess);
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

}  // namespace

void SnapRound(const Paths& fine, const FineGrid& grid, std::vector<IntPoint> hot, Paths& out,
               std::vector<std::vector<char>>& moved) {
  struct Edge {
    IntPoint a, b;
    bool bent;
  };
  std::vector<Edge> edges;
  std::vector<IntPoint> vertexCells;
  struct Span {
    size_t first, last;  // the ring's edges
    int64_t left, top, right, bottom;
  };
  std::vector<Span> spans;
  for (const Path& ring : fine) {
    Span span{edges.size(), edges.size() + ring.size(), INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (size_t i = 0; i < ring.size(); ++i) {
      edges.push_back({ring[i], ring[(i + 1) % ring.size()], false});
      vertexCells.push_back(grid.Nearest(ring[i]));
      span.left = std::min(span.left, ring[i].X);
      span.right = std::max(span.right, ring[i].X);
      span.top = std::min(span.top, ring[i].Y);
      span.bottom = std::max(span.bottom, ring[i].Y);
    }
    spans.push_back(span);
  }
  SortUnique(hot);
  SortUnique(vertexCells);

  CellIndex hotIndex(grid), vertexIndex(grid), newIndex(grid);
  hotIndex.Build(hot);
  vertexIndex.Build(vertexCells);
  std::vector<size_t> newlyBent;
  std::vector<IntPoint> added;
  // The cells turned hot last: an edge not bent so far met none before.
  const CellIndex* fresh = &hotIndex;
  for (;;) {
    newlyBent.clear();
    for (const Span& span : spans) {
      // Only a ring with such a cell within its box can pass one.
      if (span.first == span.last || !fresh->AnyWithin(span.left, span.top, span.right, span.bottom)) continue;
      for (size_t k = span.first; k < span.last; ++k) {
        if (edges[k].bent) continue;
        // The cell of an exact end holds that end itself: routing the edge
        // through it changes nothing.
        const Edge& e = edges[k];
        const bool exactA = grid.IsExact(e.a), exactB = grid.IsExact(e.b);
        const IntPoint cellA = grid.Nearest(e.a), cellB = grid.Nearest(e.b);
        bool met = false;
        fresh->ForCellsMet(e.a, e.b, [&](const IntPoint& cell, const Bound&) {
          if (!(exactA && cell == cellA) && !(exactB && cell == cellB)) met = true;
        });
        if (met) {
          edges[k].bent = true;
          newlyBent.push_back(k);
        }
      }
    }
    if (newlyBent.empty()) break;
    added.clear();
    for (size_t k : newlyBent)
      vertexIndex.ForCellsMet(edges[k].a, edges[k].b, [&](const IntPoint& cell, const Bound&) {
        if (!Contains(hot, cell)) added.push_back(cell);
      });
    if (added.empty()) break;
    SortUnique(added);
    hot.insert(hot.end(), added.begin(), added.end());
    SortUnique(hot);
    hotIndex.Build(hot);
    newIndex.Build(added);
    fresh = &newIndex;
  }

  out.assign(fine.size(), Path{});
  moved.assign(fine.size(), {});
  std::vector<std::pair<Bound, IntPoint>> route;
  size_t k = 0;
  for (size_t r = 0; r < fine.size(); ++r) {
    const Path& ring = fine[r];
    Path& snapped = out[r];
    std::vector<char>& flags = moved[r];
    auto add = [&](const IntPoint& p, bool shifted) {
      if (!snapped.empty() && snapped.back() == p) {
        flags.back() = flags.back() || shifted;
        return;
      }
      snapped.push_back(p);
      flags.push_back(shifted);
    };
    for (size_t i = 0; i < ring.size(); ++i, ++k) {
      const Edge& e = edges[k];
      if (!e.bent) {
        add(grid.Nearest(e.a), false);
        continue;
      }
      route.clear();
      hotIndex.ForCellsMet(e.a, e.b, [&route](const IntPoint& cell, const Bound& entry) {
        route.push_back({entry, cell});
      });
      std::sort(route.begin(), route.end(), [](const auto& x, const auto& y) {
        const int c = Compare(x.first, y.first);
        return c != 0 ? c < 0 : (!x.first.strict && y.first.strict);
      });
      // The route ends in the cell of e.b, which the next edge starts from.
      for (size_t j = 0; j + 1 < route.size(); ++j) add(route[j].second, true);
      if (route.size() == 1) add(route[0].second, true);
    }
    while (snapped.size() > 1 && snapped.back() == snapped.front()) {
      flags.front() = flags.front() || flags.back();
      snapped.pop_back();
      flags.pop_back();
    }
  }
}

}  // namespace region
