// The standard chain form: drawn element by element it gives exactly the
// region's pixels, none twice, whatever fill rule the device uses.
#include <gtest/gtest.h>

#include "vepdriver.h"
#include "vepdriver/region/reference_fill.h"
#include "vepdriver/region/test_chain.h"

namespace {

struct FormCase {
  const char* name;
  std::vector<TestPolygon> polygons;
};

std::vector<FormCase> FormCases() {
  return {
      {"square", {{1, Rect(2, 2, 12, 9)}}},
      {"square with a hole", {{1, Rect(1, 1, 15, 15)}, {2, Rect(5, 5, 10, 10)}}},
      {"hole by exclusive or", {{1, Rect(1, 1, 15, 15)}, {4, Rect(5, 5, 10, 10)}}},
      {"two holes and an island",
       {{1, Rect(0, 0, 30, 20)}, {2, Rect(3, 3, 13, 17)}, {2, Rect(16, 3, 27, 17)}, {3, Rect(6, 6, 10, 12)}}},
      {"grid of holes",
       {{1, Rect(0, 0, 31, 31)},
        {2, Rect(2, 2, 5, 5)},
        {2, Rect(8, 2, 11, 5)},
        {2, Rect(14, 2, 17, 5)},
        {2, Rect(2, 8, 5, 11)},
        {2, Rect(8, 8, 11, 11)},
        {2, Rect(14, 8, 17, 11)},
        {2, Rect(20, 20, 29, 29)},
        {2, Rect(22, 2, 29, 17)},
        {3, Rect(24, 4, 27, 15)},
        {2, Rect(25, 6, 26, 13)}}},
      {"L by union", {{1, Rect(2, 2, 8, 20)}, {3, Rect(2, 14, 20, 20)}}},
      {"exclusive or of overlapping squares", {{1, Rect(2, 2, 14, 14)}, {4, Rect(8, 8, 20, 20)}}},
      {"diamond with a square hole", {{1, {{12, 0}, {24, 12}, {12, 24}, {0, 12}}}, {2, Rect(8, 8, 16, 16)}}},
      {"diamond hole in a square", {{1, Rect(0, 0, 24, 24)}, {2, {{12, 4}, {20, 12}, {12, 20}, {4, 12}}}}},
      {"bow tie, even-odd", {{1, {{0, 0}, {20, 20}, {20, 0}, {0, 20}}}}},
      {"self-overlapping ring, even-odd",
       {{1, {{0, 0}, {16, 0}, {16, 16}, {4, 16}, {4, 4}, {12, 4}, {12, 12}, {0, 12}}}}},
      {"copy discards what came before", {{1, Rect(0, 0, 20, 20)}, {2, Rect(5, 5, 8, 8)}, {1, Rect(3, 3, 9, 9)}}},
      {"intersection leaves nothing", {{1, Rect(0, 0, 5, 5)}, {0, Rect(6, 6, 9, 9)}}},
      {"ring touching its hole's corner", {{1, Rect(0, 0, 20, 20)}, {2, {{0, 0}, {8, 4}, {4, 8}}}}},
      {"hole touching the outer side", {{1, Rect(0, 0, 20, 20)}, {2, Rect(5, 0, 10, 8)}, {2, Rect(12, 4, 20, 9)}}},
      {"hole touching a side at a point", {{1, Rect(0, 0, 20, 20)}, {2, {{20, 10}, {10, 4}, {10, 16}}}}},
      {"holes touching each other at a point",
       {{1, Rect(0, 0, 30, 20)}, {2, {{5, 5}, {15, 10}, {5, 15}}}, {2, {{15, 10}, {25, 5}, {25, 15}}}}},
      {"hole touching the outer ring and another hole",
       {{1, Rect(0, 0, 30, 20)}, {2, {{0, 10}, {10, 4}, {10, 16}}}, {2, {{10, 10}, {20, 4}, {20, 16}}}}},
      {"nested frames",
       {{1, Rect(0, 0, 30, 30)},
        {2, Rect(2, 2, 28, 28)},
        {3, Rect(4, 4, 26, 26)},
        {2, Rect(6, 6, 24, 24)},
        {3, Rect(8, 8, 22, 22)},
        {2, Rect(10, 10, 20, 20)}}},
  };
}

void ExpectChainDrawsRegion(const QM_ClipRgn* form, const reference::Grid& expected, const char* name) {
  for (reference::Fill fill : {reference::Fill::EvenOdd, reference::Fill::NonZero}) {
    const reference::Grid painted = reference::PaintElements(form, expected.w, expected.h, fill);
    EXPECT_EQ(painted.Rows(), expected.Rows())
        << name << (fill == reference::Fill::EvenOdd ? " even-odd" : " non-zero");
  }
  for (const QM_ClipRgn* e = form; e != nullptr; e = e->next) {
    EXPECT_EQ(e->mode, e == form ? 1 : 3) << name;
    EXPECT_GE(e->count, 3) << name;
  }
}

}  // namespace

