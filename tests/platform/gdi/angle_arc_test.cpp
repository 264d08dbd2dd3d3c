// AngleArc on small surfaces with the one-pixel black pen: the line from
// the current position to the arc's start, the arc counterclockwise for a
// positive sweep (as the picture shows it) and clockwise for a negative
// one whatever the arc direction, and the current position at its end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "test_surface.h"
#include "windows.h"

namespace {

// Inked pixels of each quadrant about (cx, cy), the axes left out:
// upper right, upper left, lower left, lower right.
struct Quadrants {
  int upperRight = 0, upperLeft = 0, lowerLeft = 0, lowerRight = 0;
};

Quadrants Count(const TestSurface& s, int cx, int cy) {
  Quadrants q;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      if (s.At(x, y) == RGB(255, 255, 255) || x == cx || y == cy) continue;
      (y < cy ? (x > cx ? q.upperRight : q.upperLeft) : (x < cx ? q.lowerLeft : q.lowerRight))++;
    }
  return q;
}

TEST(AngleArc, TheSweepGoesCounterclockwiseWhenPositive) {
  struct Case {
    const char* what;
    float start, sweep;
    int arcDirection;
    bool upperRight, upperLeft, lowerLeft, lowerRight;
    POINT end;
  } cases[] = {
      {"0 to 90", 0, 90, AD_COUNTERCLOCKWISE, true, false, false, false, {12, 4}},
      {"0 to 90, the DC clockwise", 0, 90, AD_CLOCKWISE, true, false, false, false, {12, 4}},
      {"0 back to -90", 0, -90, AD_COUNTERCLOCKWISE, false, false, false, true, {12, 20}},
      {"90 to 270", 90, 180, AD_COUNTERCLOCKWISE, false, true, true, false, {12, 20}},
      {"a whole turn and more", 0, 450, AD_COUNTERCLOCKWISE, true, true, true, true, {12, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSurface s(24, 24);
    SetArcDirection(s.dc(), c.arcDirection);
    const double a = c.start * 3.14159265358979 / 180;
    MoveToEx(s.dc(), static_cast<int>(std::lround(12 + 8 * std::cos(a))),
             static_cast<int>(std::lround(12 - 8 * std::sin(a))), nullptr);  // no line before the arc
    EXPECT_TRUE(AngleArc(s.dc(), 12, 12, 8, c.start, c.sweep));
    const Quadrants q = Count(s, 12, 12);
    EXPECT_EQ(q.upperRight > 0, c.upperRight);
    EXPECT_EQ(q.upperLeft > 0, c.upperLeft);
    EXPECT_EQ(q.lowerLeft > 0, c.lowerLeft);
    EXPECT_EQ(q.lowerRight > 0, c.lowerRight);
    POINT at;
    ASSERT_TRUE(GetCurrentPositionEx(s.dc(), &at));
    EXPECT_EQ(at.x, c.end.x);
    EXPECT_EQ(at.y, c.end.y);
    EXPECT_EQ(GetArcDirection(s.dc()), c.arcDirection);
  }
}

TEST(AngleArc, ALineLeadsFromTheCurrentPositionToTheArc) {
  TestSurface s(24, 24);
  MoveToEx(s.dc(), 0, 12, nullptr);
  EXPECT_TRUE(AngleArc(s.dc(), 12, 12, 8, 0, 90));
  for (int x = 0; x < 20; ++x) EXPECT_EQ(s.At(x, 12), RGB(0, 0, 0)) << x;
}

TEST(AngleArc, ANoughtRadiusOrSweepDrawsTheLineAlone) {
  TestSurface s(8, 4);
  MoveToEx(s.dc(), 1, 2, nullptr);
  EXPECT_TRUE(AngleArc(s.dc(), 5, 2, 0, 30, 200));
  EXPECT_EQ(Picture(s.Rows()), Picture({"........", "........", ".####...", "........"}));
  TestSurface t(8, 4);
  MoveToEx(t.dc(), 1, 1, nullptr);
  EXPECT_TRUE(AngleArc(t.dc(), 1, 1, 5, 0, 0));  // the line to (6, 1)
  EXPECT_EQ(Picture(t.Rows()), Picture({"........", ".#####..", "........", "........"}));
}

TEST(AngleArc, BadArgumentsAreRefused) {
  TestSurface s(8, 8);
  EXPECT_FALSE(AngleArc(s.dc(), 4, 4, 0x08000000, 0, 90));
  EXPECT_FALSE(AngleArc(s.dc(), 0x7FFFFFF0, 4, 100, 0, 90));  // the circle's box leaves 32 bits
  EXPECT_FALSE(AngleArc(s.dc(), 4, 4, 2, std::numeric_limits<float>::quiet_NaN(), 90));
  EXPECT_FALSE(AngleArc(s.dc(), 4, 4, 2, 0, std::numeric_limits<float>::infinity()));
}

}  // namespace
