// Bridge mode: each call made at once on the printer device context, seen
// through the DC's call trace, and nothing recorded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "gdi_trace.h"
#include "pen_record.h"
#include "record/recorders.h"
#include "recording_fixture.h"
#include "support/scoped_gdi_object.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// StartDoc selects a thin grey pen and a black brush and keeps what they
// replace; EndDoc puts those back, deletes the last pen and brush, and
// ends the document.
TEST_F(BridgeTest, DocumentStartsWithGreyPenAndBlackBrushAndEndsWithTheDcsOwn) {
  const DOCINFOW info = {sizeof(DOCINFOW), u"Plan", nullptr, nullptr, 0};
  ASSERT_EQ(plot::StartDoc(device(), &info), 1);
  EXPECT_THAT(Calls(),
              ElementsAre("StartDocW(info={doc=\"Plan\", output=NULL})", Select(kGreyPen), Select(kBlackBrush)));
  EXPECT_EQ(job->savedPen, GetStockObject(BLACK_PEN));
  EXPECT_EQ(job->savedBrush, GetStockObject(WHITE_BRUSH));
  HGDIOBJ grey = GetCurrentObject(dc(), OBJ_PEN);
  HGDIOBJ black = GetCurrentObject(dc(), OBJ_BRUSH);
  Calls();

  ASSERT_EQ(plot::EndDoc(device()), 1);
  EXPECT_THAT(Calls(), ElementsAre(Select(kStockPen), Select(kStockBrush), "EndDoc()"));
  EXPECT_EQ(GetObjectType(grey), 0u);  // deleted
  EXPECT_EQ(GetObjectType(black), 0u);
  EXPECT_EQ(job->savedPen, nullptr);
  EXPECT_EQ(job->savedBrush, nullptr);
}

TEST_F(BridgeTest, NullDocInfoStartsADocumentWithoutNames) {
  ASSERT_EQ(plot::StartDoc(device(), nullptr), 1);
  Lines calls = Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0], "StartDocW(info={doc=\"\", output=\"\"})");
}

// Without a bridge-mode StartDoc there is nothing to put back: no
// SelectObject of a null handle, and the document is still ended.
TEST_F(BridgeTest, EndDocWithoutStartDocOnlyEndsTheDocument) {
  ASSERT_EQ(plot::EndDoc(device()), 1);
  EXPECT_THAT(Calls(), ElementsAre("EndDoc()"));
}

