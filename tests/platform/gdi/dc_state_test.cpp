// SaveDC and RestoreDC, mapping modes, window and viewport, world
// transforms and LPtoDP / DPtoLP.
#include <gtest/gtest.h>

#include "test_surface.h"

namespace {

TEST(SaveRestore, RestoresEveryAttributeObjectClipAndTransform) {
  TestSurface s(8, 2);
  HDC dc = s.dc();
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ firstPen = GetCurrentObject(dc, OBJ_PEN);
  EXPECT_EQ(SaveDC(dc), 1);
  SelectObject(dc, red);
  SetROP2(dc, R2_XORPEN);
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, RGB(1, 2, 3));
  SetTextColor(dc, RGB(4, 5, 6));
  SetPolyFillMode(dc, WINDING);
  SetTextAlign(dc, TA_BASELINE | TA_CENTER);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 2, 2, nullptr);
  SetViewportOrgEx(dc, 3, 0, nullptr);
  SetGraphicsMode(dc, GM_ADVANCED);
  XFORM shift = {1, 0, 0, 1, 5, 0};
  SetWorldTransform(dc, &shift);
  SetMiterLimit(dc, 3, nullptr);
  MoveToEx(dc, 7, 1, nullptr);
  IntersectClipRect(dc, 0, 0, 1, 1);
  EXPECT_EQ(SaveDC(dc), 2);
  SetROP2(dc, R2_NOT);
  EXPECT_FALSE(DeleteObject(red));  // selected, and kept by save 2

  EXPECT_TRUE(RestoreDC(dc, 1));  // drops save 2 as well
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), firstPen);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetPolyFillMode(dc), ALTERNATE);
  EXPECT_EQ(GetTextAlign(dc), UINT(TA_TOP | TA_LEFT));
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  EXPECT_EQ(GetGraphicsMode(dc), GM_COMPATIBLE);
  XFORM world;
  GetWorldTransform(dc, &world);
  EXPECT_EQ(world.eDx, 0.0f);
  FLOAT limit;
  GetMiterLimit(dc, &limit);
  EXPECT_EQ(limit, 10.0f);
  POINT pos;
  GetCurrentPositionEx(dc, &pos);
  EXPECT_EQ(pos.x, 0);
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box.right, 8);         // the clip is gone again
  EXPECT_FALSE(RestoreDC(dc, 1));  // no longer saved
  EXPECT_TRUE(DeleteObject(red));  // nothing holds it now
}

TEST(SaveRestore, NegativeLevelsCountBackFromTheNewest) {
  TestSurface s(1, 1);
  HDC dc = s.dc();
  for (int rop : {R2_BLACK, R2_NOT, R2_XORPEN}) {  // saves 1, 2, 3 hold COPYPEN, BLACK, NOT
    SaveDC(dc);
    SetROP2(dc, rop);
  }
  EXPECT_TRUE(RestoreDC(dc, -2));  // the second newest: save 2
  EXPECT_EQ(GetROP2(dc), R2_BLACK);
  EXPECT_TRUE(RestoreDC(dc, -1));  // save 1 is all that is left
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_FALSE(RestoreDC(dc, -1));
  EXPECT_FALSE(RestoreDC(dc, 0));
  EXPECT_EQ(SaveDC(nullptr), 0);
}

