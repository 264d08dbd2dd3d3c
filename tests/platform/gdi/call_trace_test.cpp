// The call trace: one line per GDI call on a traced DC, in order, in the
// documented text form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gdi_trace.h"
#include "support/scoped_gdi_object.h"
#include "windows.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(CallTrace, RecordsCallsInOrderWithTheirArguments) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(gditrace::Enable(dc, true));
  ScopedGdiObject<HPEN> pen(CreatePen(PS_DASH, 1, RGB(255, 0, 0)));  // takes no HDC: not traced
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, 1, -2, nullptr);
  SetROP2(dc, R2_XORPEN);
  SetBkColor(dc, RGB(1, 2, 3));
  SetMiterLimit(dc, 2.5f, nullptr);
  SetMiterLimit(dc, 10, nullptr);
  XFORM x = {1, 0, 0, 1, 0.5f, -3};
  SetWorldTransform(dc, &x);  // fails in GM_COMPATIBLE, still recorded
  SelectObject(dc, old);
  SaveDC(dc);
  RestoreDC(dc, -1);
  EXPECT_THAT(gditrace::Calls(dc), ElementsAre("SelectObject(object=pen{style=0x00000001, width=1, color=0x000000FF})",
                                               "MoveToEx(x=1, y=-2)", "SetROP2(rop2=7)", "SetBkColor(color=0x00030201)",
                                               "SetMiterLimit(limit=2.5)", "SetMiterLimit(limit=10)",
                                               "SetWorldTransform(xform=[1,0,0,1,0.5,-3])",
                                               "SelectObject(object=pen{style=0x00000000, width=0, color=0x00000000})",
                                               "SaveDC()", "RestoreDC(savedDC=-1)"));
  gditrace::Clear(dc);
  EXPECT_THAT(gditrace::Calls(dc), IsEmpty());
  gditrace::Enable(dc, false);
  SetROP2(dc, R2_COPYPEN);
  EXPECT_THAT(gditrace::Calls(dc), IsEmpty());
  DeleteDC(dc);
}

TEST(CallTrace, WritesArraysStringsAndObjects) {
  HDC dc = CreateDCW(TEXT("WINSPOOL"), TEXT("p"), nullptr, nullptr);
  gditrace::Enable(dc, true);
  const POINT pts[2] = {{0, 0}, {10, 5}};
  Polyline(dc, pts, 2);
  Polyline(dc, nullptr, 3);
  Polyline(dc, pts, -1);
  DOCINFOW info = {sizeof(DOCINFOW), TEXT("Plan \"A\""), nullptr, nullptr, 0};
  DOCINFOW* none = nullptr;
  StartDocW(dc, none);
  (void)info;
  LOGBRUSH lb = {BS_SOLID, RGB(0, 0, 255), 0};
  const DWORD entries[2] = {4, 2};
  ScopedGdiObject<HPEN> ext(ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 5, &lb, 2, entries));
  SelectObject(dc, ext);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  SelectObject(dc, nullptr);
  ScopedGdiObject<HBRUSH> hatch(CreateHatchBrush(HS_CROSS, RGB(0, 255, 0)));
  HBRUSH stale = CreateSolidBrush(0);
  DeleteObject(stale);
  SelectObject(dc, stale);
  RECT r = {1, 2, 3, 4};
  FillRect(dc, &r, hatch);
  EXPECT_THAT(gditrace::Calls(dc),
              ElementsAre("Polyline(points=[(0,0),(10,5)], count=2)", "Polyline(points=NULL, count=3)",
                          "Polyline(points=invalid, count=-1)", "StartDocW(info=NULL)",
                          "SelectObject(object=extpen{style=0x00010207, width=5, brush=0, color=0x00FF0000, hatch=0, "
                          "entries=[4,2]})",
                          "SelectObject(object=brush{style=1, color=0x00000000, hatch=0})", "SelectObject(object=NULL)",
                          "SelectObject(object=invalid)",
                          "FillRect(rect=(1,2,3,4), brush=brush{style=2, color=0x0000FF00, hatch=4})"));
  gditrace::Clear(dc);
  StartDocW(dc, &info);
  EXPECT_THAT(gditrace::Calls(dc), ElementsAre("StartDocW(info={doc=\"Plan \\\"A\\\"\", output=NULL})"));
  AbortDoc(dc);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteDC(dc);
}

TEST(CallTrace, BadHandlesRecordNothingAndEnableFails) {
  EXPECT_FALSE(gditrace::Enable(nullptr, true));
  HDC dc = CreateCompatibleDC(nullptr);
  DeleteDC(dc);
  EXPECT_FALSE(gditrace::Enable(dc, true));
  EXPECT_THAT(gditrace::Calls(dc), IsEmpty());
  gditrace::Clear(dc);  // harmless
  EXPECT_EQ(gditrace::Describe(GetStockObject(WHITE_BRUSH)), "brush{style=0, color=0x00FFFFFF, hatch=0}");
}

}  // namespace

namespace {

TEST(CallTrace, LongArraysAreWrittenByTheirLength) {
  HDC dc = CreateCompatibleDC(nullptr);
  gditrace::Enable(dc, true);
  std::vector<POINT> many(100001, POINT{1, 1});
  Polyline(dc, many.data(), 100001);
  Polyline(dc, many.data(), 100000);
  std::vector<std::string> calls = gditrace::Calls(dc);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "Polyline(points=[100001 entries], count=100001)");
  EXPECT_EQ(calls[1].size(), std::string("Polyline(points=[], count=100000)").size() + 100000 * 5 + 99999);
  DeleteDC(dc);
}

}  // namespace
