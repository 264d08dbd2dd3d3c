// UnsignedMultiply128 and Multiply128 against known products near the ends
// of the 64-bit ranges, and against a reference that multiplies by shifting
// and adding one bit at a time, sharing nothing with the 32-bit halves the
// functions use.
#include "win32/wide_multiply.h"

#include <stdint.h>

#include <gtest/gtest.h>

namespace {

struct Product {
  uint64_t high, low;
  bool operator==(const Product&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Product& p) {
  return out << std::hex << "0x" << p.high << ":" << p.low << std::dec;
}

Product ShiftAndAdd(uint64_t a, uint64_t b) {
  Product sum{0, 0}, addend{0, a};
  for (int bit = 0; bit < 64; ++bit) {
    if ((b >> bit) & 1) {
      sum.low += addend.low;
      sum.high += addend.high + (sum.low < addend.low ? 1 : 0);
    }
    addend.high = (addend.high << 1) | (addend.low >> 63);
    addend.low <<= 1;
  }
  return sum;
}

// The signed product by sign and magnitude, then negated in 128 bits.
Product SignedShiftAndAdd(int64_t a, int64_t b) {
  auto magnitude = [](int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); };
  Product p = ShiftAndAdd(magnitude(a), magnitude(b));
  if ((a < 0) != (b < 0)) {
    p.low = ~p.low + 1;
    p.high = ~p.high + (p.low == 0 ? 1 : 0);
  }
  return p;
}

Product Unsigned(uint64_t a, uint64_t b) {
  DWORD64 high = 0;
  const DWORD64 low = UnsignedMultiply128(a, b, &high);
  return Product{high, low};
}

Product Signed(int64_t a, int64_t b) {
  LONG64 high = 0;
  const LONG64 low = Multiply128(a, b, &high);
  return Product{static_cast<uint64_t>(high), static_cast<uint64_t>(low)};
}

constexpr uint64_t kAllOnes = ~uint64_t(0);

TEST(WideMultiply, KnownUnsignedProducts) {
  const struct {
    uint64_t a, b;
    Product expected;
  } cases[] = {
      {0, kAllOnes, {0, 0}},
      {kAllOnes, 1, {0, kAllOnes}},
      {kAllOnes, 2, {1, kAllOnes - 1}},
      {uint64_t(1) << 63, 2, {1, 0}},                                     // 2^64
      {uint64_t(1) << 32, uint64_t(1) << 32, {1, 0}},                     // 2^64
      {(uint64_t(1) << 32) + 1, (uint64_t(1) << 32) - 1, {0, kAllOnes}},  // 2^64 - 1
      {0xFFFFFFFFu, 0xFFFFFFFFu, {0, 0xFFFFFFFE00000001u}},
      {kAllOnes, kAllOnes, {kAllOnes - 1, 1}},                                      // 2^128 - 2^65 + 1
      {kAllOnes, 0xFEDCBA9876543210u, {0xFEDCBA987654320Fu, 0x0123456789ABCDF0u}},  // b * 2^64 - b
      // Worked out with arbitrary-precision integers.
      {0x123456789ABCDEF0u, 0x0FEDCBA987654321u, {0x0121FA00AD77D742u, 0x2236D88FE5618CF0u}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Unsigned(c.a, c.b), c.expected) << std::hex << c.a << " * " << c.b;
    EXPECT_EQ(Unsigned(c.b, c.a), c.expected) << std::hex << c.b << " * " << c.a;
  }
}

TEST(WideMultiply, KnownSignedProducts) {
  const struct {
    int64_t a, b;
    Product expected;  // two's complement halves
  } cases[] = {
      {-1, -1, {0, 1}},
      {-1, 1, {kAllOnes, kAllOnes}},
      {-3, 5, {kAllOnes, uint64_t(-15)}},
      {INT64_MIN, 1, {kAllOnes, uint64_t(1) << 63}},                   // -2^63
      {INT64_MIN, -1, {0, uint64_t(1) << 63}},                         // 2^63
      {INT64_MIN, INT64_MIN, {uint64_t(1) << 62, 0}},                  // 2^126
      {INT64_MAX, INT64_MAX, {(uint64_t(1) << 62) - 1, 1}},            // 2^126 - 2^64 + 1
      {INT64_MAX, INT64_MIN, {uint64_t(3) << 62, uint64_t(1) << 63}},  // -2^126 + 2^63
      {int64_t(1) << 33, -(int64_t(1) << 33), {kAllOnes - 3, 0}},      // -2^66
      // Worked out with arbitrary-precision integers.
      {-INT64_MAX, 0x123456789, {0xFFFFFFFF6E5D4C3Bu, 0x8000000123456789u}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Signed(c.a, c.b), c.expected) << c.a << " * " << c.b;
    EXPECT_EQ(Signed(c.b, c.a), c.expected) << c.b << " * " << c.a;
  }
}

// Every pair from values at and around the carries between 16- and 32-bit
// halves and the ends of the ranges, in both readings of their bits.
TEST(WideMultiply, AgreesWithShiftAndAdd) {
  const uint64_t values[] = {0,
                             1,
                             3,
                             0xFFFF,
                             0x10000,
                             0x7FFFFFFF,
                             0x80000000,
                             0xFFFFFFFF,
                             0x100000000,
                             0x1FFFFFFFF,
                             0x5555555555555555,
                             0xAAAAAAAAAAAAAAAA,
                             0x0123456789ABCDEF,
                             0x7FFFFFFFFFFFFFFF,
                             0x8000000000000000,
                             0x8000000000000001,
                             0xFFFFFFFF00000000,
                             0xFFFFFFFFFFFFFFFE,
                             0xFFFFFFFFFFFFFFFF};
  for (uint64_t a : values) {
    for (uint64_t b : values) {
      EXPECT_EQ(Unsigned(a, b), ShiftAndAdd(a, b)) << std::hex << a << " * " << b;
      const int64_t sa = static_cast<int64_t>(a), sb = static_cast<int64_t>(b);
      EXPECT_EQ(Signed(sa, sb), SignedShiftAndAdd(sa, sb)) << sa << " * " << sb;
    }
  }
}

}  // namespace
