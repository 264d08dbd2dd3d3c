#include "raster/polygon_scan.h"

#include <gtest/gtest.h>
#include <stdint.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "pixel_grid.h"

namespace {

using raster_test::Picture;
using raster_test::ReferenceInside;
using raster_test::Scan;
using raster_test::Window;
using Rows = std::vector<std::string>;

struct FillCase {
  const char* name;
  std::vector<POINT> points;
  std::vector<int> counts;
  int fillMode;
  Window window;
  Rows expected;
};

// Expected pixels worked out by hand from GDI's rule: pixel (x, y) is
// painted when the point (x, y) is inside, a point on an entering edge is
// in and one on a leaving edge is out, an edge covers its rows from the
// top one up to but not including the bottom one. The pentagram rows come
// from an exact rational point-in-polygon evaluation of that rule.
const std::vector<FillCase>& FillCases() {
  static const std::vector<FillCase> cases = {
      {"square",
       {{2, 2}, {6, 2}, {6, 6}, {2, 6}},
       {4},
       ALTERNATE,
       {0, 0, 8, 8},
       {"........", "........", "..####..", "..####..", "..####..", "..####..", "........", "........"}},
      {"square drawn the other way",
       {{2, 2}, {2, 6}, {6, 6}, {6, 2}},
       {4},
       WINDING,
       {0, 0, 8, 8},
       {"........", "........", "..####..", "..####..", "..####..", "..####..", "........", "........"}},
      {"triangle",
       {{4, 0}, {8, 8}, {0, 8}},
       {3},
       ALTERNATE,
       {0, 0, 8, 8},
       {"........", "....#...", "...##...", "...###..", "..####..", "..#####.", ".######.", ".#######"}},
      // The diagonal passes through the pixels' points: on the right of
      // the figure it leaves them out...
      {"lower diagonal half", {{0, 0}, {4, 4}, {0, 4}}, {3}, ALTERNATE, {0, 0, 4, 4}, {"....", "#...", "##..", "###."}},
      // ...and on the left it takes them in.
      {"upper diagonal half", {{0, 0}, {4, 0}, {4, 4}}, {3}, ALTERNATE, {0, 0, 4, 4}, {"####", ".###", "..##", "...#"}},
      {"bow-tie alternate",
       {{0, 0}, {8, 8}, {8, 0}, {0, 8}},
       {4},
       ALTERNATE,
       {0, 0, 8, 8},
       {"........", "#......#", "##....##", "###..###", "########", "###..###", "##....##", "#......#"}},
      // The two lobes wind in opposite senses, both non-zero: the same.
      {"bow-tie winding",
       {{0, 0}, {8, 8}, {8, 0}, {0, 8}},
       {4},
       WINDING,
       {0, 0, 8, 8},
       {"........", "#......#", "##....##", "###..###", "########", "###..###", "##....##", "#......#"}},
      {"pentagram alternate",
       {{8, 0}, {13, 15}, {0, 5}, {16, 5}, {3, 15}},
       {5},
       ALTERNATE,
       {0, 0, 16, 16},
       {"................", "........#.......", "........#.......", ".......##.......", ".......###......",
        "#######...######", "..####....#####.", "...###.....###..", "....##.....##...", ".....#..........",
        ".....##...##....", ".....###.###....", "....###...##....", "....##.....##...", "....#.......#...",
        "................"}},
      {"pentagram winding",
       {{8, 0}, {13, 15}, {0, 5}, {16, 5}, {3, 15}},
       {5},
       WINDING,
       {0, 0, 16, 16},
       {"................", "........#.......", "........#.......", ".......##.......", ".......###......",
        "################", "..#############.", "...###########..", "....#########...", ".....######.....",
        ".....#######....", ".....#######....", "....###...##....", "....##.....##...", "....#.......#...",
        "................"}},
      // Two overlapping squares of one figure, drawn the same way round.
      {"overlap alternate",
       {{0, 0}, {5, 0}, {5, 5}, {0, 5}, {2, 2}, {7, 2}, {7, 7}, {2, 7}},
       {4, 4},
       ALTERNATE,
       {0, 0, 8, 8},
       {"#####...", "#####...", "##...##.", "##...##.", "##...##.", "..#####.", "..#####.", "........"}},
      {"overlap winding",
       {{0, 0}, {5, 0}, {5, 5}, {0, 5}, {2, 2}, {7, 2}, {7, 7}, {2, 7}},
       {4, 4},
       WINDING,
       {0, 0, 8, 8},
       {"#####...", "#####...", "#######.", "#######.", "#######.", "..#####.", "..#####.", "........"}},
      // Drawn opposite ways round, the overlap winds to zero.
      {"overlap winding opposed",
       {{0, 0}, {5, 0}, {5, 5}, {0, 5}, {2, 2}, {2, 7}, {7, 7}, {7, 2}},
       {4, 4},
       WINDING,
       {0, 0, 8, 8},
       {"#####...", "#####...", "##...##.", "##...##.", "##...##.", "..#####.", "..#####.", "........"}},
      // Only the bounds are painted; the window is offset from the origin.
      {"clipped to bounds",
       {{-100, -100}, {100, -100}, {100, 3}, {-100, 3}},
       {4},
       ALTERNATE,
       {-2, 0, 4, 5},
       {"####", "####", "####", "....", "...."}},
      {"zero area",
       {{1, 1}, {6, 6}, {3, 3}, {1, 1}, {5, 1}},
       {5},
       ALTERNATE,
       {0, 0, 8, 8},
       {"........", "........", "........", "........", "........", "........", "........", "........"}},
      {"too few points",
       {{1, 1}, {6, 6}, {0, 6}},
       {0, 1, 2},
       WINDING,
       {0, 0, 8, 8},
       {"........", "........", "........", "........", "........", "........", "........", "........"}},
  };
  return cases;
}

TEST(ScanPolygons, PaintsThePixelsWhoseCentresAreInside) {
  for (const FillCase& c : FillCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Picture(Scan(c.points, c.counts, c.fillMode, c.window), c.window), c.expected);
  }
}

