// Exact orientation tests for points with 32-bit coordinates. Differences
// of such coordinates need 33 bits and their products 66, beyond what a
// 64-bit integer or a long double holds exactly, so the products are
// compared as 128-bit values (Multiply128).
#pragma once

#include <cstdint>

#include "windows.h"

namespace region {

// Sign of a*b - c*d: -1, 0 or 1.
inline int SignOfDifference(int64_t a, int64_t b, int64_t c, int64_t d) {
  LONG64 xHigh = 0, yHigh = 0;
  const DWORD64 xLow = static_cast<DWORD64>(Multiply128(a, b, &xHigh));
  const DWORD64 yLow = static_cast<DWORD64>(Multiply128(c, d, &yHigh));
  if (xHigh != yHigh) return xHigh < yHigh ? -1 : 1;
  if (xLow != yLow) return xLow < yLow ? -1 : 1;
  return 0;
}

// Sign of the cross product (b - a) x (c - a): positive when a, b, c turn
// anticlockwise in a y-up frame.
inline int Orientation(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy) {
  return SignOfDifference(bx - ax, cy - ay, by - ay, cx - ax);
}

}  // namespace region
