// Copying a host's QM_ClipRgn chain into payloadArena (the data payload of
// S_SetClipRgn).
#pragma once

#include "vepdriver.h"

// What keeps a host's chain from being copied (or walked at all).
enum class ClipChainFault {
  kNone,           // every element can be copied and the chain ends
  kNegativeCount,  // an element with a negative point count
  kMissingPoints,  // an element with a positive count and null points
  kTooLarge,       // an element whose points' byte size does not fit in 32 bits
  kEndless,        // a chain that links back into itself
};

// The first fault found walking the chain in order; kNone for a null
// chain. Reads each element and nothing through a null pointer.
ClipChainFault CheckClipChain(const QM_ClipRgn* chain);

// Copies `chain` element by element: for each, 16 bytes for the element,
// then 8 x count bytes for its points, back to back in payloadArena. The
// copies' next links point into the copy.
//
// Returns 1 with *copy the first element (null for a null chain), or 0
// with *copy null when the chain cannot be copied (CheckClipChain finds a
// fault) or the arena cannot supply the memory. The chain is checked
// before anything is taken, so a refused chain takes nothing from the
// arena unless memory runs out part way.
int CopyClipChain(const QM_ClipRgn* chain, QM_ClipRgn** copy);
