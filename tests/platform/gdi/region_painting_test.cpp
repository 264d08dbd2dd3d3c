// FillRgn, PaintRgn, InvertRgn and FrameRgn on small surfaces: the pixels
// of a region are those of its rectangles (right and bottom left out) in
// logical units; the brush mixes in by the DC's ROP2, except for InvertRgn,
// which inverts whatever the ROP2; FrameRgn's frame lies inside the region.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scoped_gdi_object.h"
#include "test_surface.h"
#include "windows.h"

namespace {

// An L: (1, 1)-(4, 6) and (4, 4)-(7, 6).
HRGN LShape() {
  HRGN region = CreateRectRgn(1, 1, 4, 6);
  ScopedGdiObject<HRGN> foot(CreateRectRgn(4, 4, 7, 6));
  CombineRgn(region, region, foot, RGN_OR);
  return region;
}

const std::vector<std::string> kLShape = {
    "........",  //
    ".###....",  //
    ".###....",  //
    ".###....",  //
    ".######.",  //
    ".######.",  //
    "........",  //
    "........",  //
};

TEST(RegionPainting, FillRgnPaintsTheRegionsPixelsWithTheBrush) {
  TestSurface s(8, 8);
  ScopedGdiObject<HRGN> region(LShape());
  ScopedGdiObject<HBRUSH> black(CreateSolidBrush(RGB(0, 0, 0)));
  EXPECT_TRUE(FillRgn(s.dc(), region, black));
  EXPECT_EQ(Picture(s.Rows()), Picture(kLShape));
}

TEST(RegionPainting, PaintRgnUsesTheSelectedBrush) {
  TestSurface s(8, 8);
  ScopedGdiObject<HRGN> region(LShape());
  ScopedGdiObject<HBRUSH> red(CreateSolidBrush(RGB(255, 0, 0)));
  HGDIOBJ old = SelectObject(s.dc(), red);
  EXPECT_TRUE(PaintRgn(s.dc(), region));
  SelectObject(s.dc(), old);
  EXPECT_EQ(Picture(s.Rows(RGB(255, 0, 0))), Picture(kLShape));
}

// The brush mixes into the pixels by the ROP2; InvertRgn ignores it.
TEST(RegionPainting, TheRop2AppliesToFillAndPaintButNotToInvert) {
  ScopedGdiObject<HBRUSH> white(CreateSolidBrush(RGB(255, 255, 255)));
  struct Case {
    const char* what;
    int rop2;
    BOOL (*paint)(HDC, HRGN, HBRUSH);
    bool inked;
  } cases[] = {
      {"FillRgn, R2_NOTCOPYPEN: the inverse of white", R2_NOTCOPYPEN,
       [](HDC dc, HRGN r, HBRUSH b) { return FillRgn(dc, r, b); }, true},
      {"FillRgn, R2_NOP: nothing", R2_NOP, [](HDC dc, HRGN r, HBRUSH b) { return FillRgn(dc, r, b); }, false},
      {"PaintRgn, R2_NOTCOPYPEN", R2_NOTCOPYPEN,
       [](HDC dc, HRGN r, HBRUSH b) {
         HGDIOBJ old = SelectObject(dc, b);
         BOOL done = PaintRgn(dc, r);
         SelectObject(dc, old);
         return done;
       },
       true},
      {"InvertRgn, R2_NOP: still inverted", R2_NOP, [](HDC dc, HRGN r, HBRUSH) { return InvertRgn(dc, r); }, true},
      {"InvertRgn, R2_COPYPEN", R2_COPYPEN, [](HDC dc, HRGN r, HBRUSH) { return InvertRgn(dc, r); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSurface s(8, 8);
    ScopedGdiObject<HRGN> region(LShape());
    SetROP2(s.dc(), c.rop2);
    EXPECT_TRUE(c.paint(s.dc(), region, white));
    EXPECT_EQ(Picture(s.Rows()), Picture(c.inked ? kLShape : std::vector<std::string>(8, "........")));
  }
}

TEST(RegionPainting, InvertRgnTwiceGivesThePixelsBack) {
  TestSurface s(8, 8, RGB(10, 200, 30));
  ScopedGdiObject<HRGN> region(LShape());
  EXPECT_TRUE(InvertRgn(s.dc(), region));
  EXPECT_EQ(s.At(2, 2), RGB(245, 55, 225));
  EXPECT_EQ(s.At(0, 0), RGB(10, 200, 30));
  EXPECT_TRUE(InvertRgn(s.dc(), region));
  EXPECT_EQ(s.At(2, 2), RGB(10, 200, 30));
}

TEST(RegionPainting, FrameRgnPaintsAFrameInsideTheEdge) {
  ScopedGdiObject<HBRUSH> black(CreateSolidBrush(RGB(0, 0, 0)));
  struct Case {
    const char* what;
    int width, height;
    std::vector<std::string> rows;
  } cases[] = {
      {"one pixel",
       1,
       1,
       {"..........", ".########.", ".#......#.", ".#......#.", ".#......#.", ".#......#.", ".########.",
        ".........."}},
      {"two across, one down",
       2,
       1,
       {"..........", ".########.", ".##....##.", ".##....##.", ".##....##.", ".##....##.", ".########.",
        ".........."}},
      {"wider than half: all of it",
       5,
       1,
       {"..........", ".########.", ".########.", ".########.", ".########.", ".########.", ".########.",
        ".........."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSurface s(10, 8);
    ScopedGdiObject<HRGN> region(CreateRectRgn(1, 1, 9, 7));
    EXPECT_TRUE(FrameRgn(s.dc(), region, black, c.width, c.height));
    EXPECT_EQ(Picture(s.Rows()), Picture(c.rows));
  }
}

// A pixel is framed when a pixel within the width across or the height
// down or up lies outside the region: the inner corner's pixel (3, 4) has
// all four such neighbours inside (only its diagonal one is out), so it is
// not.
TEST(RegionPainting, FrameRgnFollowsEveryEdgeOfTheRegion) {
  TestSurface s(8, 8);
  ScopedGdiObject<HRGN> region(LShape());
  ScopedGdiObject<HBRUSH> black(CreateSolidBrush(RGB(0, 0, 0)));
  EXPECT_TRUE(FrameRgn(s.dc(), region, black, 1, 1));
  EXPECT_EQ(Picture(s.Rows()), Picture({
                                   "........",  //
                                   ".###....",  //
                                   ".#.#....",  //
                                   ".#.#....",  //
                                   ".#..###.",  //
                                   ".######.",  //
                                   "........",  //
                                   "........",  //
                               }));
}

TEST(RegionPainting, FrameRgnRefusesAWidthOrHeightBelowOne) {
  TestSurface s(8, 8);
  ScopedGdiObject<HRGN> region(LShape());
  ScopedGdiObject<HBRUSH> black(CreateSolidBrush(RGB(0, 0, 0)));
  SetLastError(0);
  EXPECT_FALSE(FrameRgn(s.dc(), region, black, 0, 1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(FrameRgn(s.dc(), region, black, 1, -1));
}

// The region is in logical units: the viewport's origin moves it and the
// extents scale it; the clip cuts it.
TEST(RegionPainting, TheRegionIsMappedAndClipped) {
  TestSurface s(8, 8);
  ScopedGdiObject<HRGN> region(CreateRectRgn(0, 0, 2, 2));
  ScopedGdiObject<HBRUSH> black(CreateSolidBrush(RGB(0, 0, 0)));
  SetMapMode(s.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(s.dc(), 1, 1, nullptr);
  SetViewportExtEx(s.dc(), 3, 2, nullptr);
  SetViewportOrgEx(s.dc(), 1, 1, nullptr);
  IntersectClipRect(s.dc(), 0, 0, 2, 1);  // logical: device (1, 1)-(7, 3)
  EXPECT_TRUE(FillRgn(s.dc(), region, black));
  EXPECT_EQ(Picture(s.Rows()), Picture({
                                   "........",  //
                                   ".######.",  //
                                   ".######.",  //
                                   "........",  //
                                   "........",  //
                                   "........",  //
                                   "........",  //
                                   "........",  //
                               }));
}

TEST(RegionPainting, ANullBrushPaintsNothing) {
  TestSurface s(8, 8);
  ScopedGdiObject<HRGN> region(LShape());
  EXPECT_TRUE(FillRgn(s.dc(), region, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
  EXPECT_EQ(Picture(s.Rows()), Picture(std::vector<std::string>(8, "........")));
}

// ExtCreateRegion takes the rectangles of RGNDATA, checking the header and
// the count against the bytes given.
TEST(RegionPainting, ExtCreateRegionChecksItsData) {
  struct Data {
    RGNDATAHEADER header;
    RECT rects[2];
  } data = {{sizeof(RGNDATAHEADER), RDH_RECTANGLES, 2, sizeof(RECT) * 2, {1, 1, 7, 6}}, {{1, 1, 4, 6}, {4, 4, 7, 6}}};
  const RGNDATA* rgn = reinterpret_cast<const RGNDATA*>(&data);
  ScopedGdiObject<HRGN> made(ExtCreateRegion(nullptr, sizeof data, rgn));
  ASSERT_NE(static_cast<HRGN>(made), nullptr);
  ScopedGdiObject<HRGN> expected(LShape());
  EXPECT_TRUE(EqualRgn(made, expected));
  EXPECT_EQ(ExtCreateRegion(nullptr, sizeof data - 1, rgn), nullptr);  // the second rectangle cut short
  EXPECT_EQ(ExtCreateRegion(nullptr, 16, rgn), nullptr);               // not even the header
  EXPECT_EQ(ExtCreateRegion(nullptr, sizeof data, nullptr), nullptr);
  Data wrongType = data;
  wrongType.header.iType = 2;
  EXPECT_EQ(ExtCreateRegion(nullptr, sizeof data, reinterpret_cast<const RGNDATA*>(&wrongType)), nullptr);
  Data tooMany = data;
  tooMany.header.nCount = 0x10000001;  // times 16 wraps 32 bits
  EXPECT_EQ(ExtCreateRegion(nullptr, sizeof data, reinterpret_cast<const RGNDATA*>(&tooMany)), nullptr);
  // A transform moves the rectangles first.
  const XFORM shift = {1, 0, 0, 1, 10, 20};
  ScopedGdiObject<HRGN> moved(ExtCreateRegion(&shift, sizeof data, rgn));
  ASSERT_NE(static_cast<HRGN>(moved), nullptr);
  EXPECT_TRUE(PtInRegion(moved, 11, 21));
  EXPECT_FALSE(PtInRegion(moved, 1, 1));
}

}  // namespace
