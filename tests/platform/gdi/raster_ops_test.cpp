// The 16 binary raster operations, hatch and pattern brushes, fills.
#include <gtest/gtest.h>

#include "support/scoped_gdi_object.h"
#include "test_surface.h"

namespace {

TEST(Rop2, EveryCodeActsBitwiseOnPenAndDestination) {
  // Pen and destination (as 0x00RRGGBB) hold every pair of pen and
  // destination bits.
  const uint32_t pen = 0x00CC00F0, dest = 0x00AA0FF0;  // 0x00RRGGBB
  const COLORREF penColor = RGB((pen >> 16) & 0xFF, (pen >> 8) & 0xFF, pen & 0xFF);
  const COLORREF destColor = RGB((dest >> 16) & 0xFF, (dest >> 8) & 0xFF, dest & 0xFF);
  // Each code's result written out from its Boolean definition.
  const uint32_t P = pen, D = dest, M = 0x00FFFFFF;
  const uint32_t expected[17] = {0,
                                 0,             // R2_BLACK
                                 ~(P | D) & M,  // R2_NOTMERGEPEN
                                 ~P & D & M,    // R2_MASKNOTPEN
                                 ~P & M,        // R2_NOTCOPYPEN
                                 P & ~D & M,    // R2_MASKPENNOT
                                 ~D & M,        // R2_NOT
                                 (P ^ D) & M,   // R2_XORPEN
                                 ~(P & D) & M,  // R2_NOTMASKPEN
                                 P & D,         // R2_MASKPEN
                                 ~(P ^ D) & M,  // R2_NOTXORPEN
                                 D,             // R2_NOP
                                 (~P | D) & M,  // R2_MERGENOTPEN
                                 P,             // R2_COPYPEN
                                 (P | ~D) & M,  // R2_MERGEPENNOT
                                 P | D,         // R2_MERGEPEN
                                 M};            // R2_WHITE
  for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
    TestSurface s(4, 1, destColor);
    ScopedSelection p(s.dc(), CreatePen(PS_SOLID, 1, penColor));
    EXPECT_EQ(SetROP2(s.dc(), rop), R2_COPYPEN);
    MoveToEx(s.dc(), 0, 0, nullptr);
    LineTo(s.dc(), 3, 0);
    COLORREF got = s.At(1, 0);
    uint32_t value = (GetRValue(got) << 16) | (GetGValue(got) << 8) | GetBValue(got);
    EXPECT_EQ(value, expected[rop]) << "ROP2 " << rop;
    EXPECT_EQ(s.At(3, 0), destColor);  // the last pixel is left out
  }
  TestSurface s(1, 1);
  EXPECT_EQ(SetROP2(s.dc(), 0), 0);
  EXPECT_EQ(SetROP2(s.dc(), 17), 0);
  EXPECT_EQ(GetROP2(s.dc()), R2_COPYPEN);
}

