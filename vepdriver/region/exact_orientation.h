// Exact orientation tests for points with 32-bit coordinates. Differences
// of such coordinates need 33 bits and their products 66, beyond what a
// 64-bit integer or a long double holds exactly, so the products are
// formed as 128-bit values from 32-bit limbs.
#pragma once

#include <cstdint>

namespace region {

struct Wide128 {
  int64_t hi;
  uint64_t lo;
};

inline Wide128 WideProduct(int64_t a, int64_t b) {
  const bool negative = (a < 0) != (b < 0);
  const uint64_t ua = a < 0 ? 0 - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
  const uint64_t ub = b < 0 ? 0 - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
  const uint64_t a0 = ua & 0xFFFFFFFFu, a1 = ua >> 32, b0 = ub & 0xFFFFFFFFu, b1 = ub >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  uint64_t lo = (p00 & 0xFFFFFFFFu) | (mid << 32);
  uint64_t hi = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
  if (negative) {
    lo = ~lo + 1;
    hi = ~hi + (lo == 0 ? 1 : 0);
  }
  return Wide128{static_cast<int64_t>(hi), lo};
}

// Sign of a*b - c*d: -1, 0 or 1.
inline int SignOfDifference(int64_t a, int64_t b, int64_t c, int64_t d) {
  const Wide128 x = WideProduct(a, b), y = WideProduct(c, d);
  if (x.hi != y.hi) return x.hi < y.hi ? -1 : 1;
  if (x.lo != y.lo) return x.lo < y.lo ? -1 : 1;
  return 0;
}

// Sign of the cross product (b - a) x (c - a): positive when a, b, c turn
// anticlockwise in a y-up frame.
inline int Orientation(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy) {
  return SignOfDifference(bx - ax, cy - ay, by - ay, cx - ax);
}

}  // namespace region
