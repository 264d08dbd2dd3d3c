// The figure, path, pen, brush and mode steps without the inside clip: each
// comes down to the GDI call of the same name, with the player's pen and
// brush rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "job/plot_context.h"
#include "player_fixture.h"
#include "support/scoped_gdi_object.h"
#include "systemvep/dump/list_builder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

std::string Hex(DWORD value) {
  char text[16];
  snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
  return text;
}
std::string PenText(DWORD style, DWORD width, COLORREF color) {
  return "pen{style=" + Hex(style) + ", width=" + std::to_string(width) + ", color=" + Hex(color) + "}";
}
std::string ExtPenText(DWORD style, DWORD width, COLORREF color, const std::string& entries) {
  return "extpen{style=" + Hex(style) + ", width=" + std::to_string(width) + ", brush=0, color=" + Hex(color) +
         ", hatch=0, entries=" + entries + "}";
}
std::string BrushText(UINT style, COLORREF color, ULONG hatch) {
  return "brush{style=" + std::to_string(style) + ", color=" + Hex(color) + ", hatch=" + std::to_string(hatch) + "}";
}

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 160, 0);

TEST_F(PlayerTest, FiguresAndModesAreTheGdiCallsOfTheirNames) {
  const std::vector<POINT> line = {{1, 2}, {30, 40}, {5, 60}};
  const std::vector<POINT> curve = {{0, 0}, {10, 30}, {20, -30}, {40, 0}};
  RecordPolyline(line);
  RecordPolygon(line);
  RecordPolyBezier(curve);
  plot::SetPolyFillMode(device(), WINDING);
  plot::SetROP2(device(), R2_XORPEN);
  plot::BeginPath(device());
  plot::EndPath(device());
  plot::FillPath(device());
  EXPECT_THAT(PlayedSteps(),
              ElementsAre(PolylineCall(line), PolygonCall(line), PolyBezierCall(curve), "SetPolyFillMode(mode=2)",
                          "SetROP2(rop2=7)", "BeginPath()", "EndPath()", "FillPath()"));
}

// SetPixel paints in the colour of the last pen: black before any.
TEST_F(PlayerTest, SetPixelPaintsInTheLastPensColour) {
  ListBuilder list(job);
  list.SetPixel({3, 4});
  const PenRecord red = {PS_SOLID, 1, 0, kRed, 0, 0, {}};
  list.Record(S_SetPen, &red, sizeof(red));
  list.SetPixel({5, 6});
  const Lines steps = PlayedSteps();
  EXPECT_THAT(steps, ElementsAre("SetPixel(x=3, y=4, color=0x00000000)", Select(PenText(PS_SOLID, 1, kRed)),
                                 "SetPixel(x=5, y=6, color=" + Hex(kRed) + ")"));
  job->head->next = nullptr;  // a kind no recorder makes: not for the fixture's checks
  job->tail = job->head;
}

// The outline of StrokeAndFillPath is a solid pen of width 0 in the last
// pen's colour, even after a dashed wide pen, selected for the call only.
TEST_F(PlayerTest, StrokeAndFillPathOutlinesWithAThinSolidPenOfTheLastColour) {
  const PenRecord dashed = {PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 6, 0, kGreen, 0, 0, {}};
  plot::SetPen(device(), &dashed);
  plot::BeginPath(device());
  RecordPolygon({{0, 0}, {50, 0}, {50, 50}});
  plot::EndPath(device());
  plot::StrokeAndFillPath(device());
  const std::string wide = ExtPenText(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 6, kGreen, "[]");
  EXPECT_THAT(PlayedSteps(),
              ElementsAre(Select(wide), "BeginPath()", PolygonCall({{0, 0}, {50, 0}, {50, 50}}), "EndPath()",
                          Select(PenText(PS_SOLID, 0, kGreen)), "StrokeAndFillPath()", Select(wide)));
}

