#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "vepdriver.h"
#include "vepdriver/region/reference_fill.h"
#include "vepdriver/region/test_chain.h"

namespace {

int PixelCount(const reference::Grid& g) {
  int n = 0;
  for (int c : g.cells) n += c;
  return n;
}

// The pixels of a region object, through its standard chain.
reference::Grid PixelsOf(CWrenRgn& rgn) {
  return reference::PaintElements(rgn.GetClipRgnRef(), 40, 40, reference::Fill::EvenOdd);
}

}  // namespace

TEST(ChainCombineModes, EachModeAppliedToTheAreaSoFar) {
  // A = (0,0)-(20,20), B = (10,10)-(30,30): the areas follow from the
  // squares' overlap of 10 x 10.
  struct Case {
    int mode;
    int area;
  } cases[] = {{1, 400}, {2, 300}, {3, 700}, {4, 600}, {0, 100}, {5, 100}, {-1, 100}, {99, 100}};
  for (const Case& c : cases) {
    TestChain chain({{7, Rect(0, 0, 20, 20)}, {c.mode, Rect(10, 10, 30, 30)}});
    CWrenRgn rgn(chain.get());
    const reference::Grid pixels = PixelsOf(rgn);
    EXPECT_EQ(PixelCount(pixels), c.area) << "mode " << c.mode;
    EXPECT_EQ(pixels.Rows(), reference::ChainPixels(chain.get(), 40, 40).Rows()) << "mode " << c.mode;
  }
}

