/*
 * Fills runs of 32-bit pixels, or combines them with AND and XOR masks, through SSE2 loops where
 * the processor has them and plain loops elsewhere. Each public function asks HasSse2 first, as
 * the SSE2 helpers must not run without it. The solid and single-mask helpers step singly to a
 * 16-byte boundary, then store four pixels at a time and finish singly; the pattern helper uses
 * unaligned access throughout.
 */
#include "gdi/pixel_runs_32.h"

#include <emmintrin.h>

namespace gdi {
namespace {

constexpr uint32_t kColorBits = 0x00FFFFFFu;

// The processor is asked once, on the first call; later calls reuse the answer.
bool HasSse2() {
  static const bool has = __builtin_cpu_supports("sse2");
  return has;
}

// Pixels before the first 16-byte boundary (all of them when fewer).
size_t HeadCount(const uint32_t* run, size_t count) {
  // A run starting 8 bytes past a boundary gives (16 - 8) / 4 = 2 pixels; the outer & 15 turns 16
  // into 0 for an aligned one.
  size_t head = ((16 - (reinterpret_cast<uintptr_t>(run) & 15)) & 15) / 4;
  if (reinterpret_cast<uintptr_t>(run) & 3) return count;  // unaligned pixels: no wide stores
  return head < count ? head : count;
}

__attribute__((target("sse2"))) void FillSse2(uint32_t* run, size_t count, uint32_t value) {
  size_t head = HeadCount(run, count);
  for (size_t i = 0; i < head; ++i) run[i] = value;
  run += head;
  count -= head;
  const __m128i v = _mm_set1_epi32(static_cast<int>(value));
  size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    __m128i* p = reinterpret_cast<__m128i*>(run + i);
    // The aligned store faults off a 16-byte boundary, so the head must be written first. With a
    // head of 2, 23 pixels go as 2, 16, 4 and 1.
    _mm_store_si128(p, v);
    _mm_store_si128(p + 1, v);
    _mm_store_si128(p + 2, v);
    _mm_store_si128(p + 3, v);
  }
  for (; i + 4 <= count; i += 4) _mm_store_si128(reinterpret_cast<__m128i*>(run + i), v);
  for (; i < count; ++i) run[i] = value;
}

__attribute__((target("sse2"))) void ApplySse2(uint32_t* run, size_t count, uint32_t andMask, uint32_t xorMask) {
  size_t head = HeadCount(run, count);
  for (size_t i = 0; i < head; ++i) run[i] = (run[i] & andMask) ^ xorMask;
  run += head;
  count -= head;
  const __m128i a = _mm_set1_epi32(static_cast<int>(andMask)), x = _mm_set1_epi32(static_cast<int>(xorMask));
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i* p = reinterpret_cast<__m128i*>(run + i);
    _mm_store_si128(p, _mm_xor_si128(_mm_and_si128(_mm_load_si128(p), a), x));
  }
  for (; i < count; ++i) run[i] = (run[i] & andMask) ^ xorMask;
}

__attribute__((target("sse2"))) void PatternSse2(uint32_t* run, size_t count, const uint32_t* ands,
                                                 const uint32_t* xors, size_t period, size_t phase) {
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(run + i));
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ands + phase));
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(xors + phase));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(run + i), _mm_xor_si128(_mm_and_si128(d, a), x));
    phase += 4;
    while (phase >= period) phase -= period;
  }
  for (; i < count; ++i) {
    run[i] = (run[i] & ands[phase]) ^ xors[phase];
    if (++phase == period) phase = 0;
  }
}

}  // namespace

void FillRun32(uint32_t* run, size_t count, uint32_t value) {
  value &= kColorBits;
  if (HasSse2()) return FillSse2(run, count, value);
  for (size_t i = 0; i < count; ++i) run[i] = value;
}

void ApplyRun32(uint32_t* run, size_t count, Rop2Masks masks) {
  // Clearing the top byte of both masks makes that byte 0 in the result, whatever the pixel held.
  const uint32_t a = masks.andMask & kColorBits, x = masks.xorMask & kColorBits;
  if (HasSse2()) return ApplySse2(run, count, a, x);
  for (size_t i = 0; i < count; ++i) run[i] = (run[i] & a) ^ x;
}

void ApplyPatternRun32(uint32_t* run, size_t count, const uint32_t* ands, const uint32_t* xors, size_t period,
                       size_t phase) {
  if (HasSse2()) return PatternSse2(run, count, ands, xors, period, phase);
  for (size_t i = 0; i < count; ++i) {
    run[i] = (run[i] & ands[phase]) ^ xors[phase];
    if (++phase == period) phase = 0;
  }
}

}  // namespace gdi
