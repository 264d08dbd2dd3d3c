#include "play/step_table.h"

#include "play/play_steps.h"

namespace {

// A kind's step; `present` says whether it has one apart from the address,
// whose comparison with null a compiler need not settle before linking.
struct StepEntry {
  PlayStep step = nullptr;
  bool present = false;
};

// The step of each kind the player plays.
//
constexpr StepEntry StepOf(int code) {
  switch (code) {
    case S_StartDoc:
      return {&PlayStartDoc, true};
    case S_EndDoc:
      return {&PlayEndDoc, true};
    case S_StartPage:
      return {&PlayStartPage, true};
    case S_EndPage:
      return {&PlayEndPage, true};
    case S_SetPixel:
      return {&PlaySetPixel, true};
    case S_Polyline:
      return {&PlayPolyline, true};
    case S_Polygon:
      return {&PlayPolygon, true};
    case S_PolyBezier:
      return {&PlayPolyBezier, true};
    case S_SetPolyFillMode:
      return {&PlaySetPolyFillMode, true};
    case S_StrokenAndFillPath:
      return {&PlayStrokeAndFillPath, true};
    case S_BeginPath:
      return {&PlayBeginPath, true};
    case S_EndPath:
      return {&PlayEndPath, true};
    case S_FillPath:
      return {&PlayFillPath, true};
    case S_SetPen:
      return {&PlaySetPen, true};
    case S_SetBrush:
      return {&PlaySetBrush, true};
    case S_SetClipRgn:
      return {&PlaySetClipRgn, true};
    case S_SetROP2:
      return {&PlaySetROP2, true};
    case S_TextOutW:
      return {&PlayTextOutW, true};
    case S_PlayEnhMetaFile:
      return {&PlayMetafile, true};
    case S_DrawImage:
      return {&PlayDrawImage, true};
    case S_StretchBlt:
      return {&PlayStretchBlt, true};
    case S_StretchDIBits:
      return {&PlayStretchDIBits, true};
    case S_DrawDIB:
      return {&PlayDrawDIB, true};
    default:
      return {};
  }
}

constexpr bool Played(int code) { return (kInstructionKinds.kinds[code].readers & VEP_PLAYED) != 0; }

constexpr PlayStepTable BuildPlayStepTable() {
  PlayStepTable table{};
  for (int code = 0; code < kKindCodes; ++code)
    if (Played(code)) table.steps[code] = StepOf(code).step;
  return table;
}

// Every kind the kinds table marks played has a step, and no other kind has
// one: a kind added to the table, or marked played, needs its step here.
constexpr bool EachPlayedKindHasItsStep() {
  for (int code = 0; code < kKindCodes; ++code)
    if (Played(code) != StepOf(code).present) return false;
  return true;
}
static_assert(EachPlayedKindHasItsStep(), "a played kind without a step, or a step for a kind not played");

}  // namespace

constinit const PlayStepTable kPlaySteps = BuildPlayStepTable();

