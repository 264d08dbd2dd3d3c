#include "raster/exact_quotient.h"

#include <gtest/gtest.h>
#include <stdint.h>

namespace {

struct QuotientCase {
  int64_t a, b, c, d;
  int64_t quotient, remainder;
};

// Expected values worked out with arbitrary-precision integers; most
// products need more than 64 bits.
const QuotientCase kCases[] = {
    {8589934591LL, 4294967295LL, 5LL, 8589934589LL, 4294967296LL, 6LL},
    {8589934593LL, -4294967295LL, 7LL, 8589934592LL, -4294967296LL, 4294967304LL},
    {-8589934587LL, 4294967289LL, -4294967296LL, 2147483659LL, -17179869061LL, 2147482260LL},
    {3LL, -7LL, 0LL, 2LL, -11LL, 1LL},
    {-8589934591LL, -8589934591LL, -8589934591LL, 17179869183LL, 4294967294LL, 12884901888LL},
    {0LL, 12345LL, -1LL, 10LL, -1LL, 9LL},
};

TEST(FloorQuotient, RoundsTowardMinusInfinityWithRemainderBelowDivisor) {
  for (const QuotientCase& t : kCases) {
    int64_t q = 0, r = 0;
    raster::FloorQuotient(t.a, t.b, t.c, t.d, &q, &r);
    EXPECT_EQ(q, t.quotient) << t.a << " * " << t.b << " + " << t.c << " / " << t.d;
    EXPECT_EQ(r, t.remainder) << t.a << " * " << t.b << " + " << t.c << " / " << t.d;
  }
}

}  // namespace
