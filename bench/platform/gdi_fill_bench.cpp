// Fill rate of Polygon with a large figure: solid, hatched and with an XOR
// ROP2, in pixels per second, beside memset of the surface's bytes in the
// same run.
#include <benchmark/benchmark.h>
#include <math.h>
#include <string.h>

#include <vector>

#include "bench_surface.h"

namespace {

constexpr int kSize = 2048;

// An octagon covering most of the surface: about 0.8 of its pixels.
std::vector<POINT> Octagon() {
  std::vector<POINT> points;
  for (int i = 0; i < 8; ++i) {
    double a = M_PI / 8 + i * M_PI / 4;
    points.push_back(
        {static_cast<LONG>(kSize / 2 + 0.54 * kSize * cos(a)), static_cast<LONG>(kSize / 2 + 0.54 * kSize * sin(a))});
  }
  return points;
}

// Pixels the octagon paints, counted once on a cleared surface.
int64_t PaintedPixels(BenchSurface& s, const std::vector<POINT>& shape) {
  memset(s.bits(), 0, s.bytes());
  SelectObject(s.dc(), GetStockObject(NULL_PEN));
  SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
  Polygon(s.dc(), shape.data(), static_cast<int>(shape.size()));
  int64_t n = 0;
  for (size_t i = 0; i < s.bytes() / 4; ++i) n += s.bits()[i] != 0;
  return n;
}

void Fill(benchmark::State& state, HBRUSH brush, int rop2) {
  BenchSurface s(kSize);
  std::vector<POINT> shape = Octagon();
  int64_t pixels = PaintedPixels(s, shape);
  SelectObject(s.dc(), brush);
  SetROP2(s.dc(), rop2);
  for (auto _ : state) {
    Polygon(s.dc(), shape.data(), static_cast<int>(shape.size()));
    benchmark::ClobberMemory();
  }
  SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
  state.SetItemsProcessed(state.iterations() * pixels);
  state.SetBytesProcessed(state.iterations() * pixels * 4);
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PolygonSolid(benchmark::State& state) {
  HBRUSH brush = CreateSolidBrush(RGB(30, 90, 200));
  Fill(state, brush, R2_COPYPEN);
  DeleteObject(brush);
}

void BM_PolygonHatched(benchmark::State& state) {
  HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(30, 90, 200));
  Fill(state, brush, R2_COPYPEN);
  DeleteObject(brush);
}

void BM_PolygonXorRop2(benchmark::State& state) {
  HBRUSH brush = CreateSolidBrush(RGB(30, 90, 200));
  Fill(state, brush, R2_XORPEN);
  DeleteObject(brush);
}

// The reference: memset over the whole surface (more bytes than the
// octagon's), reported per pixel of the surface.
void BM_MemsetSurface(benchmark::State& state) {
  BenchSurface s(kSize);
  int value = 0x5A;
  for (auto _ : state) {
    memset(s.bits(), value, s.bytes());
    benchmark::ClobberMemory();
    value ^= 1;
  }
  int64_t pixels = static_cast<int64_t>(kSize) * kSize;
  state.SetItemsProcessed(state.iterations() * pixels);
  state.SetBytesProcessed(state.iterations() * pixels * 4);
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_PolygonSolid);
BENCHMARK(BM_PolygonHatched);
BENCHMARK(BM_PolygonXorRop2);
BENCHMARK(BM_MemsetSurface);

}  // namespace

BENCHMARK_MAIN();
