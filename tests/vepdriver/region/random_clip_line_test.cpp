// Random polylines cut to random chains of rectangles and diamonds: every
// point of the polyline clearly inside the region (by a point-in-polygon
// reference evaluated from the chain's modes) lies on a piece, no point
// clearly outside does, and the pieces' inner vertices are polyline
// vertices in the polyline's order.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "vepdriver.h"
#include "vepdriver/region/test_chain.h"

namespace {

struct Pt {
  double x, y;
};

bool InPolygon(const std::vector<POINT>& poly, Pt p) {
  bool in = false;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const POINT& a = poly[i];
    const POINT& b = poly[(i + 1) % n];
    if ((a.y > p.y) != (b.y > p.y)) {
      const double x = a.x + (p.y - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
      if (x > p.x) in = !in;
    }
  }
  return in;
}

bool InChain(const std::vector<TestPolygon>& chain, Pt p) {
  bool in = false;
  for (size_t i = 0; i < chain.size(); ++i) {
    const bool q = InPolygon(chain[i].points, p);
    const int m = chain[i].mode;
    if (i == 0 || m == 1)
      in = q;
    else if (m == 2)
      in = in && !q;
    else if (m == 3)
      in = in || q;
    else if (m == 4)
      in = in != q;
    else
      in = in && q;
  }
  return in;
}

double SegmentDistance(Pt p, POINT a, POINT b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
  double t = len == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double EdgeDistance(const std::vector<TestPolygon>& chain, Pt p) {
  double best = 1e9;
  for (const TestPolygon& poly : chain)
    for (size_t i = 0; i < poly.points.size(); ++i)
      best = std::min(best, SegmentDistance(p, poly.points[i], poly.points[(i + 1) % poly.points.size()]));
  return best;
}

}  // namespace

TEST(RandomClipLine, PiecesCoverExactlyTheInsideInOrder) {
  std::mt19937 random(777);
  std::uniform_int_distribution<int> coord(0, 40), size(2, 20), count(1, 5), mode(0, 4), shape(0, 9), line(-5, 45),
      length(2, 12);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<TestPolygon> polygons;
    for (int i = 0, n = count(random); i < n; ++i) {
      const int m = mode(random);
      if (shape(random) < 6) {
        const int l = coord(random), t = coord(random);
        polygons.push_back({m, Rect(l, t, l + size(random), t + size(random))});
      } else {
        const int cx = coord(random), cy = coord(random), r = size(random);
        polygons.push_back({m, {{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}});
      }
    }
    std::vector<POINT> pts;
    for (int i = 0, n = length(random); i < n; ++i) pts.push_back({line(random), line(random)});

    TestChain chain(polygons);
    QM_PointerArray array(0, nullptr, QM_Free);
    QM_ClipLine(chain.get(), pts.data(), static_cast<int>(pts.size()), &array);
    std::vector<std::vector<POINT>> pieces;
    for (int i = 0; i < array.GetCount(); ++i) {
      const int* block = static_cast<const int*>(array.GetData(i));
      const POINT* p = reinterpret_cast<const POINT*>(block + 1);
      ASSERT_GE(block[0], 2);
      pieces.emplace_back(p, p + block[0]);
    }

    // Inner vertices are polyline vertices, in order.
    size_t cursor = 0;
    for (const auto& piece : pieces)
      for (size_t k = 1; k + 1 < piece.size(); ++k) {
        while (cursor < pts.size() && (pts[cursor].x != piece[k].x || pts[cursor].y != piece[k].y)) ++cursor;
        ASSERT_LT(cursor, pts.size()) << "trial " << trial;
        ++cursor;
      }

    // Samples away from the region's edges (rounded cut points move a
    // piece by less than 0.71) are on a piece exactly when inside.
    for (size_t i = 0; i + 1 < pts.size(); ++i)
      for (int k = 0; k < 64; ++k) {
        const double t = (k + 0.37) / 64;
        const Pt s{pts[i].x + t * (pts[i + 1].x - pts[i].x), pts[i].y + t * (pts[i + 1].y - pts[i].y)};
        if (EdgeDistance(polygons, s) < 1.5) continue;
        double nearest = 1e9;
        for (const auto& piece : pieces)
          for (size_t j = 0; j + 1 < piece.size(); ++j)
            nearest = std::min(nearest, SegmentDistance(s, piece[j], piece[j + 1]));
        ASSERT_EQ(InChain(polygons, s), nearest < 0.75)
            << "trial " << trial << " segment " << i << " t " << t << " at " << s.x << "," << s.y;
      }
  }
}
