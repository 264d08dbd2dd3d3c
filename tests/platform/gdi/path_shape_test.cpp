// The figures Rectangle, Ellipse and RoundRect add to an open path, read
// back with GetPath. Every expected figure was read from the reference GDI
// (the same calls run under Wine, GetPath's points printed as x,y,type).
#include <gtest/gtest.h>

#include <string>

#include "test_surface.h"

namespace {

enum class Shape { Rectangle, Ellipse, RoundRect };

struct PathShapeCase {
  const char* name;
  int graphicsMode;
  int arcDirection;
  int extents[4];  // viewport x, y and window x, y of MM_ANISOTROPIC; all 1 keeps MM_TEXT
  XFORM world;     // set in GM_ADVANCED only
  Shape shape;
  int args[6];  // left, top, right, bottom, then RoundRect's corner width and height
  const char* figure;
};

const PathShapeCase kCases[] = {
    {"rectangle_from_top_right",
     GM_COMPATIBLE,
     AD_COUNTERCLOCKWISE,
     {1, 1, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::Rectangle,
     {10, 10, 50, 50, 0, 0},
     "49,10,6 10,10,2 10,49,2 49,49,3"},
    {"rectangle_corners_reversed_clockwise",
     GM_COMPATIBLE,
     AD_CLOCKWISE,
     {1, 1, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::Rectangle,
     {50, 50, 10, 10, 0, 0},
     "49,49,6 10,49,2 10,10,2 49,10,3"},
    {"rectangle_empty_adds_nothing",
     GM_COMPATIBLE,
     AD_COUNTERCLOCKWISE,
     {1, 1, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::Rectangle,
     {10, 10, 10, 20, 0, 0},
     ""},
    {"rectangle_one_pixel",
     GM_COMPATIBLE,
     AD_COUNTERCLOCKWISE,
     {1, 1, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::Rectangle,
     {10, 10, 11, 11, 0, 0},
     "10,10,6 10,10,2 10,10,2 10,10,3"},
    {"rectangle_advanced_whole_box_clockwise",
     GM_ADVANCED,
     AD_CLOCKWISE,
     {1, 1, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::Rectangle,
     {10, 50, 50, 10, 0, 0},
     "50,50,6 10,50,2 10,10,2 50,10,3"},
    {"rectangle_viewport_scale",
     GM_COMPATIBLE,
     AD_COUNTERCLOCKWISE,
     {2, 3, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::Rectangle,
     {10, 10, 50, 50, 0, 0},
     "50,10,6 10,10,2 10,50,2 50,50,3"},
    {"rectangle_world_flip",
     GM_ADVANCED,
     AD_COUNTERCLOCKWISE,
     {1, 1, 1, 1},
     {1.5f, 0, 0, -1, 2, 100},
     Shape::Rectangle,
     {10, 10, 50, 50, 0, 0},
     "50,50,6 10,50,2 10,10,2 50,10,3"},
    {"ellipse_half_pixel_centre",
     GM_COMPATIBLE,
     AD_COUNTERCLOCKWISE,
     {1, 1, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::Ellipse,
     {10, 10, 50, 50, 0, 0},
     "49,30,6 49,19,4 40,10,4 30,10,4 19,10,4 10,19,4 10,30,4 10,40,4 19,49,4 30,49,4 40,49,4 49,40,4 49,29,5"},
    {"ellipse_odd_box_clockwise",
     GM_COMPATIBLE,
     AD_CLOCKWISE,
     {1, 1, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::Ellipse,
     {10, 10, 20, 30, 0, 0},
     "19,19,6 19,25,4 17,29,4 15,29,4 12,29,4 10,25,4 10,20,4 10,14,4 12,10,4 15,10,4 17,10,4 19,14,4 19,20,5"},
    {"ellipse_negative_box",
     GM_COMPATIBLE,
     AD_COUNTERCLOCKWISE,
     {1, 1, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::Ellipse,
     {-5, -5, 5, 5, 0, 0},
     "4,0,6 4,-3,4 2,-5,4 0,-5,4 -3,-5,4 -5,-3,4 -5,0,4 -5,2,4 -3,4,4 0,4,4 2,4,4 4,2,4 4,-1,5"},
    {"ellipse_large_control_points",
     GM_COMPATIBLE,
     AD_COUNTERCLOCKWISE,
     {1, 1, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::Ellipse,
     {0, 0, 100000001, 100000001, 0, 0},
     "100000000,50000000,6 100000000,22285763,4 77714237,0,4 50000000,0,4 22285763,0,4 0,22285763,4 0,50000000,4 "
     "0,77714237,4 22285763,100000000,4 50000000,100000000,4 77714237,100000000,4 100000000,77714237,4 "
     "100000000,50000000,5"},
    {"ellipse_advanced_whole_box",
     GM_ADVANCED,
     AD_COUNTERCLOCKWISE,
     {1, 1, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::Ellipse,
     {10, 10, 21, 31, 0, 0},
     "21,21,6 21,15,4 19,10,4 16,10,4 12,10,4 10,15,4 10,21,4 10,26,4 12,31,4 16,31,4 19,31,4 21,26,4 21,20,5"},
    {"ellipse_viewport_flip_clockwise",
     GM_COMPATIBLE,
     AD_CLOCKWISE,
     {1, -1, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::Ellipse,
     {10, 10, 50, 50, 0, 0},
     "49,31,6 49,20,4 40,11,4 30,11,4 19,11,4 10,20,4 10,30,4 10,41,4 19,50,4 30,50,4 40,50,4 49,41,4 49,30,5"},
    {"ellipse_world_flip",
     GM_ADVANCED,
     AD_COUNTERCLOCKWISE,
     {1, 1, 1, 1},
     {1.5f, 0, 0, -1, 2, 100},
     Shape::Ellipse,
     {10, 10, 50, 50, 0, 0},
     "50,30,6 50,41,4 41,50,4 30,50,4 19,50,4 10,41,4 10,30,4 10,19,4 19,10,4 30,10,4 41,10,4 50,19,4 50,30,5"},
    {"roundrect_odd_corner",
     GM_COMPATIBLE,
     AD_COUNTERCLOCKWISE,
     {1, 1, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::RoundRect,
     {10, 10, 50, 50, 11, 7},
     "49,14,6 49,12,4 47,10,4 43,10,4 16,10,2 12,10,4 10,12,4 10,14,4 10,45,2 10,47,4 12,49,4 16,49,4 43,49,2 47,49,4 "
     "49,47,4 49,45,5"},
    {"roundrect_clockwise",
     GM_COMPATIBLE,
     AD_CLOCKWISE,
     {1, 1, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::RoundRect,
     {10, 10, 50, 50, 10, 10},
     "49,44,6 49,47,4 47,49,4 44,49,4 15,49,2 12,49,4 10,47,4 10,44,4 10,15,2 10,12,4 12,10,4 15,10,4 44,10,2 47,10,4 "
     "49,12,4 49,15,5"},
    {"roundrect_advanced_negative_width",
     GM_ADVANCED,
     AD_COUNTERCLOCKWISE,
     {1, 1, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::RoundRect,
     {10, 10, 50, 50, -11, 7},
     "50,14,6 50,12,4 48,10,4 44,10,4 16,10,2 12,10,4 10,12,4 10,14,4 10,46,2 10,48,4 12,50,4 16,50,4 44,50,2 48,50,4 "
     "50,48,4 50,46,5"},
    {"roundrect_corner_clamped",
     GM_COMPATIBLE,
     AD_COUNTERCLOCKWISE,
     {1, 1, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::RoundRect,
     {10, 10, 50, 50, 100, 100},
     "49,30,6 49,19,4 40,10,4 29,10,4 30,10,2 19,10,4 10,19,4 10,30,4 10,29,2 10,40,4 19,49,4 30,49,4 29,49,2 40,49,4 "
     "49,40,4 49,29,5"},
    {"roundrect_no_corner_width",
     GM_COMPATIBLE,
     AD_COUNTERCLOCKWISE,
     {1, 1, 1, 1},
     {1, 0, 0, 1, 0, 0},
     Shape::RoundRect,
     {10, 10, 50, 50, 0, 10},
     "49,10,6 10,10,2 10,49,2 49,49,3"},
};

// The path a shape call leaves, as "x,y,type" separated by spaces.
std::string CollectedPath(HDC dc, const PathShapeCase& c) {
  SetGraphicsMode(dc, c.graphicsMode);
  if (c.graphicsMode == GM_ADVANCED) SetWorldTransform(dc, &c.world);
  if (c.extents[0] != 1 || c.extents[1] != 1 || c.extents[2] != 1 || c.extents[3] != 1) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, c.extents[2], c.extents[3], nullptr);
    SetViewportExtEx(dc, c.extents[0], c.extents[1], nullptr);
  }
  SetArcDirection(dc, c.arcDirection);
  BeginPath(dc);
  const int* a = c.args;
  BOOL ok = c.shape == Shape::Rectangle ? Rectangle(dc, a[0], a[1], a[2], a[3])
            : c.shape == Shape::Ellipse ? Ellipse(dc, a[0], a[1], a[2], a[3])
                                        : RoundRect(dc, a[0], a[1], a[2], a[3], a[4], a[5]);
  EndPath(dc);
  if (!ok) return "call failed";
  POINT points[32];
  BYTE types[32];
  int n = GetPath(dc, points, types, 32);
  std::string out;
  for (int i = 0; i < n; ++i) {
    if (i) out += ' ';
    out += std::to_string(points[i].x) + ',' + std::to_string(points[i].y) + ',' + std::to_string(types[i]);
  }
  return out;
}

class PathShapes : public testing::TestWithParam<PathShapeCase> {};

TEST_P(PathShapes, AddTheReferenceFigure) {
  TestSurface s(8, 8);
  EXPECT_EQ(CollectedPath(s.dc(), GetParam()), GetParam().figure);
}

INSTANTIATE_TEST_SUITE_P(Gdi, PathShapes, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PathShapeCase>& info) { return info.param.name; });

}  // namespace
