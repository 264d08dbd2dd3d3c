#include <gtest/gtest.h>

#include <climits>

#include "vepdriver.h"

TEST(IsRect, AcceptsAnyStartAndDirection) {
  const POINT starts[][4] = {
      {{10, 20}, {110, 20}, {110, 220}, {10, 220}},  // clockwise on screen from top-left
      {{110, 220}, {10, 220}, {10, 20}, {110, 20}},  // from bottom-right
      {{10, 20}, {10, 220}, {110, 220}, {110, 20}},  // anticlockwise
      {{110, 20}, {110, 220}, {10, 220}, {10, 20}},  // vertical side first
  };
  for (const auto& pts : starts) {
    CRect rc;
    EXPECT_TRUE(VEPDriver::IsRect(pts, &rc));
    EXPECT_EQ(rc, CRect(10, 20, 110, 220));
  }
}

TEST(IsRect, RejectsOtherQuadrilaterals) {
  const POINT shapes[][4] = {
      {{0, 0}, {10, 0}, {10, 10}, {0, 11}},    // one corner off
      {{0, 0}, {10, 0}, {0, 10}, {10, 10}},    // the corners crossed over
      {{0, 0}, {10, 10}, {20, 0}, {10, -10}},  // a diamond
      {{0, 0}, {10, 0}, {10, 0}, {0, 0}},      // flat
      {{5, 5}, {5, 5}, {5, 5}, {5, 5}},        // one point
      {{0, 0}, {10, 0}, {20, 0}, {30, 0}},     // on one line
  };
  for (const auto& pts : shapes) {
    CRect rc(1, 2, 3, 4);
    EXPECT_FALSE(VEPDriver::IsRect(pts, &rc));
    EXPECT_EQ(rc, CRect(1, 2, 3, 4));
  }
  EXPECT_FALSE(VEPDriver::IsRect(nullptr, nullptr));
}

TEST(GetPointsRect, BoundingRectangleWithInclusiveBounds) {
  const POINT pts[] = {{5, 7}, {-3, 12}, {9, -1}, {INT_MAX, 0}, {0, INT_MIN}};
  CRect rc;
  EXPECT_TRUE(VEPDriver::QM_GetPointsRect(pts, 3, &rc));
  EXPECT_EQ(rc, CRect(-3, -1, 9, 12));
  EXPECT_TRUE(VEPDriver::QM_GetPointsRect(pts, 5, &rc));
  EXPECT_EQ(rc, CRect(-3, INT_MIN, INT_MAX, 12));
  EXPECT_TRUE(VEPDriver::QM_GetPointsRect(pts, 1, &rc));
  EXPECT_EQ(rc, CRect(5, 7, 5, 7));  // a single point is a rectangle of no size
  CRect untouched;
  EXPECT_FALSE(VEPDriver::QM_GetPointsRect(pts, 0, &untouched));
  EXPECT_FALSE(VEPDriver::QM_GetPointsRect(pts, -2, &untouched));
  EXPECT_FALSE(VEPDriver::QM_GetPointsRect(nullptr, 3, &untouched));
  EXPECT_TRUE(untouched.IsRectNull());
}