TEST(SaveRestore, ClipDrawnAfterRestoreIsTheSavedOne) {
  TestSurface s(8, 1);
  IntersectClipRect(s.dc(), 0, 0, 6, 1);
  SaveDC(s.dc());
  IntersectClipRect(s.dc(), 4, 0, 8, 1);
  RestoreDC(s.dc(), -1);
  RECT r = {0, 0, 8, 1};
  FillRect(s.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(s.Rows()[0], "######..");
}

POINT ToDevice(HDC dc, int x, int y) {
  POINT p = {x, y};
  LPtoDP(dc, &p, 1);
  return p;
}

TEST(Mapping, FixedModesScaleByTheDeviceSize) {
  // The display: 1920 x 1080 pixels on 508 x 286 mm.
  TestSurface s(1, 1);
  struct Case {
    int mode;
    int x, y;
    POINT expected;  // 96 pixels an inch, y upwards
  };
  const Case cases[] = {
      {MM_TEXT, 10, 10, {10, 10}},           {MM_LOMETRIC, 254, 254, {96, -96}},   // 2.54 cm: an inch
      {MM_HIMETRIC, 2540, 2540, {96, -96}},  {MM_LOENGLISH, 100, 100, {96, -96}},  // an inch
      {MM_HIENGLISH, 1000, 1000, {96, -96}}, {MM_TWIPS, 1440, 1440, {96, -96}},
  };
  for (const Case& c : cases) {
    SetMapMode(s.dc(), c.mode);
    POINT p = ToDevice(s.dc(), c.x, c.y);
    EXPECT_NEAR(p.x, c.expected.x, 1) << c.mode;
    EXPECT_NEAR(p.y, c.expected.y, 1) << c.mode;
  }
}

TEST(Mapping, AnisotropicAndIsotropicExtents) {
  TestSurface s(1, 1);
  HDC dc = s.dc();
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrgEx(dc, 100, 100, nullptr);
  SetWindowExtEx(dc, 1000, 1000, nullptr);
  SetViewportOrgEx(dc, 10, 20, nullptr);
  SetViewportExtEx(dc, 100, -50, nullptr);
  POINT p = ToDevice(dc, 300, 500);  // (300-100)/10 + 10, (500-100)*-0.05 + 20
  EXPECT_EQ(p.x, 30);
  EXPECT_EQ(p.y, 0);
  POINT back = p;
  DPtoLP(dc, &back, 1);
  EXPECT_EQ(back.x, 300);
  EXPECT_EQ(back.y, 500);
  EXPECT_FALSE(SetWindowExtEx(dc, 0, 5, nullptr));

  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 400, 200, nullptr);  // the smaller scale, 2, wins on both axes
  SIZE ext;
  GetViewportExtEx(dc, &ext);
  EXPECT_EQ(ext.cx, 200);
  EXPECT_EQ(ext.cy, 200);
  p = ToDevice(dc, 10, 10);
  EXPECT_EQ(p.x, 20);
  EXPECT_EQ(p.y, 20);
  // In MM_TEXT extents are ignored.
  SetMapMode(dc, MM_TEXT);
  EXPECT_TRUE(SetWindowExtEx(dc, 5, 5, nullptr));
  EXPECT_EQ(ToDevice(dc, 3, 4).x, 3);
}

// MM_ISOTROPIC makes a unit the same length on both axes, measured in
// millimetres: on a printer of 600 by 300 dots per inch a unit spans twice
// as many pixels across as down. The shrunk extent keeps its sign, rounds to
// the nearest pixel and is never 0 (as the reference GDI does for its
// screen, whose pixels are not quite square either).
TEST(Mapping, IsotropicUnitsAreEquallyLongOnTheDevice) {
  DEVMODEW dm = {};
  dm.dmSize = sizeof(DEVMODEW);
  dm.dmSpecVersion = DM_SPECVERSION;
  dm.dmFields = DM_PAPERSIZE | DM_PRINTQUALITY | DM_YRESOLUTION;
  dm.dmPaperSize = DMPAPER_A4;
  dm.dmPrintQuality = 600;
  dm.dmYResolution = 300;
  HDC dc = CreateDCW(TEXT("WINSPOOL"), TEXT("Virtual Plotter"), nullptr, &dm);
  ASSERT_NE(dc, nullptr);
  // 210 x 297 mm on 4961 x 3508 pixels.
  ASSERT_EQ(GetDeviceCaps(dc, HORZRES), 4961);
  ASSERT_EQ(GetDeviceCaps(dc, VERTRES), 3508);
  struct Case {
    SIZE window, viewport, expected;
  } cases[] = {
      {{100, 100}, {600, 600}, {600, 300}},   // 0.254 mm across, 0.508 down: y shrinks
      {{1, 1}, {1000, 400}, {800, 400}},      // 800.03: x shrinks
      {{1, 1}, {1000, -1000}, {1000, -500}},  // -499.98 keeps its sign
      {{-50, 20}, {-333, 90}, {-333, 67}},    // 66.6 rounds up
      {{1, 1}, {1, 1}, {1, 1}},               // 0.49998 would be 0
  };
  for (const Case& c : cases) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetMapMode(dc, MM_ISOTROPIC);
    EXPECT_TRUE(SetWindowExtEx(dc, c.window.cx, c.window.cy, nullptr));
    EXPECT_TRUE(SetViewportExtEx(dc, c.viewport.cx, c.viewport.cy, nullptr));
    SIZE ext;
    GetViewportExtEx(dc, &ext);
    EXPECT_EQ(ext.cx, c.expected.cx) << c.viewport.cx << " x " << c.viewport.cy;
    EXPECT_EQ(ext.cy, c.expected.cy) << c.viewport.cx << " x " << c.viewport.cy;
  }
  DeleteDC(dc);
}

