// Random chains of rectangles and 45-degree diamonds: every crossing of
// their sides falls on an integer point, so the library's regions are
// exact and must match the pixel reference exactly.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "vepdriver.h"
#include "vepdriver/region/reference_fill.h"
#include "vepdriver/region/test_chain.h"

namespace {

constexpr int kGrid = 40;

std::vector<TestPolygon> RandomChain(std::mt19937& random) {
  std::uniform_int_distribution<int> coord(0, kGrid), size(1, 16), count(1, 9), mode(-1, 6), shape(0, 9);
  std::vector<TestPolygon> polygons;
  const int n = count(random);
  for (int i = 0; i < n; ++i) {
    const int m = mode(random);
    if (shape(random) < 6) {
      const int l = coord(random), t = coord(random);
      polygons.push_back({m, Rect(l, t, l + size(random), t + size(random))});
    } else {
      int cx = coord(random), cy = coord(random), r = size(random);
      if ((cx + cy + r) % 2 != 0) ++r;  // keeps every crossing on an integer point
      std::vector<POINT> diamond = {{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}};
      if (shape(random) < 5) std::reverse(diamond.begin(), diamond.end());
      polygons.push_back({m, diamond});
    }
  }
  return polygons;
}

}  // namespace

TEST(RandomRegions, ChainFormDrawsTheRegionAndTheMinimalRectangleLiesInside) {
  std::mt19937 random(4242);
  for (int trial = 0; trial < 400; ++trial) {
    TestChain chain(RandomChain(random));
    const reference::Grid expected = reference::ChainPixels(chain.get(), kGrid, kGrid);

    CWrenRgn rgn(chain.get());
    for (reference::Fill fill : {reference::Fill::EvenOdd, reference::Fill::NonZero})
      ASSERT_EQ(reference::PaintElements(rgn.GetClipRgnRef(), kGrid, kGrid, fill).Rows(), expected.Rows())
          << "trial " << trial;

    QM_ClipRgn* own = VEPDriver::QM_CloneRgnData(chain.get());
    CRect box;
    VEPDriver::QM_StandardClipRgn(own, &box);
    ASSERT_EQ(reference::PaintElements(own, kGrid, kGrid, reference::Fill::EvenOdd).Rows(), expected.Rows())
        << "trial " << trial;

    CRect rc;
    if (VEPDriver::QM_GetRgnMinRect(own, &rc)) {
      ASSERT_LT(rc.left, rc.right);
      ASSERT_LT(rc.top, rc.bottom);
      for (int y = std::max(0L, rc.top); y < std::min<LONG>(kGrid, rc.bottom); ++y)
        for (int x = std::max(0L, rc.left); x < std::min<LONG>(kGrid, rc.right); ++x)
          ASSERT_EQ(expected.cells[static_cast<size_t>(y * kGrid + x)], 1)
              << "trial " << trial << " at " << x << "," << y;
    } else {
      // Only slivers may have none: a diamond of radius 1, say, covers two
      // pixel centres but holds no rectangle with integer corners.
      int pixels = 0;
      for (int c : expected.cells) pixels += c;
      EXPECT_LE(pixels, 2) << "trial " << trial;
    }
    VEPDriver::QM_DeleteRgn(own);
  }
}
