// The DC's clip: regions (the DC keeps its own copy), clip rectangles, clip
// paths, every combination mode, and what GetClipBox and GetClipRgn report.
#include <gtest/gtest.h>

#include "support/scoped_gdi_object.h"
#include "test_surface.h"

namespace {

void FillAll(HDC dc) {
  RECT r = {0, 0, 8, 8};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

TEST(Clip, SelectClipRgnKeepsItsOwnCopy) {
  TestSurface s(8, 4);
  HRGN region = CreateRectRgn(2, 1, 5, 3);
  EXPECT_EQ(SelectClipRgn(s.dc(), region), SIMPLEREGION);
  SetRectRgn(region, 0, 0, 8, 4);  // changing the caller's region changes nothing
  DeleteObject(region);
  FillAll(s.dc());
  EXPECT_EQ(Picture(s.Rows()), Picture({"........", "..###...", "..###...", "........"}));
  RECT box;
  EXPECT_EQ(GetClipBox(s.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.top, 1);
  EXPECT_EQ(box.right, 5);
  EXPECT_EQ(box.bottom, 3);
  EXPECT_EQ(SelectClipRgn(s.dc(), nullptr), SIMPLEREGION);  // no clip: the whole surface
  EXPECT_EQ(GetClipBox(s.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 8);
  EXPECT_EQ(box.bottom, 4);
}

TEST(Clip, ExtSelectClipRgnCombinesByMode) {
  struct Case {
    int mode;
    std::vector<std::string> rows;
  };
  // The clip starts as columns 0..3; the region is columns 2..5.
  const Case cases[] = {
      {RGN_AND, {"..##...."}},  {RGN_OR, {"######.."}},   {RGN_XOR, {"##..##.."}},
      {RGN_DIFF, {"##......"}}, {RGN_COPY, {"..####.."}},
  };
  for (const Case& c : cases) {
    TestSurface s(8, 1);
    IntersectClipRect(s.dc(), 0, 0, 4, 1);
    HRGN region = CreateRectRgn(2, 0, 6, 1);
    EXPECT_NE(ExtSelectClipRgn(s.dc(), region, c.mode), ERROR) << c.mode;
    DeleteObject(region);
    FillAll(s.dc());
    EXPECT_EQ(s.Rows(), c.rows) << "mode " << c.mode;
  }
}

TEST(Clip, WithoutAClipRegionModesCombineWithTheWholeSurface) {
  TestSurface s(8, 1);
  ScopedGdiObject<HRGN> region(CreateRectRgn(2, 0, 6, 1));
  EXPECT_EQ(ExtSelectClipRgn(s.dc(), region, RGN_DIFF), COMPLEXREGION);
  FillAll(s.dc());
  EXPECT_EQ(s.Rows()[0], "##....##");
  EXPECT_EQ(ExtSelectClipRgn(s.dc(), nullptr, RGN_AND), ERROR);  // only RGN_COPY takes a null region
  EXPECT_EQ(ExtSelectClipRgn(s.dc(), region, 9), ERROR);
}

TEST(Clip, RectanglesExcludeAndIntersectInLogicalUnits) {
  TestSurface s(8, 4);
  SetViewportOrgEx(s.dc(), 1, 0, nullptr);                         // logical x 0 is device x 1
  EXPECT_EQ(IntersectClipRect(s.dc(), 0, 0, 6, 4), SIMPLEREGION);  // device 1..6
  EXPECT_EQ(ExcludeClipRect(s.dc(), 2, 1, 4, 3), COMPLEXREGION);   // device 3..4, rows 1..2
  SetViewportOrgEx(s.dc(), 0, 0, nullptr);
  FillAll(s.dc());
  EXPECT_EQ(Picture(s.Rows()), Picture({".######.", ".##..##.", ".##..##.", ".######."}));
  ScopedGdiObject<HRGN> copy(CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(GetClipRgn(s.dc(), copy), 1);
  ScopedGdiObject<HRGN> expected(CreateRectRgn(1, 0, 7, 4));
  ScopedGdiObject<HRGN> hole(CreateRectRgn(3, 1, 5, 3));
  CombineRgn(expected, expected, hole, RGN_DIFF);
  EXPECT_TRUE(EqualRgn(copy, expected));
}

TEST(Clip, WrongHandlesAreRefused) {
  TestSurface s(4, 4);
  ScopedGdiObject<HBRUSH> brush(CreateSolidBrush(0));
  EXPECT_EQ(SelectClipRgn(s.dc(), reinterpret_cast<HRGN>(brush.get())), ERROR);
  HRGN stale = CreateRectRgn(0, 0, 1, 1);
  DeleteObject(stale);
  EXPECT_EQ(SelectClipRgn(s.dc(), stale), ERROR);
  EXPECT_EQ(SelectClipRgn(nullptr, nullptr), ERROR);
  ScopedGdiObject<HRGN> r(CreateRectRgn(0, 0, 1, 1));
  EXPECT_EQ(GetClipRgn(s.dc(), r), 0);  // no clip region
  EXPECT_EQ(GetClipRgn(s.dc(), nullptr), -1);
}

TEST(Clip, SelectObjectOfARegionSetsTheClip) {
  TestSurface s(4, 1);
  HRGN region = CreateRectRgn(1, 0, 3, 1);
  EXPECT_EQ(SelectObject(s.dc(), region), reinterpret_cast<HGDIOBJ>(SIMPLEREGION));
  EXPECT_TRUE(DeleteObject(region));  // the DC holds a copy, not the region
  FillAll(s.dc());
  EXPECT_EQ(s.Rows()[0], ".##.");
}

TEST(ClipPath, EveryModeCombinesThePathWithTheClip) {
  struct Case {
    int mode;
    const char* row;
  };
  const Case cases[] = {{RGN_AND, "..##...."},
                        {RGN_OR, "######.."},
                        {RGN_XOR, "##..##.."},
                        {RGN_DIFF, "##......"},
                        {RGN_COPY, "..####.."}};
  for (const Case& c : cases) {
    TestSurface s(8, 1);
    IntersectClipRect(s.dc(), 0, 0, 4, 1);
    BeginPath(s.dc());
    Rectangle(s.dc(), 2, 0, 7, 2);  // as a path figure: device 2..6 x 0..1, filling covers x 2..5
    EndPath(s.dc());
    EXPECT_TRUE(SelectClipPath(s.dc(), c.mode)) << c.mode;
    EXPECT_FALSE(SelectClipPath(s.dc(), c.mode));  // the path is used up
    FillAll(s.dc());
    EXPECT_EQ(s.Rows()[0], c.row) << "mode " << c.mode;
  }
}

TEST(ClipPath, PathToRegionHoldsWhatFillingThePathPaints) {
  TestSurface s(8, 8);
  const POINT tri[3] = {{1, 1}, {7, 1}, {1, 7}};
  BeginPath(s.dc());
  Polygon(s.dc(), tri, 3);
  EndPath(s.dc());
  ScopedGdiObject<HRGN> fromPath(PathToRegion(s.dc()));
  ASSERT_NE(fromPath.get(), nullptr);
  ScopedGdiObject<HRGN> fromPolygon(CreatePolygonRgn(tri, 3, ALTERNATE));
  EXPECT_TRUE(EqualRgn(fromPath, fromPolygon));
  EXPECT_EQ(PathToRegion(s.dc()), nullptr);  // no path any more
}

}  // namespace
