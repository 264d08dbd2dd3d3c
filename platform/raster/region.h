// A region: an exact set of device pixels, held as y-x banded rectangles
// (bands of rows sorted top to bottom; within a band, disjoint rectangles
// sorted left to right, never touching; vertically adjacent bands with
// the same rectangles merged). Two regions with the same pixels have the
// same rectangles, so equality is a comparison of the lists.
//
// A region holds at most kMaxRects rectangles (64 MB); the operations that
// could pass it report failure instead of growing further. Running out of
// memory below that throws std::bad_alloc, which the HRGN functions turn
// into their failure value.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <algorithm>
#include <vector>

#include "raster/polygon_scan.h"
#include "windows.h"

namespace raster {

class Region {
 public:
  static constexpr size_t kMaxRects = size_t{1} << 22;

  Region() = default;

  static Region FromRect(const RECT& rect);  // an empty or inverted rect gives the empty region
  // The pixels that filling the polygons paints (see ScanPolygons). Bad
  // input or a region over the size limit gives the empty region; use
  // BuildFromPolygons to tell those apart.
  static Region FromPolygons(const POINT* points, const int* counts, int polygonCount, int fillMode);
  // As FromPolygons; returns false (leaving *out alone) for bad input (see
  // ScanPolygons) or a region over the size limit.
  static bool BuildFromPolygons(const POINT* points, const int* counts, int polygonCount, int fillMode, Region* out);
  // Built from spans as ScanPolygons emits them (any order is accepted;
  // overlapping spans are merged).
  static Region FromSpans(const std::vector<Span>& spans);

  // mode: RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF (a without b), RGN_COPY (a).
  // An unknown mode, or a result over the size limit, gives the empty
  // region; use TryCombine to tell those apart.
  static Region Combine(const Region& a, const Region& b, int mode);
  // As Combine; returns false (leaving *out alone) for an unknown mode or
  // a result over the size limit. *out may be a or b.
  static bool TryCombine(const Region& a, const Region& b, int mode, Region* out);

  bool IsEmpty() const { return m_rects.empty(); }
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Complexity() const;
  RECT Bounds() const;  // (0, 0, 0, 0) when empty
  const std::vector<RECT>& Rects() const { return m_rects; }

  // Moves every pixel by (dx, dy). Refuses (returns false, region
  // unchanged) a move that would take a coordinate outside 32 bits.
  bool Offset(int dx, int dy);
  bool Contains(int x, int y) const;
  // True when some pixel of the rect (an empty or inverted rect has none)
  // is in the region.
  bool Intersects(const RECT& rect) const;
  bool operator==(const Region& other) const;

  // Calls sink(y, a, b) for every part a <= x < b of the run y,
  // x0 <= x < x1 that lies inside the region, in increasing x.
  template <typename F>
  void ClipSpan(int32_t y, int32_t x0, int32_t x1, F&& sink) const;

 private:
  // Index of the first rectangle of the band holding row y, or of the
  // first band below y (m_rects.size() when none).
  size_t FirstBandAtOrBelow(int32_t y) const;

  std::vector<RECT> m_rects;
};

inline size_t Region::FirstBandAtOrBelow(int32_t y) const {
  // Bands never overlap, so bottoms increase along the list.
  auto it = std::partition_point(m_rects.begin(), m_rects.end(), [y](const RECT& r) { return r.bottom <= y; });
  return static_cast<size_t>(it - m_rects.begin());
}

template <typename F>
void Region::ClipSpan(int32_t y, int32_t x0, int32_t x1, F&& sink) const {
  size_t i = FirstBandAtOrBelow(y);
  if (i == m_rects.size() || m_rects[i].top > y) return;
  const int32_t top = m_rects[i].top;
  for (; i < m_rects.size() && m_rects[i].top == top; ++i) {
    const RECT& r = m_rects[i];
    if (r.left >= x1) break;
    int32_t a = x0 > r.left ? x0 : r.left;
    int32_t b = x1 < r.right ? x1 : r.right;
    if (a < b) sink(y, a, b);
  }
}

}  // namespace raster
