// Exact orientation tests for points with 32-bit coordinates (and for the
// finer grid that the boolean operations run on, whose coordinates stay
// below 2^47). Differences of such coordinates and their products need
// more than a 64-bit integer or a long double holds exactly, so the
// products are compared as 128-bit values (Multiply128).
#pragma once

#include <cstdint>

#include "windows.h"

namespace region {

// Sign of a*b - c*d from the full 128-bit products.
int SignOfWideDifference(int64_t a, int64_t b, int64_t c, int64_t d);

// Sign of a*b - c*d: -1, 0 or 1.
inline int SignOfDifference(int64_t a, int64_t b, int64_t c, int64_t d) {
  // Factors below 2^31 give products below 2^62, whose difference a
  // 64-bit integer holds exactly.
  constexpr uint64_t kSmall = uint64_t{1} << 31;
  if (static_cast<uint64_t>(a) + kSmall < 2 * kSmall && static_cast<uint64_t>(b) + kSmall < 2 * kSmall &&
      static_cast<uint64_t>(c) + kSmall < 2 * kSmall && static_cast<uint64_t>(d) + kSmall < 2 * kSmall) {
    const int64_t x = a * b, y = c * d;
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return SignOfWideDifference(a, b, c, d);
}

// Sign of the cross product (b - a) x (c - a): positive when a, b, c turn
// anticlockwise in a y-up frame.
inline int Orientation(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy) {
  return SignOfDifference(bx - ax, cy - ay, by - ay, cx - ax);
}

// Sign of a*b - c*d for fractions compared by cross-multiplying: sign of
// a/b - c/d when b and d are positive.
inline int CompareFractions(int64_t a, int64_t b, int64_t c, int64_t d) { return SignOfDifference(a, d, c, b); }

// A sum of products held exactly in 128 bits: the signed area of a ring
// (twice it) is such a sum. Exact while the sum stays below 2^127.
class ExactSum {
 public:
  void Add(int64_t a, int64_t b) {
    LONG64 high = 0;
    const DWORD64 low = static_cast<DWORD64>(Multiply128(a, b, &high));
    m_low += low;
    m_high += high + (m_low < low ? 1 : 0);
  }
  void Subtract(int64_t a, int64_t b) {
    LONG64 high = 0;
    const DWORD64 low = static_cast<DWORD64>(Multiply128(a, b, &high));
    const DWORD64 before = m_low;
    m_low -= low;
    m_high -= high + (before < low ? 1 : 0);
  }
  int Sign() const {
    if (m_high != 0) return m_high < 0 ? -1 : 1;
    return m_low != 0 ? 1 : 0;
  }

 private:
  DWORD64 m_low = 0;
  LONG64 m_high = 0;
};

}  // namespace region