TEST(ChainCombineModes, ElementsWithoutAPolygonAreLeftOut) {
  // Fewer than 3 points or no points: left out, whatever the mode; 3
  // points on one line make a polygon without area.
  POINT two[2] = {{0, 0}, {30, 30}};
  POINT flat[3] = {{0, 0}, {10, 10}, {20, 20}};
  struct Case {
    QM_ClipRgn element;
    int area;
  } cases[] = {
      {{0, nullptr, 2, two}, 400},     {{1, nullptr, 2, two}, 400},  {{4, nullptr, 2, two}, 400},
      {{0, nullptr, 5, nullptr}, 400}, {{0, nullptr, -3, two}, 400}, {{0, nullptr, 3, flat}, 0},
      {{1, nullptr, 3, flat}, 0},      {{3, nullptr, 3, flat}, 400},
  };
  POINT square[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  for (Case& c : cases) {
    QM_ClipRgn first = {1, &c.element, 4, square};
    CWrenRgn rgn(&first);
    EXPECT_EQ(PixelCount(PixelsOf(rgn)), c.area) << c.element.mode << " " << c.element.count;
  }
  // A first element without a polygon starts from nothing.
  QM_ClipRgn later = {3, nullptr, 4, square};
  QM_ClipRgn first = {1, &later, 2, two};
  CWrenRgn rgn(&first);
  EXPECT_EQ(PixelCount(PixelsOf(rgn)), 400);
}

TEST(ChainCombineModes, AppliedInChainOrder) {
  // (A union B) minus C differs from A union (B minus C).
  TestChain chain({{1, Rect(0, 0, 10, 10)}, {3, Rect(20, 0, 30, 10)}, {2, Rect(5, 0, 25, 10)}});
  CWrenRgn rgn(chain.get());
  EXPECT_EQ(PixelCount(PixelsOf(rgn)), 100);
}

TEST(WrenRgn, CombineRgnUsesGdiNumbering) {
  struct Case {
    int mode;
    int area;
    int kind;
  } cases[] = {{1, 100, 2}, {2, 700, 3}, {3, 600, 3}, {4, 300, 3}, {5, 400, 2}};
  for (const Case& c : cases) {
    CWrenRgn a, b, out;
    a.CreateRectRgn(0, 0, 20, 20);
    b.CreateRectRgn(10, 10, 30, 30);
    EXPECT_EQ(out.CombineRgn(&a, &b, c.mode), c.kind) << c.mode;
    EXPECT_EQ(PixelCount(PixelsOf(out)), c.area) << c.mode;
    // The destination may be a source, as the player calls it.
    EXPECT_EQ(a.CombineRgn(&a, &b, c.mode), c.kind) << c.mode;
    EXPECT_EQ(PixelsOf(a).Rows(), PixelsOf(out).Rows()) << c.mode;
  }
}

TEST(WrenRgn, CombineRgnRejectsBadSourcesAndModesKeepingTheRegion) {
  CWrenRgn a, b;
  a.CreateRectRgn(0, 0, 20, 20);
  for (int mode : {0, 6, -1}) EXPECT_EQ(a.CombineRgn(&a, &b, mode), 0) << mode;
  EXPECT_EQ(a.CombineRgn(&a, nullptr, 1), 0);
  EXPECT_EQ(a.CombineRgn(nullptr, &b, 5), 0);
  RECT box;
  EXPECT_EQ(a.GetRgnBox(&box), 2);
  EXPECT_EQ(box.right, 20);
  EXPECT_EQ(a.CombineRgn(&a, nullptr, 5), 2);  // a copy needs no second source
}

TEST(WrenRgn, EmptySourcesGiveAnEmptyRegionNotAnError) {
  for (int mode : {1, 2, 3, 4, 5}) {
    CWrenRgn emptyA, emptyB, out;
    out.CreateRectRgn(0, 0, 5, 5);
    EXPECT_EQ(out.CombineRgn(&emptyA, &emptyB, mode), 1) << mode;
    RECT box;
    EXPECT_EQ(out.GetRgnBox(&box), 1) << mode;
  }
  // A degenerate polygon intersected with a region: nothing.
  const POINT flat[] = {{0, 0}, {10, 10}, {20, 20}};
  CWrenRgn g, clip;
  g.CreatePolygonRgn(flat, 3, 0);
  clip.CreateRectRgn(0, 0, 5, 5);
  EXPECT_EQ(g.CombineRgn(&g, &clip, 1), 1);
  EXPECT_EQ(g.GetClipRgnRef(), nullptr);
}

TEST(WrenRgn, GetRgnBoxAnswersEmptyOneRectangleOrComplex) {
  struct Case {
    const char* name;
    std::vector<POINT> polygon;
    int kind;
    RECT box;
  } cases[] = {
      {"no points", {}, 1, {0, 0, 0, 0}},
      {"two points", {{0, 0}, {5, 5}}, 1, {0, 0, 0, 0}},
      {"collinear", {{0, 0}, {5, 5}, {10, 10}, {3, 3}}, 1, {0, 0, 0, 0}},
      {"repeated point", {{4, 4}, {4, 4}, {4, 4}}, 1, {0, 0, 0, 0}},
      {"rectangle from any corner", {{30, 5}, {30, 25}, {10, 25}, {10, 5}}, 2, {10, 5, 30, 25}},
      {"rectangle with a point in a side", {{10, 5}, {20, 5}, {30, 5}, {30, 25}, {10, 25}}, 2, {10, 5, 30, 25}},
      {"triangle", {{0, 0}, {30, 0}, {0, 20}}, 3, {0, 0, 30, 20}},
      {"bow tie", {{0, 0}, {20, 20}, {20, 0}, {0, 20}}, 3, {0, 0, 20, 20}},
      {"at the 32-bit limits",
       {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}},
       2,
       {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
  };
  for (const Case& c : cases) {
    CWrenRgn rgn;
    rgn.CreatePolygonRgn(c.polygon.data(), static_cast<int>(c.polygon.size()), 0);
    RECT box{-9, -9, -9, -9};
    EXPECT_EQ(rgn.GetRgnBox(&box), c.kind) << c.name;
    EXPECT_EQ(box.left, c.box.left) << c.name;
    EXPECT_EQ(box.top, c.box.top) << c.name;
    EXPECT_EQ(box.right, c.box.right) << c.name;
    EXPECT_EQ(box.bottom, c.box.bottom) << c.name;
  }
  CWrenRgn empty;
  RECT box;
  EXPECT_EQ(empty.GetRgnBox(&box), 1);
  EXPECT_EQ(empty.GetClipRgnRef(), nullptr);
}

TEST(WrenRgn, PolygonFillRules) {
  // A ring that winds twice round its middle 8 x 8 and leaves the 4 x 4
  // corner at (0, 12) out: even-odd (mode 0, or 1) leaves the middle out
  // too, winding (2) keeps it.
  const POINT ring[] = {{0, 0}, {16, 0}, {16, 16}, {4, 16}, {4, 4}, {12, 4}, {12, 12}, {0, 12}};
  CWrenRgn evenOdd, alternate, winding;
  evenOdd.CreatePolygonRgn(ring, 8, 0);
  alternate.CreatePolygonRgn(ring, 8, 1);
  winding.CreatePolygonRgn(ring, 8, 2);
  EXPECT_EQ(PixelCount(PixelsOf(evenOdd)), 256 - 16 - 64);
  EXPECT_EQ(PixelsOf(alternate).Rows(), PixelsOf(evenOdd).Rows());
  EXPECT_EQ(PixelCount(PixelsOf(winding)), 256 - 16);
}

TEST(WrenRgn, BadPolygonInputGivesAnEmptyRegion) {
  const POINT tri[] = {{0, 0}, {10, 0}, {0, 10}};
  CWrenRgn rgn;
  EXPECT_EQ(rgn.CreatePolygonRgn(nullptr, 3, 0), 0);
  EXPECT_EQ(rgn.CreatePolygonRgn(tri, -1, 0), 0);
  RECT box;
  EXPECT_EQ(rgn.GetRgnBox(&box), 1);
  EXPECT_EQ(rgn.CreatePolygonRgn(tri, 3, 0), 1);
  EXPECT_EQ(rgn.GetRgnBox(&box), 3);
  EXPECT_EQ(rgn.CreatePolygonRgn(tri, 2, 0), 1);
  EXPECT_EQ(rgn.GetRgnBox(&box), 1);
}

TEST(WrenRgn, RegionOnACallersChainDoesNotKeepIt) {
  std::vector<TestPolygon> polygons = {{1, Rect(0, 0, 10, 10)}, {3, Rect(10, 0, 20, 30)}};
  auto* chain = new TestChain(polygons);
  auto* rgn = new CWrenRgn(chain->get());
  delete chain;  // the caller frees its chain while the region lives
  RECT box;
  EXPECT_EQ(rgn->GetRgnBox(&box), 3);
  EXPECT_EQ(box.bottom, 30);
  EXPECT_EQ(PixelCount(PixelsOf(*rgn)), 100 + 300);
  delete rgn;  // through the virtual destructor
  CWrenRgn none(nullptr);
  EXPECT_EQ(none.GetRgnBox(&box), 1);
}

TEST(WrenRgn, ThousandsOfElements) {
  for (int mode : {3, 4}) {
    // A comb of 3000 thin teeth united (or exclusive-ored) one by one, then
    // cut by a band.
    std::vector<TestPolygon> polygons;
    for (int i = 0; i < 3000; ++i) polygons.push_back({mode, Rect(2 * i, 0, 2 * i + 1, 10)});
    polygons.push_back({0, Rect(-5, 2, 7000, 4)});
    TestChain chain(polygons);
    CWrenRgn rgn(chain.get());
    RECT box;
    EXPECT_EQ(rgn.GetRgnBox(&box), 3);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.right, 5999);
    EXPECT_EQ(box.bottom, 4);
    int elements = 0;
    for (const QM_ClipRgn* e = rgn.GetClipRgnRef(); e != nullptr; e = e->next) ++elements;
    EXPECT_EQ(elements, 3000);
  }
}

TEST(ChainCombineModes, RunsOfExclusiveOrCountOverlapsByParity) {
  // Three squares stacked on one spot with a fourth beside: odd counts stay.
  TestChain chain({{1, Rect(0, 0, 10, 10)}, {4, Rect(0, 0, 10, 10)}, {4, Rect(0, 0, 10, 10)}, {4, Rect(5, 0, 15, 10)}});
  CWrenRgn rgn(chain.get());
  EXPECT_EQ(PixelsOf(rgn).Rows(), reference::ChainPixels(chain.get(), 40, 40).Rows());
  EXPECT_EQ(PixelCount(PixelsOf(rgn)), 100);
}
