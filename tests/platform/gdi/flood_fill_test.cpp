// ExtFloodFill on small surfaces: the area reached through four neighbours
// from the start, bounded by a colour or made of one, cut to the clip, and
// the starts refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scoped_gdi_object.h"
#include "test_surface.h"
#include "windows.h"

namespace {

// A black frame (1, 1)-(7, 7) with a diagonal pair of pixels in its
// corner, which four neighbours do not pass between.
void FramedBox(HDC dc) {
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 1, 1, 7, 7);
  SetPixelV(dc, 4, 2, RGB(0, 0, 0));
  SetPixelV(dc, 5, 3, RGB(0, 0, 0));
}

TEST(FloodFill, BorderAndSurfaceFillTheSameEnclosedArea) {
  for (UINT type : {FLOODFILLBORDER, FLOODFILLSURFACE}) {
    SCOPED_TRACE(type);
    TestSurface s(8, 8);
    FramedBox(s.dc());
    ScopedSelection red(s.dc(), CreateSolidBrush(RGB(255, 0, 0)));
    const COLORREF color = type == FLOODFILLBORDER ? RGB(0, 0, 0) : RGB(255, 255, 255);
    EXPECT_TRUE(ExtFloodFill(s.dc(), 2, 5, color, type));
    EXPECT_EQ(Picture(s.Rows({{RGB(0, 0, 0), '#'}, {RGB(255, 0, 0), 'r'}, {RGB(255, 255, 255), '.'}})),
              Picture({
                  "........",  //
                  ".######.",  //
                  ".#rr#.#.",  // (5, 2) is cut off by the diagonal pair
                  ".#rrr##.",  //
                  ".#rrrr#.",  //
                  ".#rrrr#.",  //
                  ".######.",  //
                  "........",  //
              }));
  }
}

TEST(FloodFill, TheFillStaysInsideTheClip) {
  TestSurface s(8, 8);
  FramedBox(s.dc());
  ScopedSelection red(s.dc(), CreateSolidBrush(RGB(255, 0, 0)));
  IntersectClipRect(s.dc(), 0, 4, 8, 8);
  EXPECT_TRUE(ExtFloodFill(s.dc(), 2, 5, RGB(0, 0, 0), FLOODFILLBORDER));
  EXPECT_EQ(s.At(2, 3), RGB(255, 255, 255));
  EXPECT_EQ(s.At(2, 4), RGB(255, 0, 0));
  EXPECT_EQ(s.At(5, 5), RGB(255, 0, 0));
}

TEST(FloodFill, StartsOutsideTheAreaAreRefused) {
  TestSurface s(8, 8);
  FramedBox(s.dc());
  struct Case {
    const char* what;
    int x, y;
    COLORREF color;
    UINT type;
  } cases[] = {
      {"on the border", 1, 1, RGB(0, 0, 0), FLOODFILLBORDER},
      {"on a pixel not of the surface colour", 1, 1, RGB(255, 255, 255), FLOODFILLSURFACE},
      {"off the surface", 9, 3, RGB(0, 0, 0), FLOODFILLBORDER},
      {"another type", 3, 3, RGB(0, 0, 0), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(ExtFloodFill(s.dc(), c.x, c.y, c.color, c.type));
  }
  IntersectClipRect(s.dc(), 0, 0, 2, 2);
  EXPECT_FALSE(ExtFloodFill(s.dc(), 3, 3, RGB(0, 0, 0), FLOODFILLBORDER));  // outside the clip
  EXPECT_EQ(s.At(3, 4), RGB(255, 255, 255));
}

// Recorded, the fill is made when the metafile plays, on the pixels the
// records before it drew.
TEST(FloodFill, ARecordedFillPlaysOnThePlayedPixels) {
  const RECT frame = {0, 0, 1270, 715};  // 48 x 27 pixels of the default reference display
  auto draw = [](HDC dc) {
    FramedBox(dc);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(dc, blue);
    ExtFloodFill(dc, 2, 5, RGB(0, 0, 0), FLOODFILLBORDER);
    SelectObject(dc, old);
    DeleteObject(blue);
  };
  TestSurface direct(48, 27), played(48, 27);
  draw(direct.dc());
  HDC recording = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  draw(recording);
  HENHMETAFILE metafile = CloseEnhMetaFile(recording);
  ASSERT_NE(metafile, nullptr);
  const RECT rect = {0, 0, 48, 27};
  EXPECT_TRUE(PlayEnhMetaFile(played.dc(), metafile, &rect));
  EXPECT_EQ(played.At(2, 5), RGB(0, 0, 255));
  for (int y = 0; y < 27; ++y)
    for (int x = 0; x < 48; ++x) ASSERT_EQ(direct.At(x, y), played.At(x, y)) << x << "," << y;
  DeleteEnhMetaFile(metafile);
}

}  // namespace
