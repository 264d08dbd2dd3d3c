// Cosmetic lines: the pixels of a segment (its last one left out), joints,
// dash styles, and the clip and surface edges.
#include <gtest/gtest.h>

#include "support/scoped_gdi_object.h"
#include "test_surface.h"

namespace {

using Rows = std::vector<std::string>;

TEST(CosmeticLines, LeaveOutTheLastPixelAndMeetWithoutOverlap) {
  TestSurface s(8, 4);
  SetROP2(s.dc(), R2_XORPEN);                       // a pixel drawn twice would turn white again
  SelectObject(s.dc(), GetStockObject(WHITE_PEN));  // white XOR white = black
  MoveToEx(s.dc(), 0, 0, nullptr);
  LineTo(s.dc(), 5, 0);
  LineTo(s.dc(), 5, 3);
  LineTo(s.dc(), 0, 3);
  EXPECT_EQ(Picture(s.Rows()), Picture({"######..", ".....#..", ".....#..", ".#####.."}));
  POINT p;
  GetCurrentPositionEx(s.dc(), &p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 3);
}

TEST(CosmeticLines, SlopesRoundToTheNearestPixel) {
  struct Case {
    POINT from, to;
    Rows expected;
  };
  // x-major 6 by 2 and y-major 2 by 6: row (or column) offsets 0,0,1,1,1,2
  // at steps 0..5 (i * 2 / 6 rounded; step 3 is not a tie: 1.0).
  const Case cases[] = {
      {{0, 0}, {6, 2}, {"##......", "..###...", ".....#..", "........"}},
      {{0, 0},
       {2, 6},
       {"#.......", "#.......", ".#......", ".#......", ".#......", "..#.....", "........", "........"}},
      // Exactly half way (steps 1 and 3 of 4 by 2) the pixel with the
      // smaller y is taken, whichever way the line runs.
      {{0, 0}, {4, 2}, {"##......", "..##....", "........", "........"}},
      {{4, 2}, {0, 0}, {".#......", "..##....", "....#...", "........"}},
      // Reversed, the line starts at the other end and leaves out (0, 0).
      {{6, 2}, {0, 0}, {".#......", "..###...", ".....##.", "........"}},
  };
  for (const Case& c : cases) {
    TestSurface s(8, static_cast<int>(c.expected.size()));
    MoveToEx(s.dc(), c.from.x, c.from.y, nullptr);
    LineTo(s.dc(), c.to.x, c.to.y);
    EXPECT_EQ(Picture(s.Rows()), Picture(c.expected)) << c.from.x << "," << c.from.y;
  }
}

TEST(CosmeticLines, DashStylesInTransparentAndOpaqueModes) {
  const COLORREF ink = RGB(0, 0, 255), paper = RGB(255, 255, 0);
  struct Case {
    int style;
    const char* transparent;  // 30 pixels from x = 0
  };
  const Case cases[] = {
      {PS_DASH, "##################......######"},
      {PS_DOT, "###...###...###...###...###..."},
      {PS_DASHDOT, "#########......###......######"},
      {PS_DASHDOTDOT, "#########...###...###...######"},
  };
  for (const Case& c : cases) {
    for (int mode : {TRANSPARENT, OPAQUE}) {
      TestSurface s(30, 1);
      ScopedSelection pen(s.dc(), CreatePen(c.style, 1, ink));
      SetBkMode(s.dc(), mode);
      SetBkColor(s.dc(), paper);
      MoveToEx(s.dc(), 0, 0, nullptr);
      LineTo(s.dc(), 30, 0);
      std::string expected = c.transparent;
      if (mode == OPAQUE)
        for (char& ch : expected) ch = ch == '.' ? 'o' : ch;
      EXPECT_EQ(s.Rows({{ink, '#'}, {paper, 'o'}, {RGB(255, 255, 255), '.'}})[0], expected)
          << "style " << c.style << " mode " << mode;
    }
  }
}

TEST(CosmeticLines, StyleRunsOnAcrossTheSegmentsOfAPolyline) {
  TestSurface s(12, 3);
  ScopedSelection pen(s.dc(), CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
  SetBkMode(s.dc(), TRANSPARENT);
  const POINT pts[3] = {{0, 0}, {4, 0}, {11, 0}};  // the second segment starts 4 pixels into the pattern
  Polyline(s.dc(), pts, 3);
  EXPECT_EQ(s.Rows()[0], "###...###...");
}

TEST(CosmeticLines, HugeCoordinatesAreClippedNotWalked) {
  TestSurface s(8, 8);
  // From far left to far right along row 3: only the surface's pixels.
  MoveToEx(s.dc(), -100000000, 3, nullptr);
  EXPECT_TRUE(LineTo(s.dc(), 100000000, 3));
  EXPECT_EQ(s.Rows()[3], "########");
  // Outside the device coordinate range the call fails and draws nothing.
  EXPECT_FALSE(LineTo(s.dc(), 0x7FFFFFFF, 5));
  EXPECT_EQ(s.Rows()[5], "........");
}

TEST(CosmeticLines, BadCountsAndHandlesFail) {
  TestSurface s(4, 4);
  const POINT pts[2] = {{0, 0}, {3, 3}};
  EXPECT_FALSE(Polyline(s.dc(), pts, 1));
  EXPECT_FALSE(Polyline(s.dc(), pts, -2));
  EXPECT_FALSE(Polyline(s.dc(), nullptr, 2));
  EXPECT_FALSE(Polyline(nullptr, pts, 2));
  EXPECT_FALSE(PolylineTo(s.dc(), pts, 0));
  const DWORD counts[2] = {2, 0x80000000u};
  EXPECT_FALSE(PolyPolyline(s.dc(), pts, counts, 2));
  const POINT bez[4] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  EXPECT_FALSE(PolyBezier(s.dc(), bez, 3));
  EXPECT_FALSE(PolyBezierTo(s.dc(), bez, 4));
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  DeleteObject(pen);
  EXPECT_EQ(SelectObject(s.dc(), pen), nullptr);  // stale: refused
  EXPECT_EQ(Picture(s.Rows()), Picture({"....", "....", "....", "...."}));
}

TEST(CosmeticLines, PolyBezierWithStraightControlPointsIsALine) {
  TestSurface s(8, 2);
  const POINT pts[4] = {{0, 1}, {2, 1}, {5, 1}, {7, 1}};
  EXPECT_TRUE(PolyBezier(s.dc(), pts, 4));
  EXPECT_EQ(s.Rows()[1], "#######.");
}

}  // namespace

// A bottom-up DIB section (rows stored last row first) under a clip region
// of two rectangles with a gap at columns 5 and 6: a horizontal line from
// far off either side and a slope of one half rounding its ties to the
// smaller y, each cut at the gap.
TEST(CosmeticLines, BottomUpSurfaceAndTwoClipRectangles) {
  constexpr int kWidth = 12, kHeight = 6;
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
  HRGN left = CreateRectRgn(0, 0, 5, kHeight), right = CreateRectRgn(7, 0, kWidth, kHeight);
  CombineRgn(left, left, right, RGN_OR);
  SelectClipRgn(dc, left);
  const POINT across[] = {{-100000000, 2}, {100000000, 2}};
  const POINT slope[] = {{0, 0}, {12, 6}};
  Polyline(dc, across, 2);
  Polyline(dc, slope, 2);
  const std::vector<std::string> expected = {
      "##..........",  //
      "..##........",  //
      "#####..#####",  //
      ".......#....",  //
      "........##..",  //
      "..........##",  //
  };
  std::vector<std::string> rows;
  for (int y = 0; y < kHeight; ++y) {
    std::string row;
    for (int x = 0; x < kWidth; ++x) row += GetPixel(dc, x, y) == RGB(0, 0, 0) ? '#' : '.';
    rows.push_back(row);
  }
  EXPECT_EQ(Picture(rows), Picture(expected));
  SelectObject(dc, old);
  DeleteObject(left);
  DeleteObject(right);
  DeleteObject(bitmap);
  DeleteDC(dc);
}
