// Shapes that the pixel reference cannot see: thin parts, whose area lies
// between the sample points, and the corners where rounded crossings of
// edges could make polygons of the standard form overlap. Checked exactly
// (exact_reference.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vepdriver.h"
#include "vepdriver/region/exact_reference.h"
#include "vepdriver/region/point_equality.h"
#include "vepdriver/region/test_chain.h"

namespace {

struct ThinCase {
  const char* name;
  std::vector<TestPolygon> polygons;
  RECT box;
  int64_t twiceArea;  // from the shapes' corners by the shoelace formula
};

// Regions whose every corner is an input corner, so they are exact: the
// standard form must cover their area exactly, and with small boxes every
// lattice and half-integer point is checked as well.
std::vector<ThinCase> ThinCases() {
  const std::vector<POINT> sliver = {{0, 0}, {3, 14}, {5, 26}};  // twice the area: 3 * 26 - 14 * 5 = 8
  return {
      {"triangle of area 4", {{1, sliver}}, {0, 0, 5, 26}, 8},
      {"triangle of area 4500", {{1, {{0, 0}, {1000, 10000}, {2001, 20001}}}}, {0, 0, 2001, 20001}, 9000},
      {"parallelogram of area 8", {{1, {{0, 0}, {37, 29}, {38, 30}, {1, 1}}}}, {0, 0, 38, 30}, 16},
      {"triangle beside a square, united",
       {{1, Rect(0, 0, 10, 10)}, {3, {{20, 0}, {23, 14}, {25, 26}}}},
       {0, 0, 25, 26},
       200 + 8},
      {"triangle beside a square, exclusive or",
       {{1, Rect(0, 0, 10, 10)}, {4, {{20, 0}, {23, 14}, {25, 26}}}},
       {0, 0, 25, 26},
       200 + 8},
      {"triangle inside a larger box it is intersected with",
       {{1, sliver}, {0, Rect(-1, -1, 6, 27)}},
       {0, 0, 5, 26},
       8},
      {"thin hole in a square", {{1, Rect(0, 0, 40, 40)}, {2, {{5, 5}, {8, 19}, {10, 31}}}}, {0, 0, 40, 40}, 3200 - 8},
      {"three thin triangles side by side",
       {{1, sliver}, {3, {{6, 0}, {9, 14}, {11, 26}}}, {3, {{12, 0}, {14, 12}, {15, 19}}}},
       {0, 0, 15, 26},
       8 + 8 + 2},  // the third: 2 * 19 - 12 * 3
  };
}

// Every lattice and half-integer point off the input's edges and off the
// form's outlines (cuts run through the inside) is inside exactly one
// polygon of the form when the chain's region holds it, else inside none.
void ExpectCoversExactly(const QM_ClipRgn* form, const QM_ClipRgn* chain, const RECT& box, const char* name) {
  const std::vector<exact::Polygon> elements = exact::ElementsOf(form);
  const std::vector<exact::Polygon> inputs = exact::ElementsOf(chain);
  for (int64_t y = 2 * box.top; y <= 2 * box.bottom; ++y)
    for (int64_t x = 2 * box.left; x <= 2 * box.right; ++x) {
      bool onInputEdge = false;
      for (const exact::Polygon& p : inputs) onInputEdge = onInputEdge || (p.count >= 3 && exact::Locate(p, x, y) == 0);
      if (onInputEdge) continue;
      int inside = 0;
      bool onOutline = false;
      for (const exact::Polygon& e : elements) {
        const int where = exact::Locate(e, x, y);
        inside += where > 0;
        onOutline = onOutline || where == 0;
      }
      if (onOutline) continue;
      ASSERT_EQ(inside, exact::ChainHolds(chain, x, y) ? 1 : 0) << name << " at (" << x / 2.0 << "," << y / 2.0 << ")";
    }
}

}  // namespace

TEST(ThinParts, KeepTheirExactShapeInTheStandardForm) {
  for (const ThinCase& c : ThinCases()) {
    TestChain chain(c.polygons);
    QM_ClipRgn* own = VEPDriver::QM_CloneRgnData(chain.get());
    CRect box;
    EXPECT_FALSE(VEPDriver::QM_StandardClipRgn(own, &box)) << c.name;
    EXPECT_EQ(box.left, c.box.left) << c.name;
    EXPECT_EQ(box.top, c.box.top) << c.name;
    EXPECT_EQ(box.right, c.box.right) << c.name;
    EXPECT_EQ(box.bottom, c.box.bottom) << c.name;
    ASSERT_GT(own->count, 0) << c.name;
    EXPECT_EQ(exact::FindOverlap(own), "") << c.name;
    EXPECT_EQ(exact::TwiceTotalArea(own), c.twiceArea) << c.name;
    if (box.Width() <= 64 && box.Height() <= 64) ExpectCoversExactly(own, chain.get(), box, c.name);
    VEPDriver::QM_DeleteRgn(own);

    CWrenRgn rgn(chain.get());
    RECT rgnBox;
    EXPECT_EQ(rgn.GetRgnBox(&rgnBox), 3) << c.name;
    EXPECT_EQ(rgnBox.right, c.box.right) << c.name;
    EXPECT_EQ(rgnBox.bottom, c.box.bottom) << c.name;
    EXPECT_EQ(exact::FindOverlap(rgn.GetClipRgnRef()), "") << c.name;
    EXPECT_EQ(exact::TwiceTotalArea(rgn.GetClipRgnRef()), c.twiceArea) << c.name;
  }
}

