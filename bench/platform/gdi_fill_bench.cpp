// Fill rates on a 2048 x 2048 DIB section, in pixels per second: Rectangle
// and a large Polygon, solid, hatched and under R2_XORPEN, each beside
// memset of the bytes the fill covers (row by row) in the same run.
#include <benchmark/benchmark.h>
#include <math.h>
#include <string.h>

#include <functional>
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

// A rectangle 8 pixels in from the surface's edges (the fill stops a pixel
// short of the right and bottom without a pen).
constexpr RECT kBox = {8, 8, kSize - 7, kSize - 7};

using Shape = std::function<void(HDC)>;

void DrawOctagon(HDC dc) {
  static const std::vector<POINT> shape = Octagon();
  Polygon(dc, shape.data(), static_cast<int>(shape.size()));
}

void DrawBox(HDC dc) { Rectangle(dc, kBox.left, kBox.top, kBox.right, kBox.bottom); }

// The run each row of the shape covers, found by painting it once on a
// cleared surface: (first, end) pixel per row, first == end for none.
struct Coverage {
  std::vector<int> first, end;
  int64_t pixels = 0;
};

Coverage Covered(const Shape& shape) {
  BenchSurface s(kSize);
  memset(s.bits(), 0, s.bytes());
  SelectObject(s.dc(), GetStockObject(NULL_PEN));
  SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
  shape(s.dc());
  Coverage c;
  c.first.assign(kSize, 0);
  c.end.assign(kSize, 0);
  for (int y = 0; y < kSize; ++y) {
    const uint32_t* row = s.bits() + static_cast<size_t>(y) * kSize;
    int a = 0, b = kSize;
    while (a < kSize && row[a] == 0) ++a;
    while (b > a && row[b - 1] == 0) --b;
    c.first[y] = a;
    c.end[y] = b;
    c.pixels += b - a;
  }
  return c;
}

void Rates(benchmark::State& state, int64_t pixels) {
  state.SetItemsProcessed(state.iterations() * pixels);
  state.SetBytesProcessed(state.iterations() * pixels * 4);
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsIterationInvariantRate);
}

void Fill(benchmark::State& state, const Shape& shape, HBRUSH brush, int rop2) {
  Coverage covered = Covered(shape);
  BenchSurface s(kSize);
  SelectObject(s.dc(), GetStockObject(NULL_PEN));
  HGDIOBJ old = SelectObject(s.dc(), brush);
  SetROP2(s.dc(), rop2);
  for (auto _ : state) {
    shape(s.dc());
    benchmark::ClobberMemory();
  }
  SelectObject(s.dc(), old);
  Rates(state, covered.pixels);
}

// The reference: memset over the bytes of each row that the shape covers.
void Memset(benchmark::State& state, const Shape& shape) {
  Coverage covered = Covered(shape);
  BenchSurface s(kSize);
  int value = 0x5A;
  for (auto _ : state) {
    for (int y = 0; y < kSize; ++y) {
      uint32_t* row = s.bits() + static_cast<size_t>(y) * kSize;
      memset(row + covered.first[y], value, static_cast<size_t>(covered.end[y] - covered.first[y]) * 4);
    }
    benchmark::ClobberMemory();
    value ^= 1;
  }
  Rates(state, covered.pixels);
}

void Solid(benchmark::State& state, const Shape& shape, int rop2) {
  HBRUSH brush = CreateSolidBrush(RGB(30, 90, 200));
  Fill(state, shape, brush, rop2);
  DeleteObject(brush);
}

void Hatched(benchmark::State& state, const Shape& shape) {
  HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(30, 90, 200));
  Fill(state, shape, brush, R2_COPYPEN);
  DeleteObject(brush);
}

void BM_RectangleSolid(benchmark::State& state) { Solid(state, DrawBox, R2_COPYPEN); }
void BM_RectangleXorRop2(benchmark::State& state) { Solid(state, DrawBox, R2_XORPEN); }
void BM_RectangleHatched(benchmark::State& state) { Hatched(state, DrawBox); }
void BM_RectangleMemset(benchmark::State& state) { Memset(state, DrawBox); }
void BM_PolygonSolid(benchmark::State& state) { Solid(state, DrawOctagon, R2_COPYPEN); }
void BM_PolygonXorRop2(benchmark::State& state) { Solid(state, DrawOctagon, R2_XORPEN); }
void BM_PolygonHatched(benchmark::State& state) { Hatched(state, DrawOctagon); }
void BM_PolygonMemset(benchmark::State& state) { Memset(state, DrawOctagon); }

BENCHMARK(BM_RectangleSolid);
BENCHMARK(BM_RectangleXorRop2);
BENCHMARK(BM_RectangleHatched);
BENCHMARK(BM_RectangleMemset);
BENCHMARK(BM_PolygonSolid);
BENCHMARK(BM_PolygonXorRop2);
BENCHMARK(BM_PolygonHatched);
BENCHMARK(BM_PolygonMemset);

}  // namespace

BENCHMARK_MAIN();
