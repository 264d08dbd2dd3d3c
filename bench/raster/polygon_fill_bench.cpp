// Scan conversion fill rate: a large polygon filled into a 32-bit surface,
// beside memset of the same number of bytes in the same run.
#include <benchmark/benchmark.h>
#include <math.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "raster/polygon_scan.h"

namespace {

constexpr int kSize = 2048;

// A 64-point star filling most of the surface.
std::vector<POINT> Star() {
  std::vector<POINT> points;
  for (int i = 0; i < 64; ++i) {
    double angle = i * (2 * M_PI / 64);
    double radius = (i % 2 ? 0.30 : 0.49) * kSize;
    points.push_back(
        {static_cast<LONG>(kSize / 2 + radius * cos(angle)), static_cast<LONG>(kSize / 2 + radius * sin(angle))});
  }
  return points;
}

struct Surface {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t{kSize} * kSize);
};

// Fills the star; returns the number of pixels painted.
int64_t Fill(Surface& surface, const std::vector<POINT>& star, int fillMode) {
  int64_t painted = 0;
  const int count = static_cast<int>(star.size());
  const RECT bounds{0, 0, kSize, kSize};
  raster::ScanPolygons(star.data(), &count, 1, fillMode, bounds, [&](const raster::Span& s) {
    uint32_t* row = surface.pixels.data() + size_t{static_cast<uint32_t>(s.y)} * kSize;
    std::fill(row + s.x0, row + s.x1, 0x00336699u);
    painted += s.x1 - s.x0;
  });
  return painted;
}

void PolygonFill(benchmark::State& state) {
  Surface surface;
  const std::vector<POINT> star = Star();
  int64_t pixels = 0;
  for (auto _ : state) {
    pixels += Fill(surface, star, static_cast<int>(state.range(0)));
    benchmark::ClobberMemory();
  }
  state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(PolygonFill)->ArgName("fillMode")->Arg(ALTERNATE)->Arg(WINDING);

// The scan conversion alone: spans counted, no pixels written.
void PolygonScanOnly(benchmark::State& state) {
  const std::vector<POINT> star = Star();
  const int count = static_cast<int>(star.size());
  const RECT bounds{0, 0, kSize, kSize};
  int64_t pixels = 0;
  for (auto _ : state) {
    raster::ScanPolygons(star.data(), &count, 1, ALTERNATE, bounds,
                         [&pixels](const raster::Span& s) { pixels += s.x1 - s.x0; });
    benchmark::DoNotOptimize(pixels);
  }
  state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(PolygonScanOnly);

// The reference: memset of as many bytes as the fill paints.
void MemsetSameBytes(benchmark::State& state) {
  Surface surface;
  const int64_t painted = Fill(surface, Star(), ALTERNATE);
  const size_t bytes = static_cast<size_t>(painted) * 4;
  int64_t pixels = 0;
  for (auto _ : state) {
    memset(surface.pixels.data(), 0x5a, bytes);
    benchmark::ClobberMemory();
    pixels += painted;
  }
  state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(MemsetSameBytes);

}  // namespace

BENCHMARK_MAIN();
