// S_StretchBlt, S_StretchDIBits and S_DrawDIB: the recorded bitmap and DIB
// copies drawn by the routines that bridge mode draws with as well.
#include <string.h>

#include "play/bitmap_copy_drawing.h"
#include "play/dib_drawing.h"
#include "play/gdiplus_session.h"
#include "play/play_steps.h"
#include "record/instruction.h"
#include "record/raster_records.h"

namespace {

// The DibCopy of the instruction made upright for a negative destination
// height (the flip and the new rectangle stay in the record, so a later
// playing of the same list, such as the next tile of the offscreen path,
// finds it upright already) and drawn.
bool PlayDib(PlaybackState& state, DibDrawing how) {
  PlotInstruction* node = state.instruction;
  DibParams* where = static_cast<DibParams*>(node->param);
  BITMAPINFO* info = nullptr;
  BYTE* pixels = nullptr;
  if (!where || !ViewDibCopy(static_cast<BYTE*>(node->data), node->size, &info, &pixels)) return true;
  UprightDib(*where, info, pixels);
  GdiplusSession ownSession;  // only when the playing has none
  DrawDib(state.hdc, how, *where, info, pixels, &state, state.gdiplus ? *state.gdiplus : ownSession);
  return true;
}

}  // namespace

bool PlayStretchBlt(PlaybackState& state) {
  const PlotInstruction* node = state.instruction;
  const BltParams* where = static_cast<const BltParams*>(node->param);
  BYTE* copy = static_cast<BYTE*>(node->data);
  if (!where || !copy) return true;
  BITMAP bitmap;
  memcpy(&bitmap, copy, sizeof(bitmap));
  bitmap.bmBits = copy + sizeof(BITMAP);  // the pixels follow the record at once
  DrawBitmapCopy(state.hdc, bitmap, /*bottomUp=*/false, *where);
  return true;
}

bool PlayStretchDIBits(PlaybackState& state) { return PlayDib(state, DibDrawing::kStretch); }

bool PlayDrawDIB(PlaybackState& state) { return PlayDib(state, DibDrawing::kHalftone); }
