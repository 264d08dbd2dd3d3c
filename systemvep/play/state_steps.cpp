// S_SetPen, S_SetBrush, S_SetPolyFillMode and S_SetROP2.
#include "job/plot_context.h"
#include "pen_record.h"
#include "play/pen_and_brush_rules.h"
#include "play/play_steps.h"
#include "record/instruction.h"
#include "record/owned_selection.h"

bool PlaySetPen(PlaybackState& state) {
  const PenRecord* pen = static_cast<const PenRecord*>(state.instruction->data);
  if (!pen) return true;
  state.drawColor = pen->elpColor;
  // A pen GDI cannot make leaves the one before selected.
  SelectOwnedObject(state.hdc, MakePlayerPen(*pen), &state.entryPen);
  return true;
}

bool PlaySetBrush(PlaybackState& state) {
  const LOGBRUSH* brush = static_cast<const LOGBRUSH*>(state.instruction->data);
  if (!brush) return true;
  SelectOwnedObject(state.hdc, MakePlayerBrush(state.hdc, *brush), &state.entryBrush);
  return true;
}

// Under the inside clip the mode is kept for the fills of collected paths
// and reaches the DC at once as well: the polygons drawn before the next
// path fill are filled by the mode the host set, as without the inside clip.
bool PlaySetPolyFillMode(PlaybackState& state) {
  const int mode = static_cast<int>(reinterpret_cast<intptr_t>(state.instruction->data));
  if (state.context->useInsideClip) state.context->fillMode = mode;
  SetPolyFillMode(state.hdc, mode);
  return true;
}

bool PlaySetROP2(PlaybackState& state) {
  SetROP2(state.hdc, state.instruction->size);
  return true;
}
