#include "raster/region.h"

#include <stdint.h>

#include <algorithm>
#include <new>
#include <vector>

namespace raster {
namespace {

constexpr int64_t kBeyond = INT64_MAX;

// Appends bands to a rectangle list in the canonical form: a band that
// continues the one above with the same runs extends it instead.
class BandWriter {
 public:
  explicit BandWriter(std::vector<RECT>& rects) : m_rects(rects) {}

  // Rows top <= y < bottom hold the runs (x0, x1 pairs, increasing, never
  // touching). Returns false when the list would pass the size limit.
  bool Add(int32_t top, int32_t bottom, const int32_t* runs, size_t count) {
    if (count == 0 || top >= bottom) return true;
    if (m_bandStart < m_rects.size() && m_rects.back().bottom == top && SameRuns(runs, count)) {
      for (size_t i = m_bandStart; i < m_rects.size(); ++i) m_rects[i].bottom = bottom;
      return true;
    }
    if (count > Region::kMaxRects - m_rects.size()) return false;
    m_bandStart = m_rects.size();
    for (size_t i = 0; i < count; ++i) m_rects.push_back(RECT{runs[2 * i], top, runs[2 * i + 1], bottom});
    return true;
  }

 private:
  bool SameRuns(const int32_t* runs, size_t count) const {
    if (m_rects.size() - m_bandStart != count) return false;
    for (size_t i = 0; i < count; ++i) {
      const RECT& r = m_rects[m_bandStart + i];
      if (r.left != runs[2 * i] || r.right != runs[2 * i + 1]) return false;
    }
    return true;
  }