TEST(ThinParts, ThinTriangleIsOneElementWithItsOwnCorners) {
  const std::vector<POINT> sliver = {{0, 0}, {3, 14}, {5, 26}};
  TestChain chain({{1, sliver}});
  QM_ClipRgn* own = VEPDriver::QM_CloneRgnData(chain.get());
  VEPDriver::QM_StandardClipRgn(own, nullptr);
  ASSERT_EQ(own->count, 3);
  EXPECT_EQ(own->next, nullptr);
  for (const POINT& corner : sliver) {
    bool found = false;
    for (int i = 0; i < own->count; ++i) found = found || own->points[i] == corner;
    EXPECT_TRUE(found) << corner;
  }
  VEPDriver::QM_DeleteRgn(own);
}

TEST(ThinParts, LinesAlongTheirSidesAreKept) {
  TestChain chain({{1, {{0, 0}, {3, 14}, {5, 26}}}});
  struct Case {
    const char* name;
    std::vector<POINT> line;
    std::vector<std::vector<POINT>> pieces;
  } cases[] = {
      {"along the long side", {{0, 0}, {5, 26}}, {{{0, 0}, {5, 26}}}},
      {"round the outline", {{0, 0}, {3, 14}, {5, 26}, {0, 0}}, {{{0, 0}, {3, 14}, {5, 26}, {0, 0}}}},
      {"beside it", {{10, 0}, {10, 26}}, {}},
  };
  for (const Case& c : cases) {
    QM_PointerArray array(0, nullptr, QM_Free);
    QM_ClipLine(chain.get(), c.line.data(), static_cast<int>(c.line.size()), &array);
    std::vector<std::vector<POINT>> pieces;
    for (int i = 0; i < array.GetCount(); ++i) {
      const int* block = static_cast<const int*>(array.GetData(i));
      const POINT* p = reinterpret_cast<const POINT*>(block + 1);
      pieces.emplace_back(p, p + block[0]);
    }
    EXPECT_EQ(pieces, c.pieces) << c.name;
  }
}

TEST(RoundedCrossings, StandardFormPolygonsNeverOverlap) {
  // Crossings of these edges fall between integer points; rounding them
  // must not leave one polygon's corner inside another.
  struct Case {
    const char* name;
    std::vector<TestPolygon> polygons;
  } cases[] = {
      // (24,25) lies inside the second triangle, just across its long side.
      {"corner poking through a side", {{3, {{22, 7}, {4, 20}, {24, 25}}}, {3, {{27, 15}, {19, 39}, {30, 18}}}}},
      {"same, exclusive or", {{1, {{22, 7}, {4, 20}, {24, 25}}}, {4, {{27, 15}, {19, 39}, {30, 18}}}}},
      {"same, difference", {{1, {{22, 7}, {4, 20}, {24, 25}}}, {2, {{27, 15}, {19, 39}, {30, 18}}}}},
      {"slivers crossing at a small angle", {{1, {{0, 0}, {40, 3}, {40, 5}}}, {3, {{0, 4}, {40, 0}, {40, 2}}}}},
      {"fan of slivers",
       {{1, {{0, 0}, {40, 31}, {39, 33}}},
        {3, {{0, 5}, {40, 27}, {39, 29}}},
        {3, {{0, 11}, {40, 21}, {40, 24}}},
        {3, {{0, 17}, {40, 14}, {40, 17}}},
        {3, {{0, 23}, {40, 9}, {39, 11}}},
        {4, {{0, 29}, {40, 3}, {39, 5}}}}},
      {"triangles round a hole",
       {{1, Rect(0, 0, 40, 40)}, {2, {{3, 5}, {37, 9}, {21, 33}}}, {3, {{20, 2}, {23, 38}, {18, 37}}}}},
  };
  for (const Case& c : cases) {
    TestChain chain(c.polygons);
    QM_ClipRgn* own = VEPDriver::QM_CloneRgnData(chain.get());
    VEPDriver::QM_StandardClipRgn(own, nullptr);
    EXPECT_EQ(exact::FindOverlap(own), "") << c.name;
    CWrenRgn rgn(chain.get());
    EXPECT_EQ(exact::FindOverlap(rgn.GetClipRgnRef()), "") << c.name;

    // Up to the rounding of the crossings, the form is the region: points
    // more than a unit from every input edge (and on no outline of the
    // form) are inside it exactly when the chain holds them.
    const std::vector<exact::Polygon> elements = exact::ElementsOf(own);
    for (int y = -2; y <= 84; ++y)
      for (int x = -2; x <= 84; ++x) {
        double nearest = 1e9;
        for (const TestPolygon& p : c.polygons)
          for (size_t i = 0; i < p.points.size(); ++i) {
            const POINT& a = p.points[i];
            const POINT& b = p.points[(i + 1) % p.points.size()];
            const double dx = b.x - a.x, dy = b.y - a.y, px = x / 2.0 - a.x, py = y / 2.0 - a.y;
            const double t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            nearest = std::min(nearest, std::hypot(px - t * dx, py - t * dy));
          }
        if (nearest <= 1) continue;
        bool covered = false, onOutline = false;
        for (const exact::Polygon& e : elements) {
          const int where = exact::Locate(e, x, y);
          covered = covered || where > 0;
          onOutline = onOutline || where == 0;
        }
        if (onOutline) continue;  // a cut through the inside, or a side two polygons share
        ASSERT_EQ(covered, exact::ChainHolds(chain.get(), x, y)) << c.name << " at " << x / 2.0 << "," << y / 2.0;
      }
    VEPDriver::QM_DeleteRgn(own);
  }
}
