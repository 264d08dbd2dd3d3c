// The player's dispatch: the step of each instruction kind, in a table
// indexed by kind code and built from the kinds table
// (record/instruction_kinds.h): every kind it marks VEP_PLAYED has a step,
// every other code none.
#pragma once

#include "play/playback_state.h"
#include "record/instruction_kinds.h"

using PlayStep = bool (*)(PlaybackState& state);

struct PlayStepTable {
  PlayStep steps[kKindCodes];
};

extern const PlayStepTable kPlaySteps;

// The step of a kind byte (its two spare bits masked off); null for a kind
// the player passes over (S_PolygonFill, S_FillSolidRect, S_Head, 24,
// S_SetFrameHwnd, codes 28 to 63).
inline PlayStep StepOfKind(BYTE kind) { return kPlaySteps.steps[kind & kKindMask]; }
