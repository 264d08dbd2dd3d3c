// Storing one 32-bit value into a short run of pixels with few wide stores.
//
// A wide pen's row is a run of a few to a few dozen pixels at a new cache
// line every row, so what it costs is the number of stores waiting for their
// lines, not the bytes: a run of n pixels goes out as ceil(n / 4) unaligned
// 16-byte stores, the last one ending at the run's end and overlapping the
// one before (two 8-byte stores for 2 or 3 pixels). Every pixel of the run
// gets the value, some of them twice; nothing outside the run is written.
//
// The function uses SSE2. It is inlined only into functions built for SSE2
// (a target attribute), which their callers choose when the processor has it.
#pragma once

#include <emmintrin.h>
#include <stddef.h>
#include <stdint.h>

namespace gdi {

// run[i] = the low 32 bits of `value` (all four lanes holding the same word)
// for 0 <= i < count; count >= 1.
__attribute__((target("sse2"), always_inline)) inline void StoreShortRun(uint32_t* run, size_t count, __m128i value) {
  if (count >= 4) {
    uint32_t* last = run + count - 4;
    for (uint32_t* p = run; p < last; p += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p), value);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(last), value);
  } else if (count >= 2) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(run), value);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(run + count - 2), value);
  } else {
    *run = static_cast<uint32_t>(_mm_cvtsi128_si32(value));
  }
}

}  // namespace gdi