TEST(Brushes, HatchPatternsRepeatEveryEightPixelsFromTheBrushOrigin) {
  struct Case {
    int style;
    std::vector<std::string> rows;  // the 8 x 8 cell at origin (0, 0)
  };
  const Case cases[] = {
      {HS_HORIZONTAL, {"........", "........", "........", "########", "........", "........", "........", "........"}},
      {HS_VERTICAL, {"....#...", "....#...", "....#...", "....#...", "....#...", "....#...", "....#...", "....#..."}},
      {HS_FDIAGONAL, {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.", ".......#"}},
      {HS_BDIAGONAL, {".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#......."}},
      {HS_CROSS, {"....#...", "....#...", "....#...", "########", "....#...", "....#...", "....#...", "....#..."}},
      {HS_DIAGCROSS, {"#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.", "#......#"}},
  };
  for (const Case& c : cases) {
    for (POINT origin : {POINT{0, 0}, POINT{3, 5}}) {
      TestSurface s(16, 16);
      ScopedGdiObject<HBRUSH> brush(CreateHatchBrush(c.style, RGB(0, 0, 0)));
      SetBkMode(s.dc(), TRANSPARENT);
      SetBrushOrgEx(s.dc(), origin.x, origin.y, nullptr);
      RECT r = {0, 0, 16, 16};
      FillRect(s.dc(), &r, brush);
      std::vector<std::string> expected(16, std::string(16, '.'));
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          expected[y][x] = c.rows[((y - origin.y) % 8 + 8) % 8][((x - origin.x) % 8 + 8) % 8];
      EXPECT_EQ(Picture(s.Rows()), Picture(expected)) << "hatch " << c.style << " origin " << origin.x;
    }
  }
}

TEST(Brushes, OpaqueHatchFillsTheGapsWithTheBackgroundColour) {
  TestSurface s(8, 4);
  ScopedGdiObject<HBRUSH> brush(CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 0)));
  SetBkColor(s.dc(), RGB(255, 0, 0));
  RECT r = {0, 0, 8, 4};
  FillRect(s.dc(), &r, brush);
  EXPECT_EQ(Picture(s.Rows({{RGB(0, 0, 0), '#'}, {RGB(255, 0, 0), 'r'}})),
            Picture({"rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "########"}));
}

TEST(Brushes, MonochromePatternTakesTextAndBackgroundColours) {
  // A 2 x 2 checker: bits 1 0 / 0 1, rows padded to 2 bytes.
  const BYTE bits[4] = {0x80, 0, 0x40, 0};
  HBITMAP pattern = CreateBitmap(2, 2, 1, 1, bits);
  ScopedGdiObject<HBRUSH> brush(CreatePatternBrush(pattern));
  DeleteObject(pattern);  // the brush keeps its own copy
  TestSurface s(4, 2);
  SetTextColor(s.dc(), RGB(0, 0, 255));  // for 0 bits
  SetBkColor(s.dc(), RGB(255, 0, 0));    // for 1 bits
  RECT r = {0, 0, 4, 2};
  EXPECT_TRUE(FillRect(s.dc(), &r, brush));
  EXPECT_EQ(Picture(s.Rows({{RGB(0, 0, 255), 't'}, {RGB(255, 0, 0), 'b'}})), Picture({"btbt", "tbtb"}));
}

TEST(Fills, RectangleOutlineAndFillFollowTheRightBottomRule) {
  TestSurface s(8, 6);
  ScopedSelection red(s.dc(), CreateSolidBrush(RGB(255, 0, 0)));
  Rectangle(s.dc(), 1, 1, 6, 5);  // outline covers x 1..5, y 1..4
  EXPECT_EQ(Picture(s.Rows({{RGB(0, 0, 0), '#'}, {RGB(255, 0, 0), 'r'}, {RGB(255, 255, 255), '.'}})),
            Picture({"........", ".#####..", ".#rrr#..", ".#rrr#..", ".#####..", "........"}));
  s.Fill(RGB(255, 255, 255));
  SelectObject(s.dc(), GetStockObject(NULL_PEN));
  Rectangle(s.dc(), 1, 1, 6, 5);  // without a pen one pixel smaller: x 1..4, y 1..3
  EXPECT_EQ(Picture(s.Rows(RGB(255, 0, 0))),
            Picture({"........", ".####...", ".####...", ".####...", "........", "........"}));
}

TEST(Fills, PatBltRasterOperations) {
  TestSurface s(4, 1, RGB(0x12, 0x34, 0x56));
  SelectObject(s.dc(), GetStockObject(BLACK_BRUSH));
  EXPECT_TRUE(PatBlt(s.dc(), 0, 0, 1, 1, DSTINVERT));
  EXPECT_TRUE(PatBlt(s.dc(), 1, 0, 1, 1, WHITENESS));
  EXPECT_TRUE(PatBlt(s.dc(), 2, 0, 1, 1, PATINVERT));  // black pattern: unchanged
  EXPECT_FALSE(PatBlt(s.dc(), 3, 0, 1, 1, SRCCOPY));   // needs a source
  EXPECT_EQ(s.At(0, 0), RGB(0xED, 0xCB, 0xA9));
  EXPECT_EQ(s.At(1, 0), RGB(255, 255, 255));
  EXPECT_EQ(s.At(2, 0), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(s.At(3, 0), RGB(0x12, 0x34, 0x56));
}

TEST(Fills, SetPixelAndGetPixelStayOnTheSurface) {
  TestSurface s(2, 2);
  EXPECT_EQ(SetPixel(s.dc(), 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(s.dc(), 1, 1), RGB(1, 2, 3));
  EXPECT_EQ(SetPixel(s.dc(), 2, 0, RGB(1, 2, 3)), CLR_INVALID);
  EXPECT_EQ(SetPixel(s.dc(), -1, 0, RGB(1, 2, 3)), CLR_INVALID);
  EXPECT_EQ(GetPixel(s.dc(), 0, 2), CLR_INVALID);
  EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
}

}  // namespace

namespace {

TEST(Fills, FiguresReachingFarOffTheSurfaceFillOnlyItsPixels) {
  TestSurface s(4, 3);
  RECT huge = {-100000000, 1, 100000000, 100000000};
  EXPECT_TRUE(FillRect(s.dc(), &huge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  EXPECT_EQ(Picture(s.Rows()), Picture({"....", "####", "####"}));
  s.Fill(RGB(255, 255, 255));
  SelectObject(s.dc(), GetStockObject(NULL_PEN));
  SelectObject(s.dc(), GetStockObject(BLACK_BRUSH));
  const POINT far[4] = {{-100000000, -100000000}, {2, -100000000}, {2, 100000000}, {-100000000, 100000000}};
  EXPECT_TRUE(Polygon(s.dc(), far, 4));
  EXPECT_EQ(Picture(s.Rows()), Picture({"##..", "##..", "##.."}));
  const POINT outside[3] = {{0, 0}, {0x7FFFFFFF, 0}, {0, 5}};
  EXPECT_FALSE(Polygon(s.dc(), outside, 3));       // beyond the device coordinate range
  const POINT line[3] = {{0, 0}, {3, 0}, {3, 0}};  // no area: nothing to fill
  s.Fill(RGB(255, 255, 255));
  EXPECT_TRUE(Polygon(s.dc(), line, 3));
  EXPECT_EQ(Picture(s.Rows()), Picture({"....", "....", "...."}));
  const INT counts[2] = {3, -1};
  EXPECT_FALSE(PolyPolygon(s.dc(), line, counts, 2));
  EXPECT_FALSE(PolyPolygon(s.dc(), line, counts, 0));
  SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
  SelectObject(s.dc(), GetStockObject(BLACK_PEN));
}

}  // namespace

namespace {

TEST(Fills, AlternateLeavesTheNestedSquareOpenWindingFillsIt) {
  // Two squares wound the same way, the small one inside the big one.
  const POINT pts[8] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {2, 2}, {4, 2}, {4, 4}, {2, 4}};
  const INT counts[2] = {4, 4};
  struct Case {
    int mode;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {ALTERNATE, {"######", "######", "##..##", "##..##", "######", "######"}},
      {WINDING, {"######", "######", "######", "######", "######", "######"}},
  };
  for (const Case& c : cases) {
    TestSurface s(6, 6);
    SelectObject(s.dc(), GetStockObject(NULL_PEN));
    SelectObject(s.dc(), GetStockObject(BLACK_BRUSH));
    SetPolyFillMode(s.dc(), c.mode);
    EXPECT_TRUE(PolyPolygon(s.dc(), pts, counts, 2));
    EXPECT_EQ(Picture(s.Rows()), Picture(c.rows)) << "mode " << c.mode;
    SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
    SelectObject(s.dc(), GetStockObject(BLACK_PEN));
  }
}

}  // namespace

namespace {

TEST(Shapes, SmallEllipseOutlineAndFillShareNoPixel) {
  TestSurface s(7, 7);
  ScopedSelection red(s.dc(), CreateSolidBrush(RGB(255, 0, 0)));
  SelectObject(s.dc(), GetStockObject(WHITE_PEN));
  SetROP2(s.dc(), R2_XORPEN);  // a pixel painted by both would come out in a third colour
  EXPECT_TRUE(Ellipse(s.dc(), 1, 1, 6, 6));
  // The white pen XOR white is black; red XOR white is cyan.
  EXPECT_EQ(Picture(s.Rows({{RGB(0, 0, 0), '#'}, {RGB(0, 255, 255), 'c'}, {RGB(255, 255, 255), '.'}})),
            Picture({".......", "..###..", ".#ccc#.", ".#ccc#.", ".#ccc#.", "..###..", "......."}));
  SelectObject(s.dc(), GetStockObject(BLACK_PEN));
}

}  // namespace

namespace {

TEST(Shapes, ArcPaintsTheOutlinePixelsBetweenItsRadials) {
  TestSurface s(7, 7);
  // The 5 x 5 ellipse outline of the test above, counterclockwise from the
  // radial through (6, 3) to the one through (3, 1), as the reference GDI
  // paints it: from the pixel on the horizontal axis up to the one before
  // the 45-degree pixel.
  EXPECT_TRUE(Arc(s.dc(), 1, 1, 6, 6, 6, 3, 3, 1));
  EXPECT_EQ(Picture(s.Rows()), Picture({".......", ".......", ".....#.", ".....#.", ".......", ".......", "......."}));
  s.Fill(RGB(255, 255, 255));
  SetArcDirection(s.dc(), AD_CLOCKWISE);  // the other way round: all the rest of the outline
  EXPECT_TRUE(Arc(s.dc(), 1, 1, 6, 6, 6, 3, 3, 1));
  EXPECT_EQ(Picture(s.Rows()), Picture({".......", "..#....", ".#.....", ".#...#.", ".#...#.", "..###..", "......."}));
}

}  // namespace

namespace {

// A part of the surface's rows: columns x0 .. x0 + width - 1 of rows y0 ..
std::vector<std::string> Window(const std::vector<std::string>& rows, int x0, int y0, int width, int height) {
  std::vector<std::string> out;
  for (int y = y0; y < y0 + height; ++y) out.push_back(rows[y].substr(x0, width));
  return out;
}

TEST(Shapes, ArcFollowsTheNearestPixelsToTheCurveThroughThePixelCentres) {
  // Pixels a real GDI paints for these arcs, away from their ends.
  TestSurface s(32, 32);
  // A quarter of the 28 x 28 circle at (2, 2): x 18 .. 29, y 2 .. 15.
  EXPECT_TRUE(Arc(s.dc(), 2, 2, 30, 30, 30, 16, 16, 2));
  EXPECT_EQ(Picture(Window(s.Rows(), 18, 2, 12, 14)),
            Picture({"##..........", "..##........", "....##......", "......#.....", ".......#....", "........#...",
                     ".........#..", ".........#..", "..........#.", "..........#.", "...........#", "...........#",
                     "...........#", "...........#"}));
  s.Fill(RGB(255, 255, 255));
  // Three quarters of the 20 x 20 circle at (6, 6): thin where it turns
  // through 45 degrees, x 6 .. 12, y 6 .. 12.
  EXPECT_TRUE(Arc(s.dc(), 6, 6, 26, 26, 16, 6, 26, 16));
  EXPECT_EQ(Picture(Window(s.Rows(), 6, 6, 7, 7)),
            Picture({".......", ".....##", "....#..", "...#...", "..#....", ".#.....", ".#....."}));
}

}  // namespace
