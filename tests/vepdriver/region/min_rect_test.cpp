#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "vepdriver.h"
#include "vepdriver/region/reference_fill.h"
#include "vepdriver/region/test_chain.h"

namespace {

constexpr int kGrid = 32;

// Pixel sums over the region's pixels, to ask in O(1) whether a rectangle
// of whole pixels lies in the region.
struct PixelSums {
  std::vector<int> sums;  // (kGrid + 1)^2
  explicit PixelSums(const reference::Grid& g) : sums((kGrid + 1) * (kGrid + 1), 0) {
    for (int y = 0; y < kGrid; ++y)
      for (int x = 0; x < kGrid; ++x)
        at(x + 1, y + 1) = g.cells[static_cast<size_t>(y * kGrid + x)] + at(x, y + 1) + at(x + 1, y) - at(x, y);
  }
  int& at(int x, int y) { return sums[static_cast<size_t>(y * (kGrid + 1) + x)]; }
  int Count(int l, int t, int r, int b) { return at(r, b) - at(l, b) - at(r, t) + at(l, t); }
  bool Full(int l, int t, int r, int b) { return Count(l, t, r, b) == (r - l) * (b - t); }
};

// For regions whose vertices are whole numbers and whose sides are
// horizontal or vertical, a rectangle lies in the region exactly when all
// its pixels do; the largest is found by trying every rectangle.
int64_t LargestByTrying(const reference::Grid& g) {
  PixelSums sums(g);
  int64_t best = 0;
  for (int l = 0; l < kGrid; ++l)
    for (int r = l + 1; r <= kGrid; ++r)
      for (int t = 0; t < kGrid; ++t)
        for (int b = t + 1; b <= kGrid; ++b) {
          if (!sums.Full(l, t, r, b)) break;
          best = std::max<int64_t>(best, int64_t{r - l} * (b - t));
        }
  return best;
}

void ExpectInside(const reference::Grid& g, const CRect& rc, const char* name) {
  ASSERT_LT(rc.left, rc.right) << name;
  ASSERT_LT(rc.top, rc.bottom) << name;
  ASSERT_GE(rc.left, 0) << name;
  ASSERT_GE(rc.top, 0) << name;
  ASSERT_LE(rc.right, kGrid) << name;
  ASSERT_LE(rc.bottom, kGrid) << name;
  PixelSums sums(g);
  EXPECT_TRUE(sums.Full(rc.left, rc.top, rc.right, rc.bottom)) << name;
}

}  // namespace

TEST(MinRect, RectangleIsItsOwnAndEmptyHasNone) {
  QM_ClipRgn* rect = VEPDriver::QM_CreateRectRgnData({-1, -1}, {4961, 7017});
  CRect rc;
  EXPECT_TRUE(VEPDriver::QM_GetRgnMinRect(rect, &rc));
  EXPECT_EQ(rc, CRect(-1, -1, 4961, 7017));
  VEPDriver::QM_DeleteRgn(rect);

  TestChain nothing({{1, Rect(0, 0, 10, 10)}, {0, Rect(20, 20, 30, 30)}});
  CRect untouched;
  EXPECT_FALSE(VEPDriver::QM_GetRgnMinRect(nothing.get(), &untouched));
  EXPECT_FALSE(VEPDriver::QM_GetRgnMinRect(nullptr, &untouched));
  TestChain flat({{1, {{0, 0}, {5, 5}, {10, 10}}}});
  EXPECT_FALSE(VEPDriver::QM_GetRgnMinRect(flat.get(), &untouched));
  EXPECT_TRUE(untouched.IsRectNull());
}

