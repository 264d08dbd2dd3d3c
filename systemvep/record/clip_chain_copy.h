// Copying a host's QM_ClipRgn chain into payloadArena (the data payload of
// S_SetClipRgn).
#pragma once

#include "vepdriver.h"

// Copies `chain` element by element: for each, 16 bytes for the element,
// then 8 x count bytes for its points, back to back in payloadArena. The
// copies' next links point into the copy.
//
// Returns 1 with *copy the first element (null for a null chain), or 0
// with *copy null when the chain cannot be copied: an element with a
// negative count, with points missing for a positive count, with a count
// whose byte size does not fit in 32 bits, a chain that links back into
// itself, or an arena that cannot supply the memory. The chain is checked
// before anything is taken, so a refused chain takes nothing from the
// arena unless memory runs out part way.
int CopyClipChain(const QM_ClipRgn* chain, QM_ClipRgn** copy);