  std::vector<RECT>& m_rects;
  size_t m_bandStart = 0;
};

size_t BandEnd(const std::vector<RECT>& rects, size_t start) {
  size_t end = start;
  while (end < rects.size() && rects[end].top == rects[start].top) ++end;
  return end;
}

// Which of the four (in a, in b) cases a mode keeps, as bits 2 * a + b.
int TruthTable(int mode) {
  switch (mode) {
    case RGN_AND:
      return 0b1000;
    case RGN_OR:
      return 0b1110;
    case RGN_XOR:
      return 0b0110;
    case RGN_DIFF:
      return 0b0100;
    case RGN_COPY:
      return 0b1100;
    default:
      return -1;
  }
}

// Combines the runs of one band of a ([a, aEnd)) with one of b by the
// truth table, into runs.
void CombineRuns(const RECT* a, size_t aCount, const RECT* b, size_t bCount, int table, std::vector<int32_t>& runs) {
  runs.clear();
  size_t i = 0, j = 0;  // boundary indices: 2k is rect k's left, 2k + 1 its right
  bool inA = false, inB = false, out = false;
  int32_t start = 0;
  while (i < 2 * aCount || j < 2 * bCount) {
    int64_t xa = i < 2 * aCount ? ((i & 1) ? a[i / 2].right : a[i / 2].left) : kBeyond;
    int64_t xb = j < 2 * bCount ? ((j & 1) ? b[j / 2].right : b[j / 2].left) : kBeyond;
    int64_t x = std::min(xa, xb);
    if (xa == x) {
      inA = !inA;
      ++i;
    }
    if (xb == x) {
      inB = !inB;
      ++j;
    }
    bool now = ((table >> ((inA ? 2 : 0) + (inB ? 1 : 0))) & 1) != 0;
    if (now != out) {
      if (now) {
        start = static_cast<int32_t>(x);
      } else {
        runs.push_back(start);
        runs.push_back(static_cast<int32_t>(x));
      }
      out = now;
    }
  }
}

}  // namespace

Region Region::FromRect(const RECT& rect) {
  Region region;
  if (rect.left < rect.right && rect.top < rect.bottom) region.m_rects.push_back(rect);
  return region;
}

bool Region::BuildFromPolygons(const POINT* points, const int* counts, int polygonCount, int fillMode, Region* out) {
  Region region;
  BandWriter writer(region.m_rects);
  const RECT everywhere{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  bool ok = ScanPolygonRows(points, counts, polygonCount, fillMode, everywhere, kMaxRects,
                            [&writer](int32_t top, int32_t bottom, const int32_t* runs, size_t count) {
                              return writer.Add(top, bottom, runs, count);
                            });
  if (!ok) return false;
  *out = std::move(region);
  return true;
}

Region Region::FromPolygons(const POINT* points, const int* counts, int polygonCount, int fillMode) {
  Region region;
  BuildFromPolygons(points, counts, polygonCount, fillMode, &region);
  return region;
}

Region Region::FromSpans(const std::vector<Span>& spans) {
  std::vector<Span> sorted(spans);
  std::sort(sorted.begin(), sorted.end(),
            [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
  Region region;
  BandWriter writer(region.m_rects);
  std::vector<int32_t> runs;
  for (size_t i = 0; i < sorted.size();) {
    int32_t y = sorted[i].y;
    runs.clear();
    for (; i < sorted.size() && sorted[i].y == y; ++i) {
      const Span& s = sorted[i];
      if (s.x0 >= s.x1) continue;
      if (!runs.empty() && runs.back() >= s.x0) {
        runs.back() = std::max(runs.back(), s.x1);
      } else {
        runs.push_back(s.x0);
        runs.push_back(s.x1);
      }
    }
    // A row at INT32_MAX has no exclusive bottom in 32 bits; it is outside
    // every region.
    if (y == INT32_MAX || !writer.Add(y, y + 1, runs.data(), runs.size() / 2)) break;
  }
  return region;
}

bool Region::TryCombine(const Region& a, const Region& b, int mode, Region* out) {
  int table = TruthTable(mode);
  if (table < 0) return false;
  if (mode == RGN_COPY) {
    if (out != &a) *out = a;
    return true;
  }
  Region result;
  BandWriter writer(result.m_rects);
  std::vector<int32_t> runs;
  const std::vector<RECT>& ra = a.m_rects;
  const std::vector<RECT>& rb = b.m_rects;
  size_t ia = 0, ib = 0;  // the current bands: [ia, ja) and [ib, jb)
  size_t ja = BandEnd(ra, 0), jb = BandEnd(rb, 0);
  int64_t y = -kBeyond;
  while (ia < ra.size() || ib < rb.size()) {
    int64_t aTop = ia < ra.size() ? ra[ia].top : kBeyond;
    int64_t bTop = ib < rb.size() ? rb[ib].top : kBeyond;
    y = std::max(y, std::min(aTop, bTop));
    bool inA = aTop <= y, inB = bTop <= y;
    int64_t below = std::min(inA ? ra[ia].bottom : aTop, inB ? rb[ib].bottom : bTop);
    CombineRuns(inA ? &ra[ia] : nullptr, inA ? ja - ia : 0, inB ? &rb[ib] : nullptr, inB ? jb - ib : 0, table, runs);
    if (!writer.Add(static_cast<int32_t>(y), static_cast<int32_t>(below), runs.data(), runs.size() / 2)) {
      return false;
    }
    y = below;
    if (inA && ra[ia].bottom == below) {
      ia = ja;
      ja = BandEnd(ra, ia);
    }
    if (inB && rb[ib].bottom == below) {
      ib = jb;
      jb = BandEnd(rb, ib);
    }
  }
  *out = std::move(result);
  return true;
}

Region Region::Combine(const Region& a, const Region& b, int mode) {
  Region region;
  TryCombine(a, b, mode, &region);
  return region;
}

int Region::Complexity() const {
  if (m_rects.empty()) return NULLREGION;
  return m_rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT Region::Bounds() const {
  if (m_rects.empty()) return RECT{0, 0, 0, 0};
  RECT box{m_rects.front().left, m_rects.front().top, m_rects.front().right, m_rects.back().bottom};
  for (const RECT& r : m_rects) {
    box.left = std::min(box.left, r.left);
    box.right = std::max(box.right, r.right);
  }
  return box;
}

bool Region::Offset(int dx, int dy) {
  if (m_rects.empty() || (dx == 0 && dy == 0)) return true;
  RECT box = Bounds();
  auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
  if (!fits(int64_t{box.left} + dx) || !fits(int64_t{box.right} + dx) || !fits(int64_t{box.top} + dy) ||
      !fits(int64_t{box.bottom} + dy)) {
    return false;
  }
  for (RECT& r : m_rects) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
  return true;
}

bool Region::Contains(int x, int y) const {
  size_t i = FirstBandAtOrBelow(y);
  if (i == m_rects.size() || m_rects[i].top > y) return false;
  size_t end = BandEnd(m_rects, i);
  auto it =
      std::partition_point(m_rects.begin() + i, m_rects.begin() + end, [x](const RECT& r) { return r.right <= x; });
  return it != m_rects.begin() + end && it->left <= x;
}

bool Region::Intersects(const RECT& rect) const {
  if (rect.left >= rect.right || rect.top >= rect.bottom) return false;
  for (size_t i = FirstBandAtOrBelow(rect.top); i < m_rects.size() && m_rects[i].top < rect.bottom;) {
    size_t end = BandEnd(m_rects, i);
    auto it = std::partition_point(m_rects.begin() + i, m_rects.begin() + end,
                                   [&rect](const RECT& r) { return r.right <= rect.left; });
    if (it != m_rects.begin() + end && it->left < rect.right) return true;
    i = end;
  }
  return false;
}

bool Region::operator==(const Region& other) const {
  return std::equal(m_rects.begin(), m_rects.end(), other.m_rects.begin(), other.m_rects.end(),
                    [](const RECT& a, const RECT& b) {
                      return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
                    });
}

}  // namespace raster