TEST(ChainForm, ReferenceSelectsTheExpectedPixels) {
  // The reference itself, against pixels written out by hand (the
  // triangle's diagonal passes just right of the centres of (5,0), (6,1)
  // and (7,2), which the sample point's offset puts inside).
  TestChain chain({{1, Rect(1, 1, 7, 7)}, {2, Rect(3, 3, 5, 5)}, {3, {{5, 0}, {8, 0}, {8, 3}}}});
  EXPECT_EQ(reference::ChainPixels(chain.get(), 8, 8).Rows(), reference::FromRows({
                                                                                      ".....###",
                                                                                      ".#######",
                                                                                      ".#######",
                                                                                      ".##..##.",
                                                                                      ".##..##.",
                                                                                      ".######.",
                                                                                      ".######.",
                                                                                      "........",
                                                                                  })
                                                                  .Rows());
}

TEST(ChainForm, RegionObjectChainDrawsEachPixelOnce) {
  for (const FormCase& c : FormCases()) {
    TestChain chain(c.polygons);
    const reference::Grid expected = reference::ChainPixels(chain.get(), 32, 32);
    CWrenRgn rgn(chain.get());
    ExpectChainDrawsRegion(rgn.GetClipRgnRef(), expected, c.name);
  }
}

TEST(ChainForm, StandardClipRgnRewritesInPlaceKeepingTheFirstElement) {
  for (const FormCase& c : FormCases()) {
    TestChain chain(c.polygons);
    const reference::Grid expected = reference::ChainPixels(chain.get(), 32, 32);
    QM_ClipRgn* own = VEPDriver::QM_CloneRgnData(chain.get());
    ASSERT_NE(own, nullptr);
    CRect box(-5, -5, -5, -5);
    VEPDriver::QM_StandardClipRgn(own, &box);
    if (own->count == 0) {
      EXPECT_EQ(own->next, nullptr) << c.name;
      EXPECT_EQ(own->points, nullptr) << c.name;
      EXPECT_EQ(expected.Rows(), reference::Grid(32, 32).Rows()) << c.name;
      EXPECT_TRUE(box.IsRectNull()) << c.name;
    } else {
      ExpectChainDrawsRegion(own, expected, c.name);
    }
    // Read again by its combine modes, the standard chain is the same region.
    EXPECT_EQ(reference::ChainPixels(own, 32, 32).Rows(), expected.Rows()) << c.name;
    VEPDriver::QM_DeleteRgn(own);
  }
}

TEST(ChainForm, StandardClipRgnAnswersBoxAndWhetherOneRectangle) {
  struct Case {
    const char* name;
    std::vector<TestPolygon> polygons;
    BOOL isRect;
    RECT box;
  } cases[] = {
      // The player's page rectangle followed by a recorded chain whose first
      // mode was set to 0 (intersection).
      {"page and a rectangle", {{1, Rect(-1, -1, 101, 101)}, {0, Rect(10, 20, 110, 220)}}, TRUE, {10, 20, 101, 101}},
      {"two halves of one rectangle", {{1, Rect(0, 0, 10, 10)}, {3, Rect(10, 0, 25, 10)}}, TRUE, {0, 0, 25, 10}},
      {"L", {{1, Rect(0, 0, 10, 40)}, {3, Rect(0, 30, 40, 40)}}, FALSE, {0, 0, 40, 40}},
      {"rectangle with a hole", {{1, Rect(0, 0, 10, 10)}, {2, Rect(4, 4, 6, 6)}}, FALSE, {0, 0, 10, 10}},
      {"triangle", {{1, {{0, 0}, {30, 0}, {0, 30}}}}, FALSE, {0, 0, 30, 30}},
      {"nothing", {{1, Rect(0, 0, 10, 10)}, {2, Rect(-5, -5, 15, 15)}}, FALSE, {0, 0, 0, 0}},
      {"zero-area polygon", {{1, {{0, 0}, {10, 10}, {20, 20}}}}, FALSE, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    TestChain chain(c.polygons);
    QM_ClipRgn* own = VEPDriver::QM_CloneRgnData(chain.get());
    QM_ClipRgn* const first = own;
    CRect box;
    EXPECT_EQ(VEPDriver::QM_StandardClipRgn(own, &box) != 0, c.isRect != 0) << c.name;
    EXPECT_EQ(own, first);
    EXPECT_EQ(box.left, c.box.left) << c.name;
    EXPECT_EQ(box.top, c.box.top) << c.name;
    EXPECT_EQ(box.right, c.box.right) << c.name;
    EXPECT_EQ(box.bottom, c.box.bottom) << c.name;
    if (c.isRect) {
      CRect r;
      ASSERT_EQ(own->count, 4) << c.name;
      EXPECT_EQ(own->next, nullptr) << c.name;
      EXPECT_TRUE(VEPDriver::IsRect(own->points, &r)) << c.name;
    }
    VEPDriver::QM_DeleteRgn(own);
  }
  EXPECT_FALSE(VEPDriver::QM_StandardClipRgn(nullptr, nullptr));
}
