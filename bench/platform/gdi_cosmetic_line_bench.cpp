// Cosmetic pen rates on a 2048 x 2048 DIB section: a Polyline of 100,000
// random segments of at most 4, 16, 64 and 512 pixels (segments per second
// and pixels per second), solid, dashed and under R2_XORPEN, and one
// 2,047-pixel line; geometric pens one pixel wide on the same paths; each
// beside a naive per-pixel loop (a DDA with a division per pixel into a
// plain buffer) over the same segments.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench_surface.h"

namespace {

constexpr int kSize = 2048;
constexpr int kSegments = 100000;

// A random walk: each step moves by at most `length` pixels along either
// axis, turned back at the surface's edges.
std::vector<POINT> RandomWalk(int length) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(0, kSize - 1);
  std::uniform_int_distribution<int> step(-length, length);
  std::vector<POINT> points(kSegments + 1);
  points[0] = {coordinate(random), coordinate(random)};
  for (size_t i = 1; i < points.size(); ++i) {
    int dx = step(random), dy = step(random);
    LONG x = points[i - 1].x + dx, y = points[i - 1].y + dy;
    if (x < 0 || x >= kSize) x = points[i - 1].x - dx;
    if (y < 0 || y >= kSize) y = points[i - 1].y - dy;
    points[i] = {x, y};
  }
  return points;
}

// Pixels a cosmetic line paints along the path (each segment leaves out its
// last pixel).
int64_t PathPixels(const std::vector<POINT>& path) {
  int64_t n = 0;
  for (size_t i = 0; i + 1 < path.size(); ++i)
    n += std::max(abs(path[i + 1].x - path[i].x), abs(path[i + 1].y - path[i].y));
  return n;
}

void Report(benchmark::State& state, const std::vector<POINT>& path) {
  int64_t segments = static_cast<int64_t>(path.size()) - 1;
  state.SetItemsProcessed(state.iterations() * segments);
  state.counters["s/segment"] = benchmark::Counter(
      static_cast<double>(segments), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(PathPixels(path)), benchmark::Counter::kIsIterationInvariantRate);
}

// Draws the path with `pen`, which it deletes.
void DrawWith(benchmark::State& state, const std::vector<POINT>& path, HPEN pen, int rop2) {
  BenchSurface s(kSize);
  HGDIOBJ old = SelectObject(s.dc(), pen);
  SetROP2(s.dc(), rop2);
  for (auto _ : state) {
    Polyline(s.dc(), path.data(), static_cast<int>(path.size()));
    benchmark::ClobberMemory();
  }
  SelectObject(s.dc(), old);
  DeleteObject(pen);
  Report(state, path);
}

void Draw(benchmark::State& state, const std::vector<POINT>& path, int style, int rop2) {
  DrawWith(state, path, CreatePen(style, 0, RGB(200, 0, 0)), rop2);
}

// A geometric pen one pixel wide, round-ended, on the same path.
void DrawThin(benchmark::State& state, const std::vector<POINT>& path, DWORD style, int rop2) {
  LOGBRUSH brush = {BS_SOLID, RGB(200, 0, 0), 0};
  static const DWORD kUserStyle[] = {5, 2, 1, 2};
  const bool user = style == PS_USERSTYLE;
  DrawWith(state, path,
           ExtCreatePen(PS_GEOMETRIC | style | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 1, &brush, user ? 4 : 0,
                        user ? kUserStyle : nullptr),
           rop2);
}

void BM_CosmeticSegments(benchmark::State& state) {
  Draw(state, RandomWalk(static_cast<int>(state.range(0))), PS_SOLID, R2_COPYPEN);
}

void BM_CosmeticSegmentsDashed(benchmark::State& state) {
  Draw(state, RandomWalk(static_cast<int>(state.range(0))), PS_DASH, R2_COPYPEN);
}

void BM_CosmeticSegmentsXor(benchmark::State& state) {
  Draw(state, RandomWalk(static_cast<int>(state.range(0))), PS_SOLID, R2_XORPEN);
}

void BM_ThinSegments(benchmark::State& state) {
  DrawThin(state, RandomWalk(static_cast<int>(state.range(0))), PS_SOLID, R2_COPYPEN);
}

void BM_ThinSegmentsDashed(benchmark::State& state) {
  DrawThin(state, RandomWalk(static_cast<int>(state.range(0))), PS_DASH, R2_COPYPEN);
}

void BM_ThinSegmentsUserStyle(benchmark::State& state) {
  DrawThin(state, RandomWalk(static_cast<int>(state.range(0))), PS_USERSTYLE, R2_COPYPEN);
}

void BM_ThinSegmentsXor(benchmark::State& state) {
  DrawThin(state, RandomWalk(static_cast<int>(state.range(0))), PS_SOLID, R2_XORPEN);
}

// The reference: the same segments stepped pixel by pixel, a division per
// pixel, into a plain array; no clipping, styles or raster operations.
void NaiveLoop(benchmark::State& state, const std::vector<POINT>& path) {
  std::vector<uint32_t> buffer(static_cast<size_t>(kSize) * kSize);
  for (auto _ : state) {
    for (size_t i = 0; i + 1 < path.size(); ++i) {
      int dx = path[i + 1].x - path[i].x, dy = path[i + 1].y - path[i].y;
      int steps = std::max(abs(dx), abs(dy));
      for (int k = 0; k < steps; ++k) {
        int x = path[i].x + dx * k / steps, y = path[i].y + dy * k / steps;
        buffer[static_cast<size_t>(y) * kSize + x] = 0x00C80000;
      }
    }
    benchmark::ClobberMemory();
  }
  Report(state, path);
}

void BM_NaiveSegments(benchmark::State& state) { NaiveLoop(state, RandomWalk(static_cast<int>(state.range(0)))); }

// One line across the surface, 2,047 pixels along its major axis.
const std::vector<POINT> kLongLine = {{0, 300}, {kSize - 1, 1700}};

void BM_CosmeticLongLine(benchmark::State& state) { Draw(state, kLongLine, PS_SOLID, R2_COPYPEN); }

void BM_NaiveLongLine(benchmark::State& state) { NaiveLoop(state, kLongLine); }

BENCHMARK(BM_CosmeticSegments)->Arg(4)->Arg(16)->Arg(64)->Arg(512);
BENCHMARK(BM_CosmeticSegmentsDashed)->Arg(4)->Arg(16)->Arg(64)->Arg(512);
BENCHMARK(BM_CosmeticSegmentsXor)->Arg(4)->Arg(16)->Arg(64)->Arg(512);
BENCHMARK(BM_ThinSegments)->Arg(4)->Arg(16)->Arg(64)->Arg(512);
BENCHMARK(BM_ThinSegmentsDashed)->Arg(4)->Arg(16)->Arg(64)->Arg(512);
BENCHMARK(BM_ThinSegmentsUserStyle)->Arg(4)->Arg(16)->Arg(64)->Arg(512);
BENCHMARK(BM_ThinSegmentsXor)->Arg(4)->Arg(16)->Arg(64)->Arg(512);
BENCHMARK(BM_NaiveSegments)->Arg(4)->Arg(16)->Arg(64)->Arg(512);
BENCHMARK(BM_CosmeticLongLine);
BENCHMARK(BM_NaiveLongLine);

}  // namespace