TEST(ScanPolygons, SpansComeInRowOrderNeverTouching) {
  const FillCase& star = FillCases()[7];
  std::vector<raster::Span> spans = Scan(star.points, star.counts, WINDING, star.window);
  for (size_t i = 1; i < spans.size(); ++i) {
    const raster::Span& a = spans[i - 1];
    const raster::Span& b = spans[i];
    EXPECT_TRUE(a.y < b.y || (a.y == b.y && a.x1 < b.x0)) << "span " << i;
  }
}

// Triangles fanned round an inner point tile the square exactly: every
// pixel once (Picture fails the test on a pixel painted twice).
TEST(ScanPolygons, FansOfTrianglesCoverTheirSquareExactlyOnce) {
  std::mt19937 random(7);
  const Window window{0, 0, 24, 24};
  const std::vector<POINT> rim = {{0, 0}, {9, 0}, {24, 0}, {24, 13}, {24, 24}, {5, 24}, {0, 24}, {0, 17}};
  for (int trial = 0; trial < 40; ++trial) {
    POINT centre{static_cast<LONG>(1 + random() % 23), static_cast<LONG>(1 + random() % 23)};
    std::vector<raster::Span> all;
    for (size_t i = 0; i < rim.size(); ++i) {
      std::vector<POINT> triangle = {centre, rim[i], rim[(i + 1) % rim.size()]};
      int mode = trial % 2 ? WINDING : ALTERNATE;
      std::vector<raster::Span> spans = Scan(triangle, {3}, mode, window);
      all.insert(all.end(), spans.begin(), spans.end());
    }
    EXPECT_EQ(Picture(all, window), Rows(24, std::string(24, '#'))) << "centre " << centre.x << "," << centre.y;
  }
}

