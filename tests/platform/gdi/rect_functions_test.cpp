#include <gtest/gtest.h>
#include <stdint.h>

#include "windows.h"

namespace {

bool Is(const RECT& r, LONG left, LONG top, LONG right, LONG bottom) {
  return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
}

struct PairCase {
  RECT a;
  RECT b;
  BOOL result;
  RECT expected;
};

TEST(RectFunctions, UnionIgnoresEmptyRects) {
  const PairCase cases[] = {
      {{0, 0, 2, 2}, {5, 1, 6, 8}, TRUE, {0, 0, 6, 8}},
      {{0, 0, 0, 9}, {5, 1, 6, 8}, TRUE, {5, 1, 6, 8}},   // a has no width
      {{5, 1, 6, 8}, {9, 9, 3, 3}, TRUE, {5, 1, 6, 8}},   // b inverted
      {{1, 1, 1, 1}, {4, 4, 4, 2}, FALSE, {0, 0, 0, 0}},  // both empty
  };
  for (const PairCase& c : cases) {
    RECT out{7, 7, 7, 7};
    EXPECT_EQ(UnionRect(&out, &c.a, &c.b), c.result);
    EXPECT_TRUE(EqualRect(&out, &c.expected)) << out.left << "," << out.top << "," << out.right << "," << out.bottom;
  }
}

TEST(RectFunctions, DestinationMayBeASource) {
  RECT box{0, 0, 0, 0};  // grown from empty, as a bounding box is
  const RECT parts[] = {{5, 6, 7, 9}, {1, 8, 2, 12}, {3, 3, 3, 30}};
  for (const RECT& part : parts) UnionRect(&box, &box, &part);
  EXPECT_TRUE(Is(box, 1, 6, 7, 12));
  const RECT window{2, 0, 6, 10};
  EXPECT_TRUE(IntersectRect(&box, &window, &box));
  EXPECT_TRUE(Is(box, 2, 6, 6, 10));
  const RECT top{0, 0, 9, 8};
  EXPECT_TRUE(SubtractRect(&box, &box, &top));
  EXPECT_TRUE(Is(box, 2, 8, 6, 10));
}

TEST(RectFunctions, IntersectionIsEmptyAndZeroWithoutOverlap) {
  const PairCase cases[] = {
      {{0, 0, 4, 4}, {2, 1, 9, 3}, TRUE, {2, 1, 4, 3}},
      {{0, 0, 4, 4}, {4, 0, 8, 4}, FALSE, {0, 0, 0, 0}},  // touching only
      {{0, 0, 4, 4}, {1, 1, 1, 3}, FALSE, {0, 0, 0, 0}},  // b empty inside a
      {{0, 0, 4, 4}, {3, 3, 1, 1}, FALSE, {0, 0, 0, 0}},  // b inverted
  };
  for (const PairCase& c : cases) {
    RECT out{7, 7, 7, 7};
    EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.result);
    EXPECT_TRUE(EqualRect(&out, &c.expected)) << out.left << "," << out.top << "," << out.right << "," << out.bottom;
  }
}

TEST(RectFunctions, SubtractionCutsOnlyWhatLeavesARect) {
  const PairCase cases[] = {
      {{0, 0, 10, 10}, {-1, -1, 11, 4}, TRUE, {0, 4, 10, 10}},   // top strip off
      {{0, 0, 10, 10}, {0, 6, 10, 12}, TRUE, {0, 0, 10, 6}},     // bottom strip off
      {{0, 0, 10, 10}, {-5, 0, 3, 10}, TRUE, {3, 0, 10, 10}},    // left strip off
      {{0, 0, 10, 10}, {8, -2, 20, 12}, TRUE, {0, 0, 8, 10}},    // right strip off
      {{0, 0, 10, 10}, {2, 2, 4, 4}, TRUE, {0, 0, 10, 10}},      // a hole: no rect
      {{0, 0, 10, 10}, {0, 3, 10, 5}, TRUE, {0, 0, 10, 10}},     // a band across: no rect
      {{0, 0, 10, 10}, {20, 20, 30, 30}, TRUE, {0, 0, 10, 10}},  // apart
      {{0, 0, 10, 10}, {-1, -1, 11, 11}, FALSE, {0, 0, 0, 0}},   // all taken
  };
  for (const PairCase& c : cases) {
    RECT out{7, 7, 7, 7};
    EXPECT_EQ(SubtractRect(&out, &c.a, &c.b), c.result);
    EXPECT_TRUE(EqualRect(&out, &c.expected)) << out.left << "," << out.top << "," << out.right << "," << out.bottom;
  }
}

TEST(RectFunctions, SettersAndPredicates) {
  RECT r{9, 9, 9, 9};
  EXPECT_TRUE(SetRect(&r, 5, 6, 1, 2));  // stored as given, not reordered
  EXPECT_TRUE(Is(r, 5, 6, 1, 2));
  EXPECT_TRUE(IsRectEmpty(&r));
  RECT copy;
  EXPECT_TRUE(CopyRect(&copy, &r));
  EXPECT_TRUE(EqualRect(&copy, &r));
  EXPECT_TRUE(SetRectEmpty(&r));
  EXPECT_TRUE(Is(r, 0, 0, 0, 0));
  EXPECT_FALSE(EqualRect(&copy, &r));
  RECT box{1, 2, 4, 6};
  EXPECT_FALSE(IsRectEmpty(&box));
  EXPECT_TRUE(IsRectEmpty(nullptr));
  const POINT in[] = {{1, 2}, {3, 5}};
  const POINT out[] = {{4, 2}, {1, 6}, {0, 3}, {2, 1}};
  for (POINT p : in) EXPECT_TRUE(PtInRect(&box, p)) << p.x << "," << p.y;
  for (POINT p : out) EXPECT_FALSE(PtInRect(&box, p)) << p.x << "," << p.y;
  EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
  EXPECT_FALSE(SetRectEmpty(nullptr));
  EXPECT_FALSE(CopyRect(nullptr, &box));
  EXPECT_FALSE(CopyRect(&box, nullptr));
  EXPECT_FALSE(PtInRect(nullptr, in[0]));
  EXPECT_FALSE(EqualRect(&box, nullptr));
  EXPECT_FALSE(UnionRect(nullptr, &box, &box));
  EXPECT_FALSE(IntersectRect(&box, nullptr, &box));
  EXPECT_FALSE(SubtractRect(&box, &box, nullptr));
}

TEST(RectFunctions, MovesAndGrowthStayInThirtyTwoBits) {
  RECT r{1, 2, 4, 6};
  EXPECT_TRUE(OffsetRect(&r, -3, 10));
  EXPECT_TRUE(Is(r, -2, 12, 1, 16));
  EXPECT_TRUE(InflateRect(&r, 2, -1));
  EXPECT_TRUE(Is(r, -4, 13, 3, 15));
  EXPECT_FALSE(OffsetRect(&r, INT32_MAX, 0));
  EXPECT_FALSE(OffsetRect(&r, INT32_MIN, 0));
  EXPECT_FALSE(InflateRect(&r, INT32_MAX, 0));
  EXPECT_TRUE(Is(r, -4, 13, 3, 15));
  EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
  EXPECT_FALSE(InflateRect(nullptr, 1, 1));
}

}  // namespace
