// The polylines GDI draws for Bézier curves. The vertices below were read
// from the reference GDI (Wine's, run on its own): each curve was added to
// a path with PolyBezier, the path flattened with FlattenPath and read back
// with GetPath.
#include <gtest/gtest.h>

#include <vector>

#include "test_surface.h"
#include "windows.h"

namespace {

struct FlattenedCurve {
  const char* what;
  POINT curve[4];
  std::vector<POINT> vertices;
};

std::vector<POINT> FlattenedPath(HDC dc, const POINT* curve) {
  BeginPath(dc);
  PolyBezier(dc, curve, 4);
  EndPath(dc);
  if (!FlattenPath(dc)) return {};
  int n = GetPath(dc, nullptr, nullptr, 0);
  if (n <= 0) return {};
  std::vector<POINT> points(static_cast<size_t>(n));
  std::vector<BYTE> types(static_cast<size_t>(n));
  GetPath(dc, points.data(), types.data(), n);
  return points;
}

std::string Text(const std::vector<POINT>& points) {
  std::string s;
  for (const POINT& p : points) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return s;
}

TEST(BezierFlattening, PathVerticesInDevicePixels) {
  const FlattenedCurve cases[] = {
      {"long and shallow: one piece strays from its chord",
       {{0, 0}, {160, 10}, {300, 30}, {300, 30}},
       {{0, 0}, {114, 9}, {141, 12}, {165, 14}, {189, 16}, {210, 19}, {300, 30}}},
      {"the same one sixteenth lower",
       {{0, 0}, {160, 9}, {300, 30}, {300, 30}},
       {{0, 0}, {114, 9}, {141, 11}, {165, 14}, {189, 16}, {210, 18}, {300, 30}}},
      {"a single point", {{10, 10}, {10, 10}, {10, 10}, {10, 10}}, {{10, 10}, {10, 10}}},
      {"a closed loop",
       {{0, 0}, {100, 100}, {-100, 100}, {0, 0}},
       {{0, 0},  {9, 9},   {15, 18},  {21, 26},  {25, 33},  {29, 46},  {28, 56},  {24, 65},  {18, 70},  {9, 74},
        {0, 75}, {-9, 74}, {-17, 70}, {-21, 68}, {-24, 65}, {-28, 56}, {-28, 46}, {-24, 33}, {-15, 18}, {0, 0}}},
      {"crossing itself with a cusp",
       {{0, 0}, {90, 60}, {0, 60}, {90, 0}},
       {{0, 0},
        {26, 20},
        {34, 28},
        {39, 34},
        {44, 42},
        {45, 45},
        {45, 45},
        {45, 44},
        {46, 42},
        {51, 34},
        {64, 20},
        {75, 11},
        {90, 0}}},
      {"steep, its chord running towards smaller y",
       {{5, 200}, {40, -20}, {60, 300}, {17, 3}},
       {{5, 200},
        {17, 141},
        {23, 126},
        {25, 121},
        {28, 118},
        {32, 117},
        {36, 119},
        {38, 125},
        {40, 130},
        {41, 138},
        {41, 138},
        {40, 136},
        {38, 128},
        {30, 88},
        {24, 52},
        {17, 3}}},
      {"its chord running towards smaller x",
       {{300, 40}, {200, 45}, {100, 30}, {0, 41}},
       {{300, 40}, {263, 41}, {225, 41}, {188, 40}, {150, 38}, {113, 37}, {75, 37}, {38, 38}, {0, 41}}},
      {"control points on both sides",
       {{37, 100}, {-98, 145}, {125, -59}, {191, -1}},
       {{37, 100}, {16, 106}, {8, 107},   {2, 106},   {-2, 105}, {-4, 103}, {-5, 99}, {-5, 95},
        {0, 85},   {9, 73},   {22, 59},   {39, 45},   {48, 38},  {58, 31},  {78, 17}, {99, 6},
        {120, -3}, {141, -9}, {151, -10}, {160, -11}, {177, -9}, {191, -1}}},
  };
  TestSurface s(8, 8);
  for (const FlattenedCurve& c : cases) EXPECT_EQ(Text(FlattenedPath(s.dc(), c.curve)), Text(c.vertices)) << c.what;
}

// However large the curve, it is cut into at most 256 pieces.
TEST(BezierFlattening, AHugeCurveStopsAt256Pieces) {
  TestSurface s(8, 8);
  const POINT curve[4] = {{100000, -50000}, {-90000, 70000}, {20000, 90000}, {-100000, -100000}};
  std::vector<POINT> v = FlattenedPath(s.dc(), curve);
  ASSERT_EQ(v.size(), 257u);
  EXPECT_EQ(Text({v[0], v[1], v[2], v[3], v[256]}),
            "(100000,-50000)(97787,-48598)(95602,-47206)(93443,-45822)"
            "(-100000,-100000)");
}

// A path holds device points, so its curves are flattened in device pixels:
// under a 3 x 2 viewport scale the loop gets more vertices (GetPath maps
// them back to logical units).
TEST(BezierFlattening, PathCurvesFlattenAfterTheMapping) {
  TestSurface s(8, 8);
  SetMapMode(s.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(s.dc(), 1, 1, nullptr);
  SetViewportExtEx(s.dc(), 3, 2, nullptr);
  const POINT loop[4] = {{0, 0}, {100, 100}, {-100, 100}, {0, 0}};
  EXPECT_EQ(Text(FlattenedPath(s.dc(), loop)),
            Text({{0, 0},    {9, 9},    {15, 18},  {21, 26},  {25, 33},  {26, 37},  {27, 40},  {29, 46},  {29, 52},
                  {28, 57},  {27, 61},  {24, 65},  {21, 68},  {18, 71},  {14, 73},  {9, 74},   {5, 75},   {0, 75},
                  {-9, 74},  {-17, 71}, {-21, 68}, {-24, 65}, {-26, 61}, {-28, 57}, {-29, 52}, {-28, 46}, {-27, 40},
                  {-25, 33}, {-21, 26}, {-15, 18}, {-12, 14}, {-8, 9},   {0, 0}}));
}

// Outside a path PolyBezier flattens in logical units and maps the vertices:
// under a viewport scale it draws the pixels of a Polyline through the
// vertices the curve has unscaled (the reference draws exactly those, and
// a stroked path of the same curve differs from them by about 200 pixels).
TEST(BezierFlattening, PolyBezierFlattensBeforeTheMapping) {
  const POINT curve[4] = {{5, 60}, {20, -10}, {40, 90}, {60, 10}};
  const POINT vertices[] = {{5, 60},  {11, 41}, {14, 36}, {17, 34}, {24, 35}, {31, 39},
                            {38, 43}, {45, 42}, {49, 38}, {53, 32}, {56, 23}, {60, 10}};
  TestSurface curved(200, 140), straight(200, 140);
  for (HDC dc : {curved.dc(), straight.dc()}) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 3, 2, nullptr);
  }
  ASSERT_TRUE(PolyBezier(curved.dc(), curve, 4));
  ASSERT_TRUE(Polyline(straight.dc(), vertices, 12));
  EXPECT_EQ(Picture(curved.Rows()), Picture(straight.Rows()));
  // PolyBezierTo draws the same from the current position.
  TestSurface to(200, 140);
  SetMapMode(to.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(to.dc(), 1, 1, nullptr);
  SetViewportExtEx(to.dc(), 3, 2, nullptr);
  MoveToEx(to.dc(), 5, 60, nullptr);
  ASSERT_TRUE(PolyBezierTo(to.dc(), curve + 1, 3));
  EXPECT_EQ(Picture(to.Rows()), Picture(straight.Rows()));
}

}  // namespace