TEST(ScanPolygons, RandomPolygonsMatchPointInPolygonReference) {
  std::mt19937 random(12345);
  const Window window{-2, -3, 30, 28};
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<POINT> points;
    std::vector<int> counts;
    int polygons = 1 + static_cast<int>(random() % 3);
    for (int p = 0; p < polygons; ++p) {
      int n = 2 + static_cast<int>(random() % 8);
      counts.push_back(n);
      for (int i = 0; i < n; ++i) {
        points.push_back({static_cast<LONG>(random() % 40) - 6, static_cast<LONG>(random() % 40) - 8});
      }
    }
    int mode = trial % 2 ? WINDING : ALTERNATE;
    Rows expected(window.height, std::string(window.width, '.'));
    for (int y = 0; y < window.height; ++y) {
      for (int x = 0; x < window.width; ++x) {
        if (ReferenceInside(points, counts, mode, window.x0 + x, window.y0 + y)) expected[y][x] = '#';
      }
    }
    ASSERT_EQ(Picture(Scan(points, counts, mode, window), window), expected) << "trial " << trial;
  }
}

// Near the 32-bit limits the products no longer fit in 64 bits.
TEST(ScanPolygons, HugeCoordinatesAreExact) {
  const Window nearOrigin{0, 0, 4, 4};
  // A slope-one edge from one corner of the coordinate space to the other
  // passes through the pixels' points as the small one does.
  std::vector<POINT> lower = {{INT32_MIN, INT32_MIN}, {2147483646, 2147483646}, {INT32_MIN, 2147483646}};
  EXPECT_EQ(Picture(Scan(lower, {3}, ALTERNATE, nearOrigin), nearOrigin), (Rows{"....", "#...", "##..", "###."}));
  std::vector<POINT> upper = {{INT32_MIN, INT32_MIN}, {2147483646, INT32_MIN}, {2147483646, 2147483646}};
  EXPECT_EQ(Picture(Scan(upper, {3}, WINDING, nearOrigin), nearOrigin), (Rows{"####", ".###", "..##", "...#"}));

  // The same edge near its far end, where (y - top) * dx passes 2^63.
  const Window farEnd{2147483640, 2147483640, 4, 4};
  EXPECT_EQ(Picture(Scan(lower, {3}, ALTERNATE, farEnd), farEnd), (Rows{"....", "#...", "##..", "###."}));
  EXPECT_EQ(Picture(Scan(upper, {3}, ALTERNATE, farEnd), farEnd), (Rows{"####", ".###", "..##", "...#"}));

  // Falling the other way, x + y = -2, with products below -2^63.
  std::vector<POINT> falling = {{INT32_MIN, INT32_MIN}, {2147483646, INT32_MIN}, {INT32_MIN, 2147483646}};
  const Window aroundOrigin{-3, -3, 4, 4};
  EXPECT_EQ(Picture(Scan(falling, {3}, ALTERNATE, aroundOrigin), aroundOrigin), (Rows{"####", "###.", "##..", "#..."}));

  // The whole coordinate space, seen through a window at its far corner.
  std::vector<POINT> everything = {
      {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX}};
  const Window corner{INT32_MAX - 3, INT32_MAX - 2, 3, 2};
  EXPECT_EQ(Picture(Scan(everything, {4}, ALTERNATE, corner), corner), (Rows{"###", "###"}));
  const Window far{INT32_MIN, INT32_MIN, 2, 2};
  EXPECT_EQ(Picture(Scan(everything, {4}, ALTERNATE, far), far), (Rows{"##", "##"}));

  // The pentagram moved to each far corner paints the same pixels there.
  const FillCase& star = FillCases()[8];
  for (int64_t shift : {int64_t{2147483647 - 16}, int64_t{INT32_MIN}}) {
    std::vector<POINT> moved;
    for (POINT p : star.points) moved.push_back({static_cast<LONG>(p.x + shift), static_cast<LONG>(p.y + shift)});
    const Window window{static_cast<int32_t>(shift), static_cast<int32_t>(shift), 16, 16};
    EXPECT_EQ(Picture(Scan(moved, star.counts, WINDING, window), window), star.expected) << shift;
  }
}

