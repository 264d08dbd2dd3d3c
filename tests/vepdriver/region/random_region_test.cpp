// Random chains. Rectangles and 45-degree diamonds: every crossing of
// their sides falls on an integer point, so the library's regions are
// exact and must match the pixel reference exactly. Thin slivers, which no
// pixel sample sees: their area must come back exactly. Triangles whose
// crossings fall between integer points: the polygons of the standard
// form must not overlap, measured exactly, however the crossings round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "vepdriver.h"
#include "vepdriver/region/exact_reference.h"
#include "vepdriver/region/point_equality.h"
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
    ASSERT_EQ(exact::FindOverlap(rgn.GetClipRgnRef()), "") << "trial " << trial;

    QM_ClipRgn* own = VEPDriver::QM_CloneRgnData(chain.get());
    CRect box;
    VEPDriver::QM_StandardClipRgn(own, &box);
    ASSERT_EQ(reference::PaintElements(own, kGrid, kGrid, reference::Fill::EvenOdd).Rows(), expected.Rows())
        << "trial " << trial;
    ASSERT_EQ(exact::FindOverlap(own), "") << "trial " << trial;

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

namespace {

// Tiles of this size in a row, one shape in each, so that the shapes never
// meet and the region's area is the sum of theirs.
constexpr int kTile = 48;

// A triangle (a, a + d, a + w) or parallelogram (a, a + d, a + d + w,
// a + w) with a long side d and a short w: |d x w| is 1 to 6, so its area
// is at most 6 while its long sides run across most of a tile.
std::vector<POINT> Sliver(std::mt19937& random, int tile) {
  std::uniform_int_distribution<int> along(-40, 40), beside(-3, 3), kind(0, 1);
  for (;;) {
    const POINT d{along(random), along(random)};
    const POINT w{beside(random), beside(random)};
    const int64_t cross = static_cast<int64_t>(d.x) * w.y - static_cast<int64_t>(d.y) * w.x;
    if (cross == 0 || cross < -6 || cross > 6 || std::hypot(d.x, d.y) < 15) continue;
    std::vector<POINT> shape = {{0, 0}, d};
    if (kind(random) == 1) shape.push_back({d.x + w.x, d.y + w.y});
    shape.push_back(w);
    LONG left = 0, top = 0, right = 0, bottom = 0;
    for (const POINT& p : shape) {
      left = std::min(left, p.x);
      top = std::min(top, p.y);
      right = std::max(right, p.x);
      bottom = std::max(bottom, p.y);
    }
    if (right - left > kTile - 4 || bottom - top > kTile - 4) continue;
    std::uniform_int_distribution<int> shiftX(2 - left, kTile - 2 - right), shiftY(2 - top, kTile - 2 - bottom);
    const LONG dx = tile * kTile + shiftX(random), dy = shiftY(random);
    for (POINT& p : shape) p = {p.x + dx, p.y + dy};
    return shape;
  }
}

}  // namespace

TEST(RandomRegions, ThinSliversKeepTheirExactArea) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> tiles(1, 5), kind(0, 3), mode(3, 4), size(2, 30);
  for (int trial = 0; trial < 150; ++trial) {
    // Slivers and now and then a rectangle, united or exclusive-ored (they
    // are apart, so either is their union); a box round them all
    // intersected, and a rectangle in an empty tile taken away, change
    // nothing.
    const int n = tiles(random);
    std::vector<TestPolygon> polygons;
    std::vector<std::vector<POINT>> slivers;
    int64_t twiceArea = 0;
    for (int t = 0; t < n; ++t) {
      std::vector<POINT> shape;
      if (kind(random) == 0) {
        const LONG l = t * kTile + 3, top = 5;
        shape = Rect(l, top, l + size(random), top + size(random));
      } else {
        shape = Sliver(random, t);
        slivers.push_back(shape);
      }
      const int64_t a = exact::TwiceArea(shape.data(), static_cast<int>(shape.size()));
      twiceArea += a < 0 ? -a : a;
      polygons.push_back({t == 0 ? 1 : mode(random), shape});
    }
    if (kind(random) == 0) polygons.push_back({0, Rect(0, 0, n * kTile, kTile)});
    if (kind(random) == 0) polygons.push_back({2, Rect(n * kTile + 5, 5, n * kTile + 20, 20)});
    TestChain chain(polygons);
    const RECT span{0, 0, n * kTile, kTile};

    // Every lattice and half-integer point: on a shape's outline (-1, not
    // looked at), inside a shape (1) or outside all (0).
    const int64_t width = 2 * (span.right - span.left) + 1, height = 2 * (span.bottom - span.top) + 1;
    std::vector<exact::BoxedPolygon> shapes;
    for (int i = 0; i < n; ++i)
      shapes.emplace_back(exact::Polygon{polygons[i].points.data(), static_cast<int>(polygons[i].points.size())});
    std::vector<signed char> inShape(static_cast<size_t>(width * height), 0);
    for (int64_t y = 0; y < height; ++y)
      for (int64_t x = 0; x < width; ++x) {
        signed char& at = inShape[static_cast<size_t>(y * width + x)];
        for (size_t i = 0; i < shapes.size() && at >= 0; ++i) {
          const int where = shapes[i].Locate(x, y);
          at = where == 0 ? -1 : (where > 0 ? 1 : at);
        }
      }

    QM_ClipRgn* own = VEPDriver::QM_CloneRgnData(chain.get());
    VEPDriver::QM_StandardClipRgn(own, nullptr);
    CWrenRgn rgn(chain.get());
    for (const QM_ClipRgn* form :
         {static_cast<const QM_ClipRgn*>(own), static_cast<const QM_ClipRgn*>(rgn.GetClipRgnRef())}) {
      ASSERT_EQ(exact::FindOverlap(form), "") << "trial " << trial;
      ASSERT_EQ(exact::TwiceTotalArea(form), twiceArea) << "trial " << trial;
      // Off the shapes' outlines and the form's, a point is inside one
      // polygon of the form exactly when it is inside a shape.
      std::vector<exact::BoxedPolygon> elements;
      for (const exact::Polygon& e : exact::ElementsOf(form)) elements.emplace_back(e);
      for (int64_t y = 0; y < height; ++y)
        for (int64_t x = 0; x < width; ++x) {
          const signed char expected = inShape[static_cast<size_t>(y * width + x)];
          if (expected < 0) continue;
          int inside = 0;
          bool onOutline = false;
          for (const exact::BoxedPolygon& e : elements) {
            const int where = e.Locate(x, y);
            onOutline = onOutline || where == 0;
            inside += where > 0;
          }
          if (onOutline) continue;
          ASSERT_EQ(inside, expected) << "trial " << trial << " at " << x / 2.0 << "," << y / 2.0;
        }
    }
    RECT box;
    EXPECT_EQ(rgn.GetRgnBox(&box), n == 1 && slivers.empty() ? 2 : 3) << "trial " << trial;
    // A line along a sliver's long side is boundary, and kept whole.
    for (const std::vector<POINT>& s : slivers) {
      const std::vector<POINT> line = {s[0], s[1]};
      QM_PointerArray pieces(0, nullptr, QM_Free);
      ASSERT_EQ(QM_ClipLine(chain.get(), line.data(), 2, &pieces), 1) << "trial " << trial;
      const int* block = static_cast<const int*>(pieces.GetData(0));
      const POINT* p = reinterpret_cast<const POINT*>(block + 1);
      ASSERT_EQ(block[0], 2) << "trial " << trial;
      EXPECT_EQ(p[0], s[0]) << "trial " << trial;
      EXPECT_EQ(p[1], s[1]) << "trial " << trial;
    }
    VEPDriver::QM_DeleteRgn(own);
  }
}

