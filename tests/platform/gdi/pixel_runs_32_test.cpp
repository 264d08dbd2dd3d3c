// The 32-bit run writers against a plain per-pixel loop: every start
// alignment and length around the four-pixel stores, pattern periods from
// 1 to 9 at every phase, and the pixels on either side left untouched.
#include "gdi/pixel_runs_32.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr size_t kGuard = 8;

std::vector<uint32_t> Destination(size_t count) {
  std::vector<uint32_t> d(count + 2 * kGuard);
  uint32_t v = 0x9E3779B9u;
  for (uint32_t& x : d) x = v = v * 1664525u + 1013904223u;
  return d;
}

TEST(PixelRuns32, FillAndRopMatchThePerPixelRule) {
  const gdi::Rop2Masks masks[] = {{0, 0x00123456u}, {0xFFFFFFFFu, 0x00A5A5A5u}, {0x0F0F0F0Fu, 0xFF00FF00u}};
  for (size_t offset = 0; offset < 4; ++offset)
    for (size_t count = 0; count < 40; ++count)
      for (const gdi::Rop2Masks& m : masks) {
        std::vector<uint32_t> fill = Destination(count), rop = fill, expectFill = fill, expectRop = fill;
        for (size_t i = kGuard + offset; i < kGuard + offset + count; ++i) {
          expectFill[i] = m.xorMask & 0x00FFFFFFu;
          expectRop[i] = ((expectRop[i] & m.andMask) ^ m.xorMask) & 0x00FFFFFFu;
        }
        gdi::FillRun32(fill.data() + kGuard + offset, count, m.xorMask);
        gdi::ApplyRun32(rop.data() + kGuard + offset, count, m);
        ASSERT_EQ(fill, expectFill) << "offset " << offset << " count " << count;
        ASSERT_EQ(rop, expectRop) << "offset " << offset << " count " << count;
      }
}

TEST(PixelRuns32, PatternRepeatsFromItsPhase) {
  for (size_t period = 1; period <= 9; ++period) {
    std::vector<uint32_t> ands(period + 3), xors(period + 3);
    for (size_t k = 0; k < period; ++k) {
      bool paints = k % 3 != 1;  // some entries leave the pixel alone
      ands[k] = paints ? (0x00F0F0F0u ^ static_cast<uint32_t>(k)) : 0xFFFFFFFFu;
      xors[k] = paints ? static_cast<uint32_t>(0x00010203u * (k + 1)) : 0u;
    }
    for (size_t k = period; k < period + 3; ++k) {
      ands[k] = ands[k % period];
      xors[k] = xors[k % period];
    }
    for (size_t phase = 0; phase < period; ++phase)
      for (size_t count = 0; count < 23; ++count) {
        std::vector<uint32_t> d = Destination(count), expect = d;
        for (size_t i = 0; i < count; ++i) {
          size_t p = (phase + i) % period;
          expect[kGuard + 1 + i] = (expect[kGuard + 1 + i] & ands[p]) ^ xors[p];
        }
        gdi::ApplyPatternRun32(d.data() + kGuard + 1, count, ands.data(), xors.data(), period, phase);
        ASSERT_EQ(d, expect) << "period " << period << " phase " << phase << " count " << count;
      }
  }
}

}  // namespace