// a * b <= c * d exactly, for |a|, |b|, |c|, |d| below 2^33, by long
// multiplication in 16-bit digits (the products need up to 66 bits).
bool ProductAtMost(int64_t a, int64_t b, int64_t c, int64_t d) {
  struct Signed {
    int sign;
    uint32_t digits[5];  // least significant first; 2^66 fits in five
  };
  auto product = [](int64_t x, int64_t y) {
    Signed p{};
    p.sign = (x == 0 || y == 0) ? 0 : ((x < 0) != (y < 0) ? -1 : 1);
    uint64_t ux = x < 0 ? uint64_t(-x) : uint64_t(x), uy = y < 0 ? uint64_t(-y) : uint64_t(y);
    uint32_t dx[3] = {uint32_t(ux & 0xffff), uint32_t((ux >> 16) & 0xffff), uint32_t(ux >> 32)};
    uint32_t dy[3] = {uint32_t(uy & 0xffff), uint32_t((uy >> 16) & 0xffff), uint32_t(uy >> 32)};
    uint64_t acc[5] = {};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) acc[i + j] += uint64_t(dx[i]) * dy[j];
    uint64_t carry = 0;
    for (int k = 0; k < 5; ++k) {
      uint64_t v = acc[k] + carry;
      p.digits[k] = uint32_t(v & 0xffff);
      carry = v >> 16;
    }
    return p;
  };
  auto magnitudeLess = [](const Signed& x, const Signed& y) {
    for (int k = 4; k >= 0; --k) {
      if (x.digits[k] != y.digits[k]) return x.digits[k] < y.digits[k];
    }
    return false;
  };
  Signed left = product(a, b), right = product(c, d);
  if (left.sign != right.sign) return left.sign < right.sign;
  if (left.sign == 0) return true;
  bool less = left.sign > 0 ? magnitudeLess(left, right) : magnitudeLess(right, left);
  bool equal = !magnitudeLess(left, right) && !magnitudeLess(right, left);
  return less || equal;
}

// The reference rule again, exact for every 32-bit coordinate.
bool HugeReferenceInside(const std::vector<POINT>& points, int mode, int64_t x, int64_t y) {
  int winding = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    POINT a = points[i], b = points[(i + 1) % points.size()];
    int64_t xa = a.x, ya = a.y, xb = b.x, yb = b.y;
    int dir = yb > ya ? 1 : -1;
    if (ya > yb) {
      std::swap(ya, yb);
      std::swap(xa, xb);
    }
    if (!(ya <= y && y < yb)) continue;
    if (ProductAtMost(y - ya, xb - xa, x - xa, yb - ya)) winding += dir;
  }
  return mode == ALTERNATE ? (winding % 2) != 0 : winding != 0;
}

// Polygons spread over the whole coordinate space, seen through small
// windows placed where their edges pass.
TEST(ScanPolygons, RandomHugePolygonsMatchTheExactReference) {
  std::mt19937 random(2718);
  // Half the polygons have their corners near the corners of the space,
  // where edge products pass 64 bits.
  auto anywhere = [&random] { return static_cast<LONG>(static_cast<int32_t>(random())); };
  auto nearLimit = [&random] {
    int32_t in = static_cast<int32_t>(random() % (1u << 20));
    return static_cast<LONG>(random() % 2 ? INT32_MIN + in : INT32_MAX - in);
  };
  int windowsWithEdges = 0;
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<POINT> points;
    int n = 3 + static_cast<int>(random() % 5);
    for (int i = 0; i < n; ++i) {
      points.push_back(trial % 4 < 2 ? POINT{anywhere(), anywhere()} : POINT{nearLimit(), nearLimit()});
    }
    // A window around a point on the first edge, so the edges cross it.
    const POINT a = points[0], b = points[1];
    const double t = (random() % 1000) / 1000.0;
    int64_t cx = static_cast<int64_t>(a.x + t * (double(b.x) - a.x));
    int64_t cy = static_cast<int64_t>(a.y + t * (double(b.y) - a.y));
    cx = std::min<int64_t>(std::max<int64_t>(cx - 8, INT32_MIN), INT32_MAX - 16);
    cy = std::min<int64_t>(std::max<int64_t>(cy - 8, INT32_MIN), INT32_MAX - 16);
    const Window window{static_cast<int32_t>(cx), static_cast<int32_t>(cy), 16, 16};
    int mode = trial % 2 ? WINDING : ALTERNATE;
    Rows expected(16, std::string(16, '.'));
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        if (HugeReferenceInside(points, mode, window.x0 + x, window.y0 + y)) expected[y][x] = '#';
      }
    }
    ASSERT_EQ(Picture(Scan(points, {n}, mode, window), window), expected) << "trial " << trial;
    bool painted = false, unpainted = false;
    for (const std::string& row : expected) {
      painted = painted || row.find('#') != std::string::npos;
      unpainted = unpainted || row.find('.') != std::string::npos;
    }
    if (painted && unpainted) ++windowsWithEdges;
  }
  // Most windows must see an edge, or the test would prove little.
  EXPECT_GT(windowsWithEdges, 200);
}

