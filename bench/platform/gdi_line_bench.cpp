// Line rate: Polyline segments per second with a cosmetic pen and with a
// geometric pen 8 pixels wide (round joins and caps), on random segments
// across a 1024 x 1024 surface; a naive per-pixel line loop of the same
// segments into a plain buffer is the reference.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <random>
#include <vector>

#include "bench_surface.h"

namespace {

constexpr int kSize = 1024;
constexpr int kPoints = 1001;

std::vector<POINT> RandomPath() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, kSize - 1);
  std::vector<POINT> points(kPoints);
  for (POINT& p : points) p = {coordinate(random), coordinate(random)};
  return points;
}

void Lines(benchmark::State& state, HPEN pen) {
  BenchSurface s(kSize);
  std::vector<POINT> path = RandomPath();
  SelectObject(s.dc(), pen);
  for (auto _ : state) {
    Polyline(s.dc(), path.data(), kPoints);
    benchmark::ClobberMemory();
  }
  SelectObject(s.dc(), GetStockObject(BLACK_PEN));
  state.SetItemsProcessed(state.iterations() * (kPoints - 1));
}

void BM_PolylineCosmetic(benchmark::State& state) {
  HPEN pen = CreatePen(PS_SOLID, 0, RGB(200, 0, 0));
  Lines(state, pen);
  DeleteObject(pen);
}

void BM_PolylineCosmeticDashed(benchmark::State& state) {
  HPEN pen = CreatePen(PS_DASH, 1, RGB(200, 0, 0));
  Lines(state, pen);
  DeleteObject(pen);
}

void BM_PolylineWide(benchmark::State& state) {
  LOGBRUSH brush = {BS_SOLID, RGB(0, 120, 0), 0};
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 8, &brush, 0, nullptr);
  Lines(state, pen);
  DeleteObject(pen);
}

// The reference: the same segments stepped pixel by pixel (DDA) into a
// plain array, no clipping, styles or raster operations.
void BM_NaiveLineLoop(benchmark::State& state) {
  std::vector<uint32_t> buffer(static_cast<size_t>(kSize) * kSize);
  std::vector<POINT> path = RandomPath();
  for (auto _ : state) {
    for (int i = 0; i + 1 < kPoints; ++i) {
      int dx = path[i + 1].x - path[i].x, dy = path[i + 1].y - path[i].y;
      int steps = std::max(abs(dx), abs(dy));
      for (int k = 0; k < steps; ++k) {
        int x = path[i].x + dx * k / steps, y = path[i].y + dy * k / steps;
        buffer[static_cast<size_t>(y) * kSize + x] = 0x00C80000;
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (kPoints - 1));
}

BENCHMARK(BM_PolylineCosmetic);
BENCHMARK(BM_PolylineCosmeticDashed);
BENCHMARK(BM_PolylineWide);
BENCHMARK(BM_NaiveLineLoop);

}  // namespace
