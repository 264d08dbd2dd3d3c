// Full 64 x 64 -> 128-bit products, as Win32 offers them inline: i386 has
// no 128-bit integer type, so the product is formed from 32-bit halves.
//
// UnsignedMultiply128 returns the low 64 bits of a * b and stores the high
// 64 bits in *high. Multiply128 does the same for the two's complement
// product of signed factors: the 128-bit result *high:low is exact for every
// pair of inputs, INT64_MIN included. `high` must not be null.
#pragma once

#include "win32/base_types.h"

inline DWORD64 UnsignedMultiply128(DWORD64 a, DWORD64 b, DWORD64* high) {
  const DWORD64 aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
  const DWORD64 bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
  const DWORD64 lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow, highHigh = aHigh * bHigh;
  // Bits 32..63 of the product: three 32-bit terms, whose sum carries at
  // most 2 into the high half.
  const DWORD64 middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFFu) + (highLow & 0xFFFFFFFFu);
  *high = highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
  return (middle << 32) | (lowLow & 0xFFFFFFFFu);
}

// A negative factor x reads as x + 2^64 when taken unsigned, which adds the
// other factor times 2^64 to the product: only the high half changes, by
// that factor, and it is taken off again.
inline LONG64 Multiply128(LONG64 a, LONG64 b, LONG64* high) {
  DWORD64 unsignedHigh = 0;
  const DWORD64 low = UnsignedMultiply128(static_cast<DWORD64>(a), static_cast<DWORD64>(b), &unsignedHigh);
  if (a < 0) unsignedHigh -= static_cast<DWORD64>(b);
  if (b < 0) unsignedHigh -= static_cast<DWORD64>(a);
  *high = static_cast<LONG64>(unsignedHigh);
  return static_cast<LONG64>(low);
}