TEST(ScanPolygons, WorkIsBoundedByTheRowsInsideTheBounds) {
  // Four thousand million rows of slanted edges, seen through two rows.
  std::vector<POINT> sliver = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN + 1, INT32_MAX}};
  const Window window{-1, -1, 3, 2};
  // Left of the slope-one edge: x < y.
  EXPECT_EQ(Picture(Scan(sliver, {3}, ALTERNATE, window), window), (Rows{"...", "#.."}));
  RECT empty{5, 5, 5, 9};
  int calls = 0;
  EXPECT_TRUE(raster::ScanPolygons(sliver.data(), std::vector<int>{3}.data(), 1, WINDING, empty,
                                   [&calls](const raster::Span&) { ++calls; }));
  EXPECT_EQ(calls, 0);
}

TEST(ScanPolygons, RefusesBadInputAndEmitsNothing) {
  const POINT square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const RECT bounds{0, 0, 8, 8};
  const int four[] = {4};
  const int negative[] = {4, -1};
  const int huge[] = {0x7fffffff, 0x7fffffff, 0x7fffffff};
  int calls = 0;
  auto count = [&calls](const raster::Span&) { ++calls; };
  EXPECT_FALSE(raster::ScanPolygons(square, four, -1, ALTERNATE, bounds, count));
  EXPECT_FALSE(raster::ScanPolygons(square, negative, 2, ALTERNATE, bounds, count));
  EXPECT_FALSE(raster::ScanPolygons(nullptr, four, 1, ALTERNATE, bounds, count));
  EXPECT_FALSE(raster::ScanPolygons(square, nullptr, 1, ALTERNATE, bounds, count));
  EXPECT_FALSE(raster::ScanPolygons(square, four, 1, 0, bounds, count));
  EXPECT_FALSE(raster::ScanPolygons(square, four, 1, 3, bounds, count));
  EXPECT_FALSE(raster::ScanPolygons(square, huge, 3, WINDING, bounds, count));
  EXPECT_EQ(calls, 0);
  // No polygons at all is no error.
  EXPECT_TRUE(raster::ScanPolygons(nullptr, nullptr, 0, WINDING, bounds, count));
  EXPECT_EQ(calls, 0);
}

TEST(ScanPolygonRows, GroupsRowsWhoseCrossingsDoNotMove) {
  const POINT points[] = {{0, 0}, {6, 0}, {6, 1000000}, {0, 1000000}, {10, 0}, {14, 4}, {10, 4}};
  const int counts[] = {4, 3};
  const RECT bounds{-100, -100, 100, 2000000};
  std::vector<std::string> groups;
  EXPECT_TRUE(raster::ScanPolygonRows(
      points, counts, 2, ALTERNATE, bounds, 100, [&groups](int32_t top, int32_t bottom, const int32_t* runs, size_t n) {
        std::string g = std::to_string(top) + "-" + std::to_string(bottom) + ":";
        for (size_t i = 0; i < n; ++i) {
          g += " " + std::to_string(runs[2 * i]) + ".." + std::to_string(runs[2 * i + 1]);
        }
        groups.push_back(g);
        return true;
      }));
  // The triangle's left edge is vertical, its hypotenuse leaves out the
  // pixel it passes through on each row (x = 10 + y).
  EXPECT_EQ(groups, (std::vector<std::string>{"0-1: 0..6", "1-2: 0..6 10..11", "2-3: 0..6 10..12", "3-4: 0..6 10..13",
                                              "4-1000000: 0..6"}));
}

}  // namespace
