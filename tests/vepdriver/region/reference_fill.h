// An independent reference for the region tests: which pixels of a small
// grid a polygon covers, and which pixels a chain's combine modes select.
//
// Rule: pixel (x, y) is covered when its sample point
//   (x + 1/2 + 1/127, y + 1/2 + 1/131)
// is inside the polygon by the even-odd (or non-zero) rule. The sample
// point lies on no line through two integer points whose coordinates
// differ by less than 127, so no sample ever falls on an edge of the small
// test polygons and the answer never depends on a tie-breaking rule.
// Computed exactly in integers scaled by 2 * 127 * 131.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vepdriver.h"

namespace reference {

constexpr int64_t kScale = 2 * 127 * 131;

enum class Fill { EvenOdd, NonZero };

// Winding number of the polygon around pixel (x, y)'s sample point.
inline int Winding(const POINT* pts, int n, int x, int y) {
  const int64_t sx = x * kScale + kScale / 2 + kScale / 127;
  const int64_t sy = y * kScale + kScale / 2 + kScale / 131;
  int winding = 0;
  for (int i = 0; i < n; ++i) {
    const int64_t ax = pts[i].x * kScale, ay = pts[i].y * kScale;
    const int64_t bx = pts[(i + 1) % n].x * kScale, by = pts[(i + 1) % n].y * kScale;
    const int64_t side = (bx - ax) * (sy - ay) - (by - ay) * (sx - ax);
    if (ay <= sy && by > sy && side > 0) ++winding;
    if (by <= sy && ay > sy && side < 0) --winding;
  }
  return winding;
}

inline bool Covers(const POINT* pts, int n, int x, int y, Fill fill) {
  if (pts == nullptr || n < 3) return false;
  const int w = Winding(pts, n, x, y);
  return fill == Fill::EvenOdd ? (w % 2) != 0 : w != 0;
}

// Pixel grid of w x h counters, printable as rows of '#' (1), '.' (0),
// and digits for higher counts.
struct Grid {
  int w, h;
  std::vector<int> cells;
  Grid(int width, int height) : w(width), h(height), cells(static_cast<size_t>(width * height), 0) {}
  int& at(int x, int y) { return cells[static_cast<size_t>(y * w + x)]; }
  std::string Rows() const {
    std::string s;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int c = cells[static_cast<size_t>(y * w + x)];
        s += c == 0 ? '.' : c == 1 ? '#' : static_cast<char>('0' + (c > 9 ? 9 : c));
      }
      s += '\n';
    }
    return s;
  }
  bool operator==(const Grid& o) const { return w == o.w && h == o.h && cells == o.cells; }
};

// Draws every element of a chain as one filled polygon, adding one to each
// pixel it covers: what a device does with the chain element by element.
inline Grid PaintElements(const QM_ClipRgn* chain, int w, int h, Fill fill) {
  Grid g(w, h);
  for (const QM_ClipRgn* e = chain; e != nullptr; e = e->next)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (Covers(e->points, e->count, x, y, fill)) ++g.at(x, y);
  return g;
}

// The pixels a chain selects, evaluated pixel by pixel from its combine
// modes (1 copy, 2 difference, 3 union, 4 exclusive or, else
// intersection), each element filled even-odd.
inline Grid ChainPixels(const QM_ClipRgn* chain, int w, int h) {
  Grid g(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool in = false;
      for (const QM_ClipRgn* e = chain; e != nullptr; e = e->next) {
        const bool p = Covers(e->points, e->count, x, y, Fill::EvenOdd);
        if (e == chain)
          in = p;
        else if (e->mode == 1)
          in = p;
        else if (e->mode == 2)
          in = in && !p;
        else if (e->mode == 3)
          in = in || p;
        else if (e->mode == 4)
          in = in != p;
        else
          in = in && p;
      }
      g.at(x, y) = in ? 1 : 0;
    }
  return g;
}

// A grid from rows of '#' and '.'.
inline Grid FromRows(const std::vector<std::string>& rows) {
  Grid g(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) g.at(x, y) = rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#' ? 1 : 0;
  return g;
}

}  // namespace reference
