// PolyDraw on small surfaces with the one-pixel black pen: figures by point
// types, closed figures, where the next figure starts, curves in threes,
// the current position, types refused, and the points added to a path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_surface.h"
#include "windows.h"

namespace {

// A closed box, then a line from the box's start: (1, 1) to (1, 6), its
// last pixel left out as every line's is.
TEST(PolyDraw, AClosedFigureEndsAtItsStartWhereTheNextOneBegins) {
  TestSurface s(8, 8);
  const POINT points[] = {{1, 1}, {6, 1}, {6, 4}, {1, 4}, {1, 6}};
  const BYTE types[] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE, PT_LINETO};
  EXPECT_TRUE(PolyDraw(s.dc(), points, types, 5));
  EXPECT_EQ(Picture(s.Rows()), Picture({
                                   "........",  //
                                   ".######.",  //
                                   ".#....#.",  //
                                   ".#....#.",  //
                                   ".######.",  //
                                   ".#......",  //
                                   "........",  //
                                   "........",  //
                               }));
  POINT at;
  ASSERT_TRUE(GetCurrentPositionEx(s.dc(), &at));
  EXPECT_EQ(at.x, 1);
  EXPECT_EQ(at.y, 6);
}

TEST(PolyDraw, TheFirstLineStartsAtTheCurrentPosition) {
  TestSurface s(8, 4);
  MoveToEx(s.dc(), 0, 2, nullptr);
  const POINT points[] = {{5, 2}};
  const BYTE types[] = {PT_LINETO};
  EXPECT_TRUE(PolyDraw(s.dc(), points, types, 1));
  EXPECT_EQ(Picture(s.Rows()), Picture({"........", "........", "#####...", "........"}));
}

// Control points on the line draw the line; a curve is flattened as
// PolyBezier flattens the same points.
TEST(PolyDraw, ThreeBezierPointsDrawACurve) {
  {
    TestSurface s(8, 4);
    const POINT points[] = {{1, 2}, {3, 2}, {5, 2}, {7, 2}};
    const BYTE types[] = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO};
    EXPECT_TRUE(PolyDraw(s.dc(), points, types, 4));
    EXPECT_EQ(Picture(s.Rows()), Picture({"........", "........", ".######.", "........"}));
  }
  TestSurface drawn(24, 24), reference(24, 24);
  const POINT curve[] = {{2, 20}, {4, 0}, {18, 30}, {22, 3}};
  const BYTE types[] = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO};
  EXPECT_TRUE(PolyDraw(drawn.dc(), curve, types, 4));
  EXPECT_TRUE(PolyBezier(reference.dc(), curve, 4));
  EXPECT_EQ(Picture(drawn.Rows()), Picture(reference.Rows()));
}

TEST(PolyDraw, TypesThatMakeNoFiguresAreRefused) {
  const POINT points[] = {{1, 1}, {5, 1}, {5, 5}};
  struct Case {
    const char* what;
    std::vector<BYTE> types;
  } cases[] = {
      {"two curve points", {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO}},
      {"closing on a curve's first point", {PT_BEZIERTO | PT_CLOSEFIGURE, PT_BEZIERTO, PT_BEZIERTO}},
      {"closing alone", {PT_MOVETO, PT_CLOSEFIGURE, PT_LINETO}},
      {"closing a move", {PT_MOVETO | PT_CLOSEFIGURE, PT_LINETO, PT_LINETO}},
      {"a type of no meaning", {PT_MOVETO, PT_LINETO, 0x10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSurface s(8, 8);
    MoveToEx(s.dc(), 3, 3, nullptr);
    EXPECT_FALSE(PolyDraw(s.dc(), points, c.types.data(), 3));
    EXPECT_EQ(Picture(s.Rows()), Picture(std::vector<std::string>(8, "........")));
    POINT at;
    ASSERT_TRUE(GetCurrentPositionEx(s.dc(), &at));
    EXPECT_EQ(at.x, 3);
    EXPECT_EQ(at.y, 3);
  }
  TestSurface s(8, 8);
  const BYTE types[] = {PT_MOVETO, PT_LINETO, PT_LINETO};
  EXPECT_FALSE(PolyDraw(s.dc(), nullptr, types, 3));
  EXPECT_FALSE(PolyDraw(s.dc(), points, nullptr, 3));
  EXPECT_FALSE(PolyDraw(s.dc(), points, types, -1));
}

TEST(PolyDraw, InsideAPathThePointsAddToIt) {
  TestSurface s(8, 8);
  const POINT points[] = {{1, 1}, {5, 1}, {5, 5}};
  const BYTE types[] = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
  ASSERT_TRUE(BeginPath(s.dc()));
  EXPECT_TRUE(PolyDraw(s.dc(), points, types, 3));
  ASSERT_TRUE(EndPath(s.dc()));
  POINT got[8];
  BYTE gotTypes[8];
  ASSERT_EQ(GetPath(s.dc(), got, gotTypes, 8), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(got[i].x, points[i].x);
    EXPECT_EQ(got[i].y, points[i].y);
    EXPECT_EQ(gotTypes[i], types[i]);
  }
  EXPECT_EQ(Picture(s.Rows()), Picture(std::vector<std::string>(8, "........")));
}

}  // namespace