TEST(WorldTransform, OnlyInAdvancedModeAndMultipliesOnEitherSide) {
  TestSurface s(1, 1);
  HDC dc = s.dc();
  XFORM scale = {2, 0, 0, 3, 0, 0};
  XFORM move = {1, 0, 0, 1, 10, 20};
  EXPECT_FALSE(SetWorldTransform(dc, &scale));  // GM_COMPATIBLE
  EXPECT_FALSE(ModifyWorldTransform(dc, &scale, MWT_LEFTMULTIPLY));
  SetGraphicsMode(dc, GM_ADVANCED);
  EXPECT_TRUE(SetWorldTransform(dc, &scale));
  // Left multiply: the move happens first, then the scale.
  EXPECT_TRUE(ModifyWorldTransform(dc, &move, MWT_LEFTMULTIPLY));
  POINT p = ToDevice(dc, 1, 1);
  EXPECT_EQ(p.x, 22);  // (1 + 10) * 2
  EXPECT_EQ(p.y, 63);  // (1 + 20) * 3
  EXPECT_TRUE(ModifyWorldTransform(dc, nullptr, MWT_IDENTITY));
  EXPECT_TRUE(SetWorldTransform(dc, &scale));
  // Right multiply: the scale first, then the move.
  EXPECT_TRUE(ModifyWorldTransform(dc, &move, MWT_RIGHTMULTIPLY));
  p = ToDevice(dc, 1, 1);
  EXPECT_EQ(p.x, 12);
  EXPECT_EQ(p.y, 23);
  XFORM got;
  GetWorldTransform(dc, &got);
  EXPECT_EQ(got.eM11, 2.0f);
  EXPECT_EQ(got.eDx, 10.0f);
  EXPECT_EQ(SetGraphicsMode(dc, GM_COMPATIBLE), 0);  // not while the transform is not the identity
  XFORM singular = {1, 2, 2, 4, 0, 0};
  EXPECT_FALSE(SetWorldTransform(dc, &singular));
  ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
  EXPECT_EQ(SetGraphicsMode(dc, GM_COMPATIBLE), GM_ADVANCED);
}

TEST(WorldTransform, DrawingFollowsTheTransform) {
  TestSurface s(8, 4);
  SetGraphicsMode(s.dc(), GM_ADVANCED);
  XFORM xf = {2, 0, 0, 1, 1, 1};  // x * 2 + 1, y + 1
  SetWorldTransform(s.dc(), &xf);
  RECT r = {0, 0, 3, 2};  // device (1, 1)-(7, 3)
  FillRect(s.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(Picture(s.Rows()), Picture({"........", ".######.", ".######.", "........"}));
}

}  // namespace