TEST(RandomRegions, StandardFormNeverOverlapsWhereCrossingsRound) {
  // Triangles with any integer corners, and rectangles, under every mode:
  // their crossings fall anywhere between integer points.
  std::mt19937 random(31337);
  std::uniform_int_distribution<int> coord(0, 40), count(2, 7), mode(-1, 6), shape(0, 4);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<TestPolygon> polygons;
    for (int i = 0, n = count(random); i < n; ++i) {
      if (shape(random) == 0) {
        const int l = coord(random), t = coord(random);
        polygons.push_back({mode(random), Rect(l, t, l + coord(random) / 2 + 1, t + coord(random) / 2 + 1)});
      } else {
        polygons.push_back(
            {mode(random),
             {{coord(random), coord(random)}, {coord(random), coord(random)}, {coord(random), coord(random)}}});
      }
    }
    TestChain chain(polygons);
    // Up to the rounding of the crossings the form is the region: at the
    // half-integer points more than a unit from every input edge, whether
    // the chain holds them (1 or 0; -1 for the points nearer an edge).
    constexpr int kSide = 2 * 61 + 1;
    std::vector<signed char> holds(kSide * kSide, -1);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        bool near = false;
        for (const TestPolygon& p : polygons)
          for (size_t i = 0; i < p.points.size() && !near; ++i) {
            const POINT& a = p.points[i];
            const POINT& b = p.points[(i + 1) % p.points.size()];
            const double dx = b.x - a.x, dy = b.y - a.y, px = x / 2.0 - a.x, py = y / 2.0 - a.y;
            const double len = dx * dx + dy * dy;
            const double t = len > 0 ? std::clamp((px * dx + py * dy) / len, 0.0, 1.0) : 0.0;
            near = (px - t * dx) * (px - t * dx) + (py - t * dy) * (py - t * dy) <= 1;
          }
        if (!near) holds[y * kSide + x] = exact::ChainHolds(chain.get(), x, y) ? 1 : 0;
      }

    QM_ClipRgn* own = VEPDriver::QM_CloneRgnData(chain.get());
    VEPDriver::QM_StandardClipRgn(own, nullptr);
    CWrenRgn rgn(chain.get());
    for (const QM_ClipRgn* form :
         {static_cast<const QM_ClipRgn*>(own), static_cast<const QM_ClipRgn*>(rgn.GetClipRgnRef())}) {
      ASSERT_EQ(exact::FindOverlap(form), "") << "trial " << trial;
      std::vector<exact::BoxedPolygon> elements;
      for (const exact::Polygon& e : exact::ElementsOf(form)) elements.emplace_back(e);
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
          const signed char expected = holds[y * kSide + x];
          if (expected < 0) continue;
          bool covered = false, onOutline = false;
          for (const exact::BoxedPolygon& e : elements) {
            const int where = e.Locate(x, y);
            covered = covered || where > 0;
            onOutline = onOutline || where == 0;
          }
          if (onOutline) continue;  // a cut through the inside, or a side two polygons share
          ASSERT_EQ(covered, expected == 1) << "trial " << trial << " at " << x / 2.0 << "," << y / 2.0;
        }
    }
    VEPDriver::QM_DeleteRgn(own);
  }
}
