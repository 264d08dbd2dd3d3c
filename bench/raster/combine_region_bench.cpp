// CombineRgn on two regions of 1,000 rectangles each, by every mode.
#include <benchmark/benchmark.h>
#include <string.h>

#include <vector>

#include "windows.h"

namespace {

// 1,000 disjoint 6 x 6 squares on a 40 x 25 grid of 10-pixel cells,
// moved by (dx, dy).
HRGN GridRegion(int dx, int dy) {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 40; ++column) {
      int x = column * 10 + dx, y = row * 10 + dy;
      HRGN cell = CreateRectRgn(x, y, x + 6, y + 6);
      CombineRgn(region, region, cell, RGN_OR);
      DeleteObject(cell);
    }
  }
  return region;
}

void CombineGrids(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  HRGN a = GridRegion(0, 0);
  HRGN b = GridRegion(3, 3);  // each square overlaps one of a's
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(CombineRgn(out, a, b, mode));
  }
  DWORD bytes = GetRegionData(out, 0, nullptr);
  state.counters["result rects"] = static_cast<double>((bytes - sizeof(RGNDATAHEADER)) / sizeof(RECT));
  // Rectangles read from both sources per second.
  state.counters["input rects/s"] =
      benchmark::Counter(2000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(out);
}

BENCHMARK(CombineGrids)->ArgName("mode")->DenseRange(RGN_AND, RGN_COPY);

// The reference: memcpy of both sources' rectangles, the least any
// combination must read.
void CopySourceRects(benchmark::State& state) {
  std::vector<RECT> from(2000), to(2000);
  for (size_t i = 0; i < from.size(); ++i) {
    from[i] = RECT{static_cast<LONG>(i), 0, static_cast<LONG>(i) + 6, 6};
  }
  for (auto _ : state) {
    memcpy(to.data(), from.data(), from.size() * sizeof(RECT));
    benchmark::ClobberMemory();
  }
  state.counters["input rects/s"] =
      benchmark::Counter(2000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(CopySourceRects);

}  // namespace
