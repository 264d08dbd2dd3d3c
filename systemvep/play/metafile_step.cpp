// S_PlayEnhMetaFile: the recorded metafile rebuilt from its bytes and
// played into its rectangle, placed by its transform before the DC's own.
#include "play/inside_clip.h"
#include "play/play_steps.h"
#include "record/instruction.h"
#include "record/metafile_params.h"

namespace {

// The bytes go once they are played: a list plays its metafiles once. The
// tiles of the offscreen path play a page once per tile, so there they stay
// with the instruction until Close releases them.
void ReleaseBits(PlaybackState& state) {
  if (state.offscreen) return;
  PlotInstruction* node = state.instruction;
  delete[] static_cast<BYTE*>(node->data);
  node->data = nullptr;
}

}  // namespace

bool PlayMetafile(PlaybackState& state) {
  PlotInstruction* node = state.instruction;
  const MetafileParams* params = static_cast<const MetafileParams*>(node->param);
  // No bytes: played before, or nothing was recorded; nothing to rebuild.
  if (!node->data || !params || node->size <= 0) return true;
  HDC hdc = state.hdc;
  const int saved = SaveDC(hdc);
  const int previousMode = SetGraphicsMode(hdc, GM_ADVANCED);
  ApplyInsideClip(state);
  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(node->size), static_cast<const BYTE*>(node->data));
  // Bytes that are no metafile give no handle: nothing is played and the
  // transform is not touched.
  if (metafile) {
    XFORM previous = {1, 0, 0, 1, 0, 0};
    GetWorldTransform(hdc, &previous);
    const XFORM placement = PlacementXform(params->transform);
    ModifyWorldTransform(hdc, &placement, MWT_LEFTMULTIPLY);
    PlayEnhMetaFile(hdc, metafile, &params->destination);
    DeleteEnhMetaFile(metafile);
    ReleaseBits(state);
    SetWorldTransform(hdc, &previous);
  } else {
    ReleaseBits(state);
  }
  SetGraphicsMode(hdc, previousMode);
  RestoreDC(hdc, saved);
  return true;
}