// The pen rule, case by case: width 0 reads as 1; a thin pen without the
// host's flag (bit 20), and one with the flag and style entries allowed
// (elpPenData's third byte 4 or more), are a CreatePen of width 1 and the
// style's line style: CreatePen takes no end cap, join or type bits, and a
// pen it refused would leave the one before selected, drawing in its
// colour; every other pen an ExtCreatePen with a solid brush of its colour,
// its style entries passed only when allowed.
TEST_F(PlayerTest, PenRuleCases) {
  constexpr DWORD kFlag = 0x100000;
  constexpr DWORD kGeometricDash = PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER;  // 0x12201
  constexpr DWORD kUserStyle = PS_GEOMETRIC | PS_USERSTYLE;
  struct Case {
    const char* name;
    PenRecord pen;
    std::string selected;  // empty: no pen made
  };
  const Case cases[] = {
      {"width 0, no flag", {PS_DASH, 0, 0, kRed, 0, 0, {}}, PenText(PS_DASH, 1, kRed)},
      {"width 1, no flag: line style", {kGeometricDash, 1, 0, kRed, 0, 0, {}}, PenText(PS_DASH, 1, kRed)},
      {"width 1, flag, entries allowed",
       {kFlag | kGeometricDash, 1, 0, kRed, 0x40000, 0, {}},
       PenText(PS_DASH, 1, kRed)},
      {"width 1, no flag, user style", {PS_USERSTYLE, 1, 0, kRed, 0, 2, {3, 3}}, PenText(PS_SOLID, 1, kRed)},
      {"width 0, flag, entries not allowed",
       {kFlag | kGeometricDash, 0, 0, kRed, 0x30000, 0, {}},
       ExtPenText(kGeometricDash, 1, kRed, "[]")},
      {"width 3", {kGeometricDash, 3, 7, kGreen, 0, 2, {4, 4}}, ExtPenText(kGeometricDash, 3, kGreen, "[]")},
      {"width 5, entries allowed",
       {kFlag | kUserStyle, 5, 0, kRed, 0x50000, 4, {9, 3, 2, 3, 99}},
       ExtPenText(kUserStyle, 5, kRed, "[9,3,2,3]")},
      {"width 5, third byte 3", {kFlag | kUserStyle, 5, 0, kRed, 0x3FFFF, 4, {9, 3, 2, 3}}, ""},
      {"width 5, no flag",
       {PS_GEOMETRIC | PS_DOT, 5, 0, kRed, 0x50000, 4, {9, 3, 2, 3}},
       ExtPenText(PS_GEOMETRIC | PS_DOT, 5, kRed, "[]")},
      {"more entries than the record holds", {kFlag | kUserStyle, 5, 0, kRed, 0x50000, 11, {}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(plot::SetPen(device(), &c.pen), 1);
    RecordPolyline({{0, 0}, {1, 1}});
    const Lines steps = PlayedSteps();
    if (c.selected.empty())
      EXPECT_THAT(steps, ElementsAre(PolylineCall({{0, 0}, {1, 1}})));
    else
      EXPECT_THAT(steps, ElementsAre(Select(c.selected), PolylineCall({{0, 0}, {1, 1}})));
    job->head->next = nullptr;
    job->tail = job->head;
  }
}

// Bridge mode makes the thin pen without the flag through ExtCreatePen of
// the 20 style bits; the player through CreatePen.
TEST_F(PlayerTest, ThinPenWithoutTheFlagIsNotBridgeModesPen) {
  const PenRecord pen = {PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 1, 0, kRed, 0, 0, {}};
  plot::SetPen(device(), &pen);
  EXPECT_THAT(PlayedSteps(), ElementsAre(Select(PenText(PS_DASH, 1, kRed))));
  job->bridge = 1;
  Calls();
  plot::SetPen(device(), &pen);
  EXPECT_THAT(Calls(), ElementsAre(Select(ExtPenText(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 1, kRed, "[]"))));
  job->bridge = 0;
}

// The brush rule, case by case: style 0 is solid whatever lbHatch holds;
// another style with a zero third byte a hatch brush of lbHatch (BS_NULL
// and BS_PATTERN too); a non-zero third byte a pattern brush of the bitmap
// in lbHatch, the text colour set to lbColor first, or a solid brush when
// lbHatch is 0. A bitmap handle that no longer names a bitmap makes no
// brush: the one before stays.
TEST_F(PlayerTest, BrushRuleCases) {
  ScopedGdiObject<HBITMAP> pattern(CreateBitmap(8, 8, 1, 1, nullptr));
  HBITMAP stale = CreateBitmap(8, 8, 1, 1, nullptr);
  DeleteObject(stale);
  const auto bitmap = [](HBITMAP b) { return reinterpret_cast<ULONG_PTR>(b); };
  struct Case {
    const char* name;
    LOGBRUSH brush;
    Lines calls;
  };
  const Case cases[] = {
      {"solid", {BS_SOLID, kRed, HS_CROSS}, {Select(BrushText(BS_SOLID, kRed, 0))}},
      {"hatched", {BS_HATCHED, kGreen, HS_DIAGCROSS}, {Select(BrushText(BS_HATCHED, kGreen, HS_DIAGCROSS))}},
      {"null", {BS_NULL, kGreen, HS_VERTICAL}, {Select(BrushText(BS_HATCHED, kGreen, HS_VERTICAL))}},
      {"pattern style, third byte 0",
       {BS_PATTERN, kGreen, HS_CROSS},
       {Select(BrushText(BS_HATCHED, kGreen, HS_CROSS))}},
      {"pattern",
       {0x10000 | BS_PATTERN, kRed, bitmap(pattern)},
       {"SetTextColor(color=" + Hex(kRed) + ")", Select(BrushText(BS_PATTERN, 0, 0))}},
      {"third byte set, no bitmap", {0x20000, kGreen, 0}, {Select(BrushText(BS_SOLID, kGreen, 0))}},
      {"stale bitmap", {0x10000 | BS_PATTERN, kRed, bitmap(stale)}, {"SetTextColor(color=" + Hex(kRed) + ")"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(plot::SetBrush(device(), &c.brush), 1);
    EXPECT_THAT(PlayedSteps(), ElementsAreArray(c.calls));
    job->head->next = nullptr;
    job->tail = job->head;
  }
}

// The text colour a pattern brush sets stays in the DC.
TEST_F(PlayerTest, PatternBrushLeavesItsTextColour) {
  ScopedGdiObject<HBITMAP> pattern(CreateBitmap(8, 8, 1, 1, nullptr));
  const LOGBRUSH brush = {0x10000 | BS_PATTERN, kGreen, reinterpret_cast<ULONG_PTR>(pattern.get())};
  plot::SetBrush(device(), &brush);
  Play();
  EXPECT_EQ(GetTextColor(dc()), kGreen);
}

}  // namespace