// Each pen and brush set replaces the previous one, which is deleted; the
// first replaces StartDoc's grey pen and black brush.
TEST_F(BridgeTest, EachPenAndBrushSetDeletesTheOneItReplaces) {
  plot::StartDoc(device(), nullptr);
  HGDIOBJ grey = GetCurrentObject(dc(), OBJ_PEN);
  HGDIOBJ black = GetCurrentObject(dc(), OBJ_BRUSH);
  const PenRecord red = {PS_GEOMETRIC | PS_SOLID, 3, 0, RGB(255, 0, 0), 0, 0, {}};
  const LOGBRUSH blue = {BS_SOLID, RGB(0, 0, 255), 0};
  plot::SetPen(device(), &red);
  plot::SetBrush(device(), &blue);
  EXPECT_EQ(GetObjectType(grey), 0u);
  EXPECT_EQ(GetObjectType(black), 0u);
  HGDIOBJ firstPen = GetCurrentObject(dc(), OBJ_PEN);
  plot::SetPen(device(), &red);
  EXPECT_EQ(GetObjectType(firstPen), 0u);
  HGDIOBJ lastPen = GetCurrentObject(dc(), OBJ_PEN);
  HGDIOBJ lastBrush = GetCurrentObject(dc(), OBJ_BRUSH);
  plot::EndDoc(device());
  EXPECT_EQ(GetObjectType(lastPen), 0u);
  EXPECT_EQ(GetObjectType(lastBrush), 0u);
  EXPECT_EQ(GetCurrentObject(dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(job->penColor, RGB(255, 0, 0));
}

// The pen and brush the DC held before bridge mode began are the host's:
// a pen set before any StartDoc keeps the host's pen aside instead of
// deleting it, and EndDoc selects it back.
TEST_F(BridgeTest, TheDcsOwnPenIsKeptNotDeletedWhenAPenIsSetBeforeStartDoc) {
  HPEN hostPen = CreatePen(PS_DASH, 1, RGB(0, 255, 0));
  HGDIOBJ original = SelectObject(dc(), hostPen);
  const PenRecord red = {PS_GEOMETRIC | PS_SOLID, 3, 0, RGB(255, 0, 0), 0, 0, {}};
  plot::SetPen(device(), &red);
  EXPECT_EQ(GetObjectType(hostPen), static_cast<DWORD>(OBJ_PEN));
  EXPECT_EQ(job->savedPen, hostPen);
  plot::StartDoc(device(), nullptr);
  HGDIOBJ grey = GetCurrentObject(dc(), OBJ_PEN);
  plot::EndDoc(device());
  EXPECT_EQ(GetCurrentObject(dc(), OBJ_PEN), hostPen);
  EXPECT_EQ(GetObjectType(grey), 0u);
  SelectObject(dc(), original);
  EXPECT_TRUE(DeleteObject(hostPen));
}

struct PenCase {
  const char* name;
  PenRecord pen;
  Lines calls;
};

// The pen rule: style bits 0 to 19, width 0 read as 1; style entries only
// with bit 20 set and elpPenData's third byte 4 or more, and then a plain
// CreatePen for width 1 (of the line style alone: CreatePen takes no cap,
// join or type bits, and a pen it refused would leave the one before
// selected), ExtCreatePen with the entries for wider pens.
TEST_F(BridgeTest, PenRuleChoosesCreatePenOrExtCreatePenAndTheEntries) {
  const DWORD flag = kPenHostStyleFlag;
  const DWORD user = PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT;
  const PenCase cases[] = {
      {"width 0, flag, third byte 4: CreatePen of width 1",
       {PS_DASH | flag, 0, 0, RGB(255, 0, 0), 0x00040000, 0, {}},
       {Select("pen{style=0x00000001, width=1, color=0x000000FF}")}},
      {"width 0, flag, third byte 3: ExtCreatePen without entries",
       {PS_SOLID | flag, 0, 0, RGB(255, 0, 0), 0x00030000, 0, {}},
       {Select("extpen{style=0x00000000, width=1, brush=0, color=0x000000FF, hatch=0, entries=[]}")}},
      {"width 5, flag, third byte 5: the first four entries",
       {user | flag, 5, 0, RGB(0, 0, 255), 0x00050000, 4, {6, 2, 3, 1, 99, 99}},
       {Select("extpen{style=0x00010207, width=5, brush=0, color=0x00FF0000, hatch=0, entries=[6,2,3,1]}")}},
      {"width 5, no flag: no entries",
       {PS_GEOMETRIC | PS_DOT, 5, 0, RGB(0, 0, 255), 0x00050000, 4, {6, 2, 3, 1}},
       {Select("extpen{style=0x00010002, width=5, brush=0, color=0x00FF0000, hatch=0, entries=[]}")}},
      {"width 1, flag, third byte 0xFF, high style bits cleared",
       {0xFFF00000u | PS_DOT, 1, 0, RGB(1, 2, 3), 0x00FF0000, 3, {1, 1, 1}},
       {Select("pen{style=0x00000002, width=1, color=0x00030201}")}},
      {"width 1, flag, entries allowed, a geometric flat style: CreatePen of its line style",
       {user | flag, 1, 0, RGB(0, 0, 255), 0x00040000, 2, {3, 3}},
       {Select("pen{style=0x00000000, width=1, color=0x00FF0000}")}},
      {"width 1, flag, entries allowed, cap bits: CreatePen of its line style",
       {PS_GEOMETRIC | PS_DASH | PS_ENDCAP_SQUARE | flag, 1, 0, RGB(0, 0, 255), 0x00040000, 0, {}},
       {Select("pen{style=0x00000001, width=1, color=0x00FF0000}")}},
      {"width 1 without the flag: ExtCreatePen",
       {PS_SOLID, 1, 7, RGB(1, 2, 3), 0x00040000, 0, {}},
       {Select("extpen{style=0x00000000, width=1, brush=0, color=0x00030201, hatch=0, entries=[]}")}},
      {"more entries claimed than the record holds: no pen",
       {user | flag, 3, 0, RGB(9, 9, 9), 0x00050000, 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
       {}},
  };
  for (const PenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Calls();
    ASSERT_EQ(plot::SetPen(device(), &c.pen), 1);
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(job->penColor, c.pen.elpColor);
  }
}

// BS_SOLID gives a solid brush; every other style a hatch brush of lbHatch.
TEST_F(BridgeTest, BrushRuleMakesSolidOrHatchBrushes) {
  struct Case {
    LOGBRUSH brush;
    std::string made;
  };
  const Case cases[] = {
      {{BS_SOLID, RGB(0x56, 0x34, 0x12), HS_CROSS}, "brush{style=0, color=0x00123456, hatch=0}"},
      {{BS_NULL, RGB(0, 255, 0), HS_CROSS}, "brush{style=2, color=0x0000FF00, hatch=4}"},
      {{BS_PATTERN, RGB(0, 0, 255), HS_VERTICAL}, "brush{style=2, color=0x00FF0000, hatch=1}"},
      {{BS_HATCHED, RGB(1, 1, 1), HS_DIAGCROSS}, "brush{style=2, color=0x00010101, hatch=5}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.made);
    Calls();
    ASSERT_EQ(plot::SetBrush(device(), &c.brush), 1);
    EXPECT_THAT(Calls(), ElementsAre(Select(c.made)));
  }
}

// The path is stroked with a thin solid pen of the last pen colour, and
// the pen set is selected back.
TEST_F(BridgeTest, StrokeAndFillPathStrokesThinInThePenColour) {
  const PenRecord wide = {PS_GEOMETRIC | PS_SOLID, 5, 0, RGB(255, 0, 0), 0, 0, {}};
  plot::SetPen(device(), &wide);
  Calls();
  ASSERT_EQ(plot::StrokeAndFillPath(device()), 1);
  EXPECT_THAT(Calls(), ElementsAre(Select("pen{style=0x00000000, width=0, color=0x000000FF}"), "StrokeAndFillPath()",
                                   Select("extpen{style=0x00010000, width=5, brush=0, color=0x000000FF, hatch=0, "
                                          "entries=[]}")));
}

// One GDI call each, with the host's values as they are.
TEST_F(BridgeTest, PlainCallsGoStraightToTheDc) {
  const POINT repeated[3] = {{0, 0}, {0, 0}, {5, 5}};
  const POINT curve[4] = {{0, 0}, {0, 0}, {5, 5}, {5, 5}};
  struct Case {
    const char* name;
    std::function<int(PlotDevice*)> call;
    Lines calls;
  };
  const Case cases[] = {
      {"BeginPath", plot::BeginPath, {"BeginPath()"}},
      {"EndPath", plot::EndPath, {"EndPath()"}},
      {"FillPath", plot::FillPath, {"FillPath()"}},
      {"SetPolyFillMode", [](PlotDevice* d) { return plot::SetPolyFillMode(d, WINDING); }, {"SetPolyFillMode(mode=2)"}},
      {"SetROP2", [](PlotDevice* d) { return plot::SetROP2(d, R2_XORPEN); }, {"SetROP2(rop2=7)"}},
      {"Polyline keeps its repeats",
       [&](PlotDevice* d) { return plot::Polyline(d, repeated, 3); },
       {"Polyline(points=[(0,0),(0,0),(5,5)], count=3)"}},
      {"Polygon keeps its repeats",
       [&](PlotDevice* d) { return plot::Polygon(d, repeated, 3); },
       {"Polygon(points=[(0,0),(0,0),(5,5)], count=3)"}},
      {"PolyBezier",
       [&](PlotDevice* d) { return plot::PolyBezier(d, curve, 4); },
       {"PolyBezier(points=[(0,0),(0,0),(5,5),(5,5)], count=4)"}},
      {"Polyline of no points",
       [&](PlotDevice* d) { return plot::Polyline(d, nullptr, 0); },
       {"Polyline(points=NULL, count=0)"}},
      {"Polyline of -3 points draws nothing", [&](PlotDevice* d) { return plot::Polyline(d, repeated, -3); }, {}},
      {"StartPage without grillwork", plot::StartPage, {"StartPage()"}},
      {"EndPage", plot::EndPage, {"EndPage()"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calls();
    EXPECT_EQ(c.call(device()), 1);
    EXPECT_EQ(Calls(), c.calls);
  }
}

}  // namespace
