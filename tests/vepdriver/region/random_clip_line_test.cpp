// Random polylines cut to random chains of rectangles and diamonds: every
// point of the polyline clearly inside the region (by a point-in-polygon
// reference evaluated from the chain's modes) lies on a piece, no point
// clearly outside does, and the pieces' inner vertices are polyline
// vertices in the polyline's order. And rectangles on a common grid, whose
// sides coincide, under every combine mode, with lines along and between
// the grid lines: checked exactly against the region on both sides of
// every unit of line.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "vepdriver.h"
#include "vepdriver/region/exact_reference.h"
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

namespace {

// Unit steps of axis-parallel lines, by their midpoints in half units
// (one coordinate odd): how many times a line or its pieces pass each.
using StepCount = std::map<std::pair<int64_t, int64_t>, int>;

void AddSteps(const POINT& p, const POINT& q, StepCount& steps) {
  const int64_t dx = (q.x > p.x) - (q.x < p.x), dy = (q.y > p.y) - (q.y < p.y);
  for (int64_t x = p.x, y = p.y; x != q.x || y != q.y; x += dx, y += dy) ++steps[{2 * x + dx, 2 * y + dy}];
}

}  // namespace

TEST(RandomClipLine, AlongSidesSharedOnAGridUnderEveryMode) {
  std::mt19937 random(4711);
  std::uniform_int_distribution<int> cell(0, 6), span(1, 4), count(2, 6), mode(0, 4), step(-4, 4), axis(0, 1),
      same(0, 6);
  for (int trial = 0; trial < 3000; ++trial) {
    // Mostly one mode, so that runs of it (which are combined in one go)
    // are common, with the others mixed in.
    const int usual = mode(random);
    std::vector<TestPolygon> polygons;
    for (int i = 0, n = count(random); i < n; ++i) {
      LONG l = 6 * cell(random), t = 6 * cell(random);
      const LONG w = 6 * span(random), h = 6 * span(random);
      if (i > 0 && axis(random) == 0) {
        // Against the one before, sharing part of a side.
        const std::vector<POINT>& before = polygons.back().points;  // (l, t) (r, t) (r, b) (l, b)
        if (axis(random) == 0)
          l = axis(random) == 0 ? before[1].x : before[0].x - w;
        else
          t = axis(random) == 0 ? before[2].y : before[0].y - h;
      }
      const int m = same(random) < 5 ? usual : mode(random);
      polygons.push_back({i == 0 ? 1 : m, Rect(l, t, l + w, t + h)});
    }
    // The line runs along sides of the rectangles (where shared sides lie),
    // each drawn a little past both ends, and between them along the grid
    // lines and halfway between them, turning at right angles.
    std::uniform_int_distribution<size_t> which(0, polygons.size() - 1);
    std::uniform_int_distribution<int> side(0, 3), past(0, 2);
    std::vector<POINT> line{{3 * cell(random) * 2, 3 * cell(random) * 2}};
    auto go = [&line](POINT p) {
      if (p.x != line.back().x && p.y != line.back().y) line.push_back({p.x, line.back().y});
      if (p.x != line.back().x || p.y != line.back().y) line.push_back(p);
    };
    for (int k = 0; k < 4; ++k) {
      const std::vector<POINT>& r = polygons[which(random)].points;
      const int s0 = side(random);
      POINT from = r[s0], to = r[(s0 + 1) % 4];
      const LONG ex = (to.x > from.x) - (to.x < from.x), ey = (to.y > from.y) - (to.y < from.y);
      const LONG before = 3 * past(random), after = 3 * past(random);
      from = {from.x - ex * before, from.y - ey * before};
      to = {to.x + ex * after, to.y + ey * after};
      if (axis(random) == 0) std::swap(from, to);
      go(from);
      go(to);
      if (axis(random) == 0) go({to.x + 3 * step(random), to.y + 3 * step(random)});
    }
    if (line.size() < 2) continue;

    TestChain chain(polygons);
    // A unit of line belongs to the region when the region lies on at
    // least one side of it: the half-integer points beside its midpoint lie
    // on no side of any rectangle.
    StepCount expected;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      StepCount all;
      AddSteps(line[i], line[i + 1], all);
      for (const auto& [mid, times] : all) {
        const bool vertical = (mid.second % 2) != 0;
        const int64_t ax = vertical ? mid.first - 1 : mid.first, ay = vertical ? mid.second : mid.second - 1;
        const int64_t bx = vertical ? mid.first + 1 : mid.first, by = vertical ? mid.second : mid.second + 1;
        if (exact::ChainHolds(chain.get(), ax, ay) || exact::ChainHolds(chain.get(), bx, by)) expected[mid] += times;
      }
    }
    QM_ClipRgn* standard = VEPDriver::QM_CloneRgnData(chain.get());
    VEPDriver::QM_StandardClipRgn(standard, nullptr);
    for (const QM_ClipRgn* form : {chain.get(), static_cast<const QM_ClipRgn*>(standard)}) {
      if (form->count == 0) {
        ASSERT_TRUE(expected.empty()) << "trial " << trial;
        continue;
      }
      QM_PointerArray array(0, nullptr, QM_Free);
      QM_ClipLine(form, line.data(), static_cast<int>(line.size()), &array);
      StepCount got;
      for (int k = 0; k < array.GetCount(); ++k) {
        const int* block = static_cast<const int*>(array.GetData(k));
        const POINT* p = reinterpret_cast<const POINT*>(block + 1);
        for (int j = 0; j + 1 < block[0]; ++j) {
          ASSERT_TRUE(p[j].x == p[j + 1].x || p[j].y == p[j + 1].y) << "trial " << trial;
          AddSteps(p[j], p[j + 1], got);
        }
      }
      ASSERT_EQ(got, expected) << "trial " << trial << (form == chain.get() ? "" : ", standard form");
    }
    VEPDriver::QM_DeleteRgn(standard);
  }
}
