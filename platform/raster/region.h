// A region: an exact set of device pixels, held as y-x banded rectangles
// (bands of rows sorted top to bottom; within a band, disjoint rectangles
// sorted left to right, never touching; vertically adjacent bands with
// the same rectangles merged). Two regions with the same pixels have the
// same rectangles, so equality is a comparison of the lists.
#pragma once

#include <stdint.h>

#include <vector>

#include "raster/polygon_scan.h"
#include "windows.h"

namespace raster {

class Region {
 public:
  Region() = default;

  static Region FromRect(const RECT& rect);  // an empty or inverted rect gives the empty region
  // The pixels that filling the polygons paints (see ScanPolygons).
  static Region FromPolygons(const POINT* points, const int* counts, int polygonCount, int fillMode);
  // Built from spans as ScanPolygons emits them.
  static Region FromSpans(const std::vector<Span>& spans);

  // mode: RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY (a).
  static Region Combine(const Region& a, const Region& b, int mode);

  bool IsEmpty() const { return m_rects.empty(); }
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Complexity() const;
  RECT Bounds() const;  // (0, 0, 0, 0) when empty
  const std::vector<RECT>& Rects() const { return m_rects; }

  void Offset(int dx, int dy);
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& rect) const;
  bool operator==(const Region& other) const;

  // Calls sink for every part of the run y, x0 <= x < x1 that lies inside
  // the region, in increasing x.
  template <typename F>
  void ClipSpan(int32_t y, int32_t x0, int32_t x1, F&& sink) const;

 private:
  std::vector<RECT> m_rects;
};

template <typename F>
void Region::ClipSpan(int32_t y, int32_t x0, int32_t x1, F&& sink) const {
  for (const RECT& r : m_rects) {
    if (r.top > y) break;
    if (r.bottom <= y) continue;
    int32_t a = x0 > r.left ? x0 : r.left;
    int32_t b = x1 < r.right ? x1 : r.right;
    if (a < b) sink(y, a, b);
  }
}

}  // namespace raster
