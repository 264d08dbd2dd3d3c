#include "raster/exact_quotient.h"

#include "win32/wide_multiply.h"

namespace raster {
namespace {

// An unsigned 128-bit value as two halves.
struct Wide {
  uint64_t hi;
  uint64_t lo;
};

Wide Add(Wide w, uint64_t v) {
  uint64_t lo = w.lo + v;
  return Wide{w.hi + (lo < w.lo ? 1u : 0u), lo};
}

// w - v for w >= v.
Wide Subtract(Wide w, uint64_t v) {
  uint64_t lo = w.lo - v;
  return Wide{w.hi - (w.lo < v ? 1u : 0u), lo};
}

bool Less(Wide w, uint64_t v) { return w.hi == 0 && w.lo < v; }

// Shift-and-subtract division by d (d below 2^63).
void DivideWide(Wide n, uint64_t d, uint64_t* q, uint64_t* r) {
  uint64_t quotient = 0, rest = 0;
  for (int bit = 127; bit >= 0; --bit) {
    uint64_t next = bit >= 64 ? (n.hi >> (bit - 64)) & 1u : (n.lo >> bit) & 1u;
    rest = (rest << 1) | next;
    quotient <<= 1;
    if (rest >= d) {
      rest -= d;
      quotient |= 1u;
    }
  }
  *q = quotient;
  *r = rest;
}

uint64_t Magnitude(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

}  // namespace

void FloorQuotient(int64_t a, int64_t b, int64_t c, int64_t d, int64_t* quotient, int64_t* remainder) {
  int64_t product = 0, sum = 0;
  if (!__builtin_mul_overflow(a, b, &product) && !__builtin_add_overflow(product, c, &sum)) {
    int64_t q = sum / d, r = sum % d;
    if (r < 0) {
      r += d;
      --q;
    }
    *quotient = q;
    *remainder = r;
    return;
  }
  // The product as sign and 128-bit magnitude, then c added with its sign.
  bool negative = (a < 0) != (b < 0);
  Wide m;
  m.lo = UnsignedMultiply128(Magnitude(a), Magnitude(b), &m.hi);
  uint64_t cm = Magnitude(c);
  if ((c < 0) == negative) {
    m = Add(m, cm);
  } else if (!Less(m, cm)) {
    m = Subtract(m, cm);
  } else {
    m = Wide{0, cm - m.lo};
    negative = !negative;
  }
  uint64_t q = 0, r = 0;
  DivideWide(m, static_cast<uint64_t>(d), &q, &r);
  if (!negative) {
    *quotient = static_cast<int64_t>(q);
    *remainder = static_cast<int64_t>(r);
  } else if (r == 0) {
    *quotient = -static_cast<int64_t>(q);
    *remainder = 0;
  } else {
    *quotient = -static_cast<int64_t>(q) - 1;
    *remainder = d - static_cast<int64_t>(r);
  }
}

}  // namespace raster
