// Byte counts of payloads computed from counts the host passes. Every
// size is computed here with a check, so that a count such as a point
// count of 0x20000001 (8 x count = 8 in 32 bits) is refused instead of
// wrapping into a small block.
#pragma once

#include "windows.h"

// *bytes = count * unit + extra. False, with *bytes untouched, for a
// negative count or a result that does not fit in 32 bits.
inline bool CountedBytes(int count, DWORD unit, DWORD extra, DWORD* bytes) {
  if (count < 0) return false;
  unsigned long long total = static_cast<unsigned long long>(count) * unit + extra;
  if (total > 0xFFFFFFFFull) return false;
  *bytes = static_cast<DWORD>(total);
  return true;
}
