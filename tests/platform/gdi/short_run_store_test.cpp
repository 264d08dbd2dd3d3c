// The wide-store run writer against a plain per-pixel loop: every length a
// short run takes, at every start alignment, and the pixels on either side
// left untouched (its overlapping stores must stay inside the run).
#include "gdi/short_run_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr size_t kGuard = 8;

__attribute__((target("sse2"))) void Store(uint32_t* run, size_t count, uint32_t value) {
  gdi::StoreShortRun(run, count, _mm_set1_epi32(static_cast<int>(value)));
}

TEST(ShortRunStore, WritesExactlyTheRun) {
  if (!__builtin_cpu_supports("sse2")) GTEST_SKIP() << "no SSE2";
  constexpr uint32_t kValue = 0x00C0FFEEu;
  for (size_t offset = 0; offset < 4; ++offset)
    for (size_t count = 1; count <= 70; ++count) {
      std::vector<uint32_t> d(count + 2 * kGuard + 4);
      uint32_t v = 0x9E3779B9u;
      for (uint32_t& x : d) x = v = v * 1664525u + 1013904223u;
      std::vector<uint32_t> expect = d;
      for (size_t i = 0; i < count; ++i) expect[kGuard + offset + i] = kValue;
      Store(d.data() + kGuard + offset, count, kValue);
      ASSERT_EQ(d, expect) << "offset " << offset << " count " << count;
    }
}

}  // namespace
