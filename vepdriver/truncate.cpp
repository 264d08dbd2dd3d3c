// Conversion of doubles to 32-bit integers by truncation toward zero.
#include "vepdriver.h"

#include <climits>
#include <cmath>

LONG TruncateToLong(double value) {
  // Values beyond the 32-bit range (and NaN) cannot be represented; they
  // saturate rather than invoke an undefined conversion.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return LONG_MAX;
  if (value <= -2147483648.0) return LONG_MIN;
  return static_cast<LONG>(value);
}