TEST(MinRect, LargestForRectilinearShapes) {
  struct Case {
    const char* name;
    std::vector<TestPolygon> polygons;
    RECT expected;
  } cases[] = {
      {"L: the foot is larger than the bar", {{1, Rect(0, 0, 10, 30)}, {3, Rect(0, 18, 32, 30)}}, {0, 18, 32, 30}},
      {"cross: the tall bar", {{1, Rect(10, 0, 20, 32)}, {3, Rect(0, 10, 30, 20)}}, {10, 0, 20, 32}},
      {"frame: the widest side", {{1, Rect(0, 0, 32, 30)}, {2, Rect(10, 10, 20, 20)}}, {20, 0, 32, 30}},
      {"two pieces: the larger", {{1, Rect(0, 0, 5, 5)}, {3, Rect(10, 10, 30, 20)}}, {10, 10, 30, 20}},
      {"staircase",
       {{1, Rect(0, 0, 8, 32)}, {3, Rect(0, 8, 16, 32)}, {3, Rect(0, 16, 24, 32)}, {3, Rect(0, 24, 32, 32)}},
       {0, 0, 0, 0}},  // two rectangles of 384 tie
  };
  for (const Case& c : cases) {
    TestChain chain(c.polygons);
    CRect rc;
    ASSERT_TRUE(VEPDriver::QM_GetRgnMinRect(chain.get(), &rc)) << c.name;
    const reference::Grid pixels = reference::ChainPixels(chain.get(), kGrid, kGrid);
    ExpectInside(pixels, rc, c.name);
    EXPECT_EQ(int64_t{rc.Width()} * rc.Height(), LargestByTrying(pixels)) << c.name;
    if (c.expected.right != 0) {
      EXPECT_EQ(rc, CRect(c.expected)) << c.name;
    }
  }
}

TEST(MinRect, LargestForRandomUnionsAndDifferencesOfRectangles) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> coord(0, kGrid);
  for (int trial = 0; trial < 60; ++trial) {
    std::vector<TestPolygon> polygons;
    const int n = 2 + trial % 6;
    for (int i = 0; i < n; ++i) {
      int l = coord(random), r = coord(random), t = coord(random), b = coord(random);
      if (l == r) r = l == kGrid ? l - 1 : l + 1;
      if (t == b) b = t == kGrid ? t - 1 : t + 1;
      polygons.push_back({i == 0 ? 1 : (random() % 3 == 0 ? 2 : 3), Rect(l, t, r, b)});
    }
    TestChain chain(polygons);
    const reference::Grid pixels = reference::ChainPixels(chain.get(), kGrid, kGrid);
    const int64_t largest = LargestByTrying(pixels);
    CRect rc;
    const BOOL found = VEPDriver::QM_GetRgnMinRect(chain.get(), &rc);
    EXPECT_EQ(found != 0, largest > 0) << trial;
    if (!found) continue;
    ExpectInside(pixels, rc, "random");
    EXPECT_EQ(int64_t{rc.Width()} * rc.Height(), largest) << trial;
  }
}

TEST(MinRect, InsideAndLargeForSlantedShapes) {
  struct Case {
    const char* name;
    std::vector<TestPolygon> polygons;
    int64_t largest;  // the largest inscribed rectangle's area, worked out by hand
  } cases[] = {
      // Right triangle with legs 30: the largest has half of each leg.
      {"triangle", {{1, {{0, 0}, {30, 0}, {0, 30}}}}, 15 * 15},
      // Diamond of half-diagonal 16: the largest is the square 16 x 16.
      {"diamond", {{1, {{16, 0}, {32, 16}, {16, 32}, {0, 16}}}}, 16 * 16},
      // Trapezoid: bottom 32, top 16, height 16: width 32 - h at height h,
      // area (32 - h) h is largest at h = 16: 16 x 16.
      {"trapezoid", {{1, {{0, 32}, {32, 32}, {24, 16}, {8, 16}}}}, 16 * 16},
  };
  for (const Case& c : cases) {
    TestChain chain(c.polygons);
    CRect rc;
    ASSERT_TRUE(VEPDriver::QM_GetRgnMinRect(chain.get(), &rc)) << c.name;
    ExpectInside(reference::ChainPixels(chain.get(), kGrid, kGrid), rc, c.name);
    // "Large": at least four fifths of the largest.
    EXPECT_GE(int64_t{rc.Width()} * rc.Height() * 5, c.largest * 4) << c.name;
  }
}
