// S_StartDoc, S_EndDoc, S_StartPage and S_EndPage.
#include "job/plot_context.h"
#include "play/inside_clip.h"
#include "play/play_steps.h"
#include "record/centimetre_grid.h"
#include "record/doc_info_copy.h"
#include "record/instruction.h"

bool PlayStartDoc(PlaybackState& state) {
  // A document without names stands for a missing copy, as the StartDoc
  // recorder makes of a null DOCINFOW.
  const DOCINFOW unnamed = {sizeof(DOCINFOW), u"", u"", nullptr, 0};
  const DocInfoCopy* copy = static_cast<const DocInfoCopy*>(state.instruction->data);
  if (!state.offscreen && StartDocW(state.hdc, copy ? &copy->info : &unnamed) <= 0) return false;
  if (state.context->useInsideClip) StartInsideClip(state);
  return true;
}

bool PlayEndDoc(PlaybackState& state) {
  if (!state.offscreen) EndDoc(state.hdc);
  return true;
}

bool PlayStartPage(PlaybackState& state) {
  if (!state.offscreen) StartPage(state.hdc);
  // The grid goes on each page: at the document's start there is no page
  // for it to reach yet.
  if (state.context->grillwork) DrawCentimetreGrid(state.hdc, state.context->hdc);
  return true;
}

bool PlayEndPage(PlaybackState& state) {
  if (!state.offscreen) EndPage(state.hdc);
  return true;
}
