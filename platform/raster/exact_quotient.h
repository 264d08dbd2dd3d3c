// Exact floor division of a product that may not fit in 64 bits. Polygon
// edges near the 32-bit coordinate limits need (2k + 1) * dx with both
// factors up to 2^33, and i386 has no 128-bit integer type.
#pragma once

#include <stdint.h>

namespace raster {

// Sets *quotient = floor((a * b + c) / d) and *remainder to the
// non-negative rest, (a * b + c) - quotient * d, which is below d.
// Requires d > 0, |a|, |b| and |c| below 2^62, and a quotient that fits in
// int64 (true whenever |a * b + c| / d < 2^62).
void FloorQuotient(int64_t a, int64_t b, int64_t c, int64_t d, int64_t* quotient, int64_t* remainder);

}  // namespace raster
