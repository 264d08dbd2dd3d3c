// Writers of runs of 32-bit pixels, the inner loops of fills: a run takes
// one value, one ROP2 (as AND and XOR masks), or a row of per-pixel masks
// repeating along it (a brush's pattern row). Every writer touches exactly
// the `count` pixels from `run` on and clears their top byte, as painting
// on a 32-bit surface does. Where the processor has SSE2 the loops store
// four pixels at a time; results are the same either way.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "gdi/rop2.h"

namespace gdi {

// run[i] = value & 0x00FFFFFF.
void FillRun32(uint32_t* run, size_t count, uint32_t value);

// run[i] = ((run[i] & masks.andMask) ^ masks.xorMask) & 0x00FFFFFF.
void ApplyRun32(uint32_t* run, size_t count, Rop2Masks masks);

// run[i] = (run[i] & ands[p]) ^ xors[p] with p = (phase + i) mod period:
// the masks already hold the top-byte clearing (or are (~0, 0) for a
// pixel the pattern leaves alone). `ands` and `xors` hold period + 3
// entries, entry period + k repeating entry k mod period, so that four
// consecutive entries can be read from any phase. Requires
// 0 <= phase < period.
void ApplyPatternRun32(uint32_t* run, size_t count, const uint32_t* ands, const uint32_t* xors, size_t period,
                       size_t phase);

}  // namespace gdi
