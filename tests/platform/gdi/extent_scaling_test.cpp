// ScaleWindowExtEx and ScaleViewportExtEx: each extent becomes
// extent * num / denom (integer division), in the two scalable mapping
// modes only, and the drawing follows the new extents.
#include <gtest/gtest.h>

#include "test_surface.h"
#include "windows.h"

namespace {

// Runs one sequence of scalings against the window extent and then the viewport extent through
// function pointers, so both calls must meet the same expectations. The steps share one DC and
// build on each other: the first scaling leaves (15, -6), and the refusals after it are judged
// against that state. The second test checks by a filled rectangle that a scaled viewport reaches
// the drawing.
TEST(ExtentScaling, TheExtentIsMultipliedAndDivided) {
  using Scale = BOOL(WINAPI*)(HDC, int, int, int, int, LPSIZE);
  using Get = BOOL(WINAPI*)(HDC, LPSIZE);
  struct Case {
    const char* what;
    Scale scale;
    Get get;
  } cases[] = {{"window", ScaleWindowExtEx, GetWindowExtEx}, {"viewport", ScaleViewportExtEx, GetViewportExtEx}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSurface s(4, 4);
    // The mode comes first, because extents set under MM_TEXT would be ignored.
    SetMapMode(s.dc(), MM_ANISOTROPIC);
    SetWindowExtEx(s.dc(), 10, 20, nullptr);
    SetViewportExtEx(s.dc(), 10, 20, nullptr);
    SIZE old = {}, now = {};
    EXPECT_TRUE(c.scale(s.dc(), 3, 2, -1, 3, &old));
    EXPECT_EQ(old.cx, 10);
    EXPECT_EQ(old.cy, 20);
    ASSERT_TRUE(c.get(s.dc(), &now));
    EXPECT_EQ(now.cx, 15);                                // 10 * 3 / 2
    EXPECT_EQ(now.cy, -6);                                // 20 * -1 / 3, toward zero
    EXPECT_FALSE(c.scale(s.dc(), 1, 0, 1, 1, nullptr));   // a zero denominator
    EXPECT_FALSE(c.scale(s.dc(), 1, 16, 1, 1, nullptr));  // 15 / 16 is 0
    // A refused call must leave the extent as it was, so 15 is still there.
    ASSERT_TRUE(c.get(s.dc(), &now));
    EXPECT_EQ(now.cx, 15);
    EXPECT_FALSE(c.scale(s.dc(), 0x7FFFFFFF, 1, 1, 1, nullptr));  // past 32 bits
    // MM_TEXT keeps its extents and answers TRUE.
    SetMapMode(s.dc(), MM_TEXT);
    // Were the factors applied here, the extent would read 5 and not 1.
    EXPECT_TRUE(c.scale(s.dc(), 5, 1, 5, 1, &old));
    ASSERT_TRUE(c.get(s.dc(), &now));
    EXPECT_EQ(now.cx, 1);
    EXPECT_EQ(now.cy, 1);
  }
}

TEST(ExtentScaling, DrawingFollowsTheScaledViewport) {
  TestSurface s(8, 8);
  SetMapMode(s.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(s.dc(), 1, 1, nullptr);
  SetViewportExtEx(s.dc(), 1, 1, nullptr);
  // The viewport becomes 3 by 2 over a window of 1 by 1, so a logical unit covers 3 by 2 pixels.
  ASSERT_TRUE(ScaleViewportExtEx(s.dc(), 3, 1, 2, 1, nullptr));
  const RECT r = {1, 1, 2, 3};  // device (3, 2)-(6, 6)
  FillRect(s.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(Picture(s.Rows()), Picture({
                                   "........",  //
                                   "........",  //
                                   "...###..",  //
                                   "...###..",  //
                                   "...###..",  //
                                   "...###..",  //
                                   "........",  //
                                   "........",  //
                               }));
}

}  // namespace
