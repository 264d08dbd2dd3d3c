// An exact reference for the region tests, in integers: areas, where a
// point lies against a polygon, and whether the polygons of a chain
// overlap.
//
// Points are given in half units (x2 = 2x), so that the lattice points and
// the half-integer points between them, edge midpoints included, are all
// reachable. Coordinates are those of the small test shapes (well below
// 2^20), so every product fits a 64-bit integer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "vepdriver.h"

namespace exact {

struct Polygon {
  const POINT* points;
  int count;
};

// Twice the signed area (shoelace formula).
inline int64_t TwiceArea(const POINT* p, int n) {
  int64_t sum = 0;
  for (int i = 0; i < n; ++i) {
    const POINT& a = p[i];
    const POINT& b = p[(i + 1) % n];
    sum += static_cast<int64_t>(a.x) * b.y - static_cast<int64_t>(b.x) * a.y;
  }
  return sum;
}

// Sign of (b - a) x (c - a), all in half units.
inline int Turn(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy) {
  const int64_t cross = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

// Where the half-unit point (x2, y2) lies: 1 inside (non-zero winding),
// 0 on an edge, -1 outside; the winding number goes to *winding.
inline int Locate(const Polygon& poly, int64_t x2, int64_t y2, int* winding = nullptr) {
  int w = 0;
  for (int i = 0; i < poly.count; ++i) {
    const int64_t ax = 2 * static_cast<int64_t>(poly.points[i].x), ay = 2 * static_cast<int64_t>(poly.points[i].y);
    const POINT& q = poly.points[(i + 1) % poly.count];
    const int64_t bx = 2 * static_cast<int64_t>(q.x), by = 2 * static_cast<int64_t>(q.y);
    const int side = Turn(ax, ay, bx, by, x2, y2);
    if (side == 0 && std::min(ax, bx) <= x2 && x2 <= std::max(ax, bx) && std::min(ay, by) <= y2 &&
        y2 <= std::max(ay, by))
      return 0;
    if (ay <= y2 && by > y2 && side > 0) ++w;
    if (by <= y2 && ay > y2 && side < 0) --w;
  }
  if (winding != nullptr) *winding = w;
  return w != 0 ? 1 : -1;
}

// Locate, with a quick answer (-1) for points outside the polygon's box.
struct BoxedPolygon {
  Polygon polygon;
  int64_t left, top, right, bottom;  // in half units
  explicit BoxedPolygon(const Polygon& p) : polygon(p) {
    left = right = 2 * static_cast<int64_t>(p.points[0].x);
    top = bottom = 2 * static_cast<int64_t>(p.points[0].y);
    for (int k = 1; k < p.count; ++k) {
      left = std::min<int64_t>(left, 2 * static_cast<int64_t>(p.points[k].x));
      right = std::max<int64_t>(right, 2 * static_cast<int64_t>(p.points[k].x));
      top = std::min<int64_t>(top, 2 * static_cast<int64_t>(p.points[k].y));
      bottom = std::max<int64_t>(bottom, 2 * static_cast<int64_t>(p.points[k].y));
    }
  }
  int Locate(int64_t x2, int64_t y2) const {
    if (x2 < left || x2 > right || y2 < top || y2 > bottom) return -1;
    return exact::Locate(polygon, x2, y2);
  }
};

// The segments a-b and c-d cross at one point that is inside both.
inline bool ProperlyCross(const POINT& a, const POINT& b, const POINT& c, const POINT& d) {
  const int o1 = Turn(a.x, a.y, b.x, b.y, c.x, c.y), o2 = Turn(a.x, a.y, b.x, b.y, d.x, d.y);
  const int o3 = Turn(c.x, c.y, d.x, d.y, a.x, a.y), o4 = Turn(c.x, c.y, d.x, d.y, b.x, b.y);
  return o1 * o2 < 0 && o3 * o4 < 0;
}

// The chain's polygons (an element without points, as an empty standard
// form has, is none).
inline std::vector<Polygon> ElementsOf(const QM_ClipRgn* chain) {
  std::vector<Polygon> out;
  for (const QM_ClipRgn* e = chain; e != nullptr; e = e->next)
    if (e->points != nullptr && e->count > 0) out.push_back({e->points, e->count});
  return out;
}

// Why two polygons of the chain overlap, or "" when none do and each one
// fills the same under both fill rules. Two polygons overlap when an edge
// of one crosses an edge of the other, or when some lattice or half-integer
// point lies inside one and inside or on the other (edge midpoints and
// vertices among them, so that a polygon whose corners or edges enter the
// other one is found, however thin the overlap). Every point looked at
// (all of a small polygon's box) is also wound round at most once by each
// polygon.
inline std::string FindOverlap(const QM_ClipRgn* chain) {
  const std::vector<Polygon> polys = ElementsOf(chain);
  std::ostringstream why;
  for (size_t i = 0; i < polys.size(); ++i)
    for (size_t j = i + 1; j < polys.size(); ++j)
      for (int a = 0; a < polys[i].count; ++a)
        for (int b = 0; b < polys[j].count; ++b) {
          const POINT& p0 = polys[i].points[a];
          const POINT& p1 = polys[i].points[(a + 1) % polys[i].count];
          const POINT& q0 = polys[j].points[b];
          const POINT& q1 = polys[j].points[(b + 1) % polys[j].count];
          if (ProperlyCross(p0, p1, q0, q1)) {
            why << "edges of elements " << i << " and " << j << " cross: (" << p0.x << "," << p0.y << ")-(" << p1.x
                << "," << p1.y << ") and (" << q0.x << "," << q0.y << ")-(" << q1.x << "," << q1.y << ")";
            return why.str();
          }
        }
  struct Box {
    int64_t left, top, right, bottom;
  };
  std::vector<Box> boxes;
  for (const Polygon& p : polys) {
    Box b{2 * static_cast<int64_t>(p.points[0].x), 2 * static_cast<int64_t>(p.points[0].y),
          2 * static_cast<int64_t>(p.points[0].x), 2 * static_cast<int64_t>(p.points[0].y)};
    for (int k = 0; k < p.count; ++k) {
      b.left = std::min<int64_t>(b.left, 2 * static_cast<int64_t>(p.points[k].x));
      b.right = std::max<int64_t>(b.right, 2 * static_cast<int64_t>(p.points[k].x));
      b.top = std::min<int64_t>(b.top, 2 * static_cast<int64_t>(p.points[k].y));
      b.bottom = std::max<int64_t>(b.bottom, 2 * static_cast<int64_t>(p.points[k].y));
    }
    boxes.push_back(b);
  }
  // Points where two boxes meet (and, for small boxes, all of a box for the
  // winding).
  constexpr int64_t kWholeBox = 1 << 16;
  for (size_t i = 0; i < polys.size(); ++i) {
    const Box& b = boxes[i];
    const bool whole = (b.right - b.left + 1) * (b.bottom - b.top + 1) <= kWholeBox;
    for (int64_t y = b.top; y <= b.bottom; ++y)
      for (int64_t x = b.left; x <= b.right; ++x) {
        bool shared = false;
        for (size_t j = 0; j < polys.size() && !shared; ++j)
          shared = j != i && x >= boxes[j].left && x <= boxes[j].right && y >= boxes[j].top && y <= boxes[j].bottom;
        if (!shared && !whole) {
          // Skip to the next box met on this row, if any.
          int64_t next = b.right + 1;
          for (size_t j = 0; j < polys.size(); ++j)
            if (j != i && y >= boxes[j].top && y <= boxes[j].bottom && boxes[j].left > x)
              next = std::min(next, boxes[j].left);
          x = next - 1;
          continue;
        }
        int winding = 0;
        const int where = Locate(polys[i], x, y, &winding);
        if (where > 0 && (winding > 1 || winding < -1)) {
          why << "element " << i << " winds " << winding << " times round (" << x / 2.0 << "," << y / 2.0 << ")";
          return why.str();
        }
        if (where <= 0) continue;
        for (size_t j = 0; j < polys.size(); ++j) {
          if (j == i || x < boxes[j].left || x > boxes[j].right || y < boxes[j].top || y > boxes[j].bottom) continue;
          if (Locate(polys[j], x, y) >= 0) {
            why << "(" << x / 2.0 << "," << y / 2.0 << ") is inside element " << i << " and in element " << j;
            return why.str();
          }
        }
      }
  }
  return "";
}

// Whether the chain's region holds the half-unit point, evaluated from its
// combine modes (1 copy, 2 difference, 3 union, 4 exclusive or, else
// intersection), each element filled even-odd. For points on no edge.
inline bool ChainHolds(const QM_ClipRgn* chain, int64_t x2, int64_t y2) {
  bool in = false;
  for (const QM_ClipRgn* e = chain; e != nullptr; e = e->next) {
    bool p = false;
    if (e->points != nullptr && e->count >= 3) {
      int winding = 0;
      Locate({e->points, e->count}, x2, y2, &winding);
      p = (winding % 2) != 0;
    }
    if (e == chain || e->mode == 1)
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
  return in;
}

// Twice the total area of the chain's polygons.
inline int64_t TwiceTotalArea(const QM_ClipRgn* chain) {
  int64_t sum = 0;
  for (const QM_ClipRgn* e = chain; e != nullptr; e = e->next) {
    const int64_t a = TwiceArea(e->points, e->count);
    sum += a < 0 ? -a : a;
  }
  return sum;
}

}  // namespace exact
