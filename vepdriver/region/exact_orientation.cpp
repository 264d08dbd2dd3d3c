// The 128-bit side of the exact sign tests.
#include "region/exact_orientation.h"

namespace region {

int SignOfWideDifference(int64_t a, int64_t b, int64_t c, int64_t d) {
  LONG64 xHigh = 0, yHigh = 0;
  const DWORD64 xLow = static_cast<DWORD64>(Multiply128(a, b, &xHigh));
  const DWORD64 yLow = static_cast<DWORD64>(Multiply128(c, d, &yHigh));
  if (xHigh != yHigh) return xHigh < yHigh ? -1 : 1;
  if (xLow != yLow) return xLow < yLow ? -1 : 1;
  return 0;
}

}  // namespace region
