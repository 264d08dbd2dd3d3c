// Cosmetic lines: the pixels of a segment (its last one left out), joints,
// dash styles, and the clip and surface edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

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

// Under a mapping of whole-number scales and offsets (and one that is not,
// 3/2) each call paints what it paints under MM_TEXT at the device points
// LPtoDP gives, styles running on across the figures, and a point mapped
// past the device range fails the call, draws nothing and leaves the
// current position where it was.
TEST(CosmeticLines, MappedPolylinesPaintTheirDevicePoints) {
  struct Mapping {
    POINT windowOrg, viewportOrg;
    SIZE windowExt, viewportExt;
  };
  const Mapping mappings[] = {
      {{0, 0}, {0, 0}, {1, 1}, {1, 1}},  {{1000, -7}, {1010, -10}, {1, 1}, {1, 1}},
      {{3, -2}, {1, 2}, {1, 1}, {2, 3}}, {{-40, -1}, {40, 30}, {1, -1}, {-1, 1}},
      {{4, 4}, {0, 0}, {2, 2}, {3, 3}},
  };
  const POINT logical[] = {{-30, 40}, {-2, 5}, {-9, 20}, {60, 17}, {-4, -30}, {33, 33}, {0, 2}, {-1, 3}};
  const DWORD counts[] = {3, 2, 3};
  for (const Mapping& m : mappings) {
    for (int style : {PS_SOLID, PS_DOT}) {
      TestSurface mapped(48, 48), plain(48, 48);
      ScopedGdiObject pen(CreatePen(style, 0, RGB(0, 0, 0)));
      for (HDC dc : {mapped.dc(), plain.dc()}) SelectObject(dc, pen.get());
      SetMapMode(mapped.dc(), MM_ANISOTROPIC);
      SetWindowExtEx(mapped.dc(), m.windowExt.cx, m.windowExt.cy, nullptr);
      SetViewportExtEx(mapped.dc(), m.viewportExt.cx, m.viewportExt.cy, nullptr);
      SetWindowOrgEx(mapped.dc(), m.windowOrg.x, m.windowOrg.y, nullptr);
      SetViewportOrgEx(mapped.dc(), m.viewportOrg.x, m.viewportOrg.y, nullptr);
      POINT device[8];
      std::copy(std::begin(logical), std::end(logical), device);
      ASSERT_TRUE(LPtoDP(mapped.dc(), device, 8));
      const HDC dcs[2] = {mapped.dc(), plain.dc()};
      const POINT* points[2] = {logical, device};
      for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(PolyPolyline(dcs[k], points[k], counts, 3));
        EXPECT_TRUE(Polyline(dcs[k], points[k] + 2, 3));
        MoveToEx(dcs[k], points[k][7].x, points[k][7].y, nullptr);
        EXPECT_TRUE(PolylineTo(dcs[k], points[k] + 3, 3));
        EXPECT_TRUE(LineTo(dcs[k], points[k][1].x, points[k][1].y));
      }
      EXPECT_EQ(Picture(mapped.Rows()), Picture(plain.Rows())) << m.viewportOrg.x << " " << style;
      size_t inked = 0;
      for (const std::string& row : plain.Rows()) inked += static_cast<size_t>(std::count(row.begin(), row.end(), '#'));
      EXPECT_GT(inked, 20u) << m.viewportOrg.x;  // the figures reach the surface

      // One logical unit past the device range along either axis.
      const LONG edge = 134217727;
      auto beyond = [&](LONG device, LONG org, LONG vorg, LONG wext, LONG vext) {
        return static_cast<LONG>((static_cast<long long>(device) - vorg) * wext / vext + org);
      };
      const POINT far = {beyond(m.viewportExt.cx * m.windowExt.cx > 0 ? edge + 3 : -edge - 3, m.windowOrg.x,
                                m.viewportOrg.x, m.windowExt.cx, m.viewportExt.cx),
                         3};
      const POINT bad[3] = {{0, 0}, far, {1, 1}};
      const std::vector<std::string> before = mapped.Rows();
      MoveToEx(mapped.dc(), 5, 5, nullptr);
      EXPECT_FALSE(Polyline(mapped.dc(), bad, 3));
      EXPECT_FALSE(PolylineTo(mapped.dc(), bad, 3));
      const DWORD badCounts[] = {2, 1};
      EXPECT_FALSE(PolyPolyline(mapped.dc(), bad, badCounts, 2));
      EXPECT_FALSE(LineTo(mapped.dc(), far.x, far.y));
      POINT at;
      GetCurrentPositionEx(mapped.dc(), &at);
      EXPECT_EQ(at.x, 5);
      EXPECT_EQ(at.y, 5);
      EXPECT_EQ(Picture(mapped.Rows()), Picture(before));
    }
  }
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
