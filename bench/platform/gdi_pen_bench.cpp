// Wide pen rate: one Polyline of random segments with a geometric pen
// (round caps and joins) of widths 1, 3, 12 and 24 pixels, segments up to 4,
// 16, 64 and 512 pixels long, on a 2048 x 2048 DIB section. Each row reports
// the time per segment and the pen's covered pixels per second; beside it, in
// the same run, a Rectangle of the same area filled solid and a memset of
// the same bytes.
#include <benchmark/benchmark.h>
#include <math.h>
#include <string.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

#include "bench_surface.h"

namespace {

constexpr int kSize = 2048;

// The 512-pixel rows draw fewer segments, so that a run stays short; the
// rate per segment is what compares.
int SegmentCount(int length) { return length >= 512 ? 10000 : 100000; }

// A walk of `count` segments, each in a random direction and up to `length`
// pixels long, kept on the surface by turning back at its edges.
std::vector<POINT> RandomWalk(int count, int length) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> angle(0, 2 * M_PI), reach(1, length);
  std::vector<POINT> points;
  points.reserve(static_cast<size_t>(count) + 1);
  double x = kSize / 2, y = kSize / 2;
  points.push_back({static_cast<LONG>(x), static_cast<LONG>(y)});
  for (int i = 0; i < count; ++i) {
    double a = angle(random), r = reach(random);
    double nx = x + r * cos(a), ny = y + r * sin(a);
    if (nx < 0 || nx >= kSize) nx = x - r * cos(a);
    if (ny < 0 || ny >= kSize) ny = y - r * sin(a);
    x = std::min<double>(std::max<double>(nx, 0), kSize - 1);
    y = std::min<double>(std::max<double>(ny, 0), kSize - 1);
    points.push_back({static_cast<LONG>(lround(x)), static_cast<LONG>(lround(y))});
  }
  return points;
}

HPEN WidePen(int width) {
  LOGBRUSH brush = {BS_SOLID, RGB(255, 255, 255), 0};
  return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, static_cast<DWORD>(width), &brush, 0,
                      nullptr);
}

// The pixels the polyline covers, counted on a cleared surface (cached per
// width and length: the fill and memset rows use the same area).
int64_t CoveredPixels(int width, int length) {
  static std::map<std::pair<int, int>, int64_t> known;
  auto found = known.find({width, length});
  if (found != known.end()) return found->second;
  BenchSurface s(kSize);
  memset(s.bits(), 0, s.bytes());
  std::vector<POINT> path = RandomWalk(SegmentCount(length), length);
  HPEN pen = WidePen(width);
  HGDIOBJ old = SelectObject(s.dc(), pen);
  Polyline(s.dc(), path.data(), static_cast<int>(path.size()));
  SelectObject(s.dc(), old);
  DeleteObject(pen);
  int64_t n = 0;
  for (size_t i = 0; i < s.bytes() / 4; ++i) n += s.bits()[i] != 0;
  known[{width, length}] = n;
  return n;
}

void ReportPixels(benchmark::State& state, int64_t pixels) {
  state.SetBytesProcessed(state.iterations() * pixels * 4);
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_WidePolyline(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), length = static_cast<int>(state.range(1));
  const int count = SegmentCount(length);
  const int64_t pixels = CoveredPixels(width, length);
  BenchSurface s(kSize);
  std::vector<POINT> path = RandomWalk(count, length);
  HPEN pen = WidePen(width);
  HGDIOBJ old = SelectObject(s.dc(), pen);
  for (auto _ : state) {
    Polyline(s.dc(), path.data(), static_cast<int>(path.size()));
    benchmark::ClobberMemory();
  }
  SelectObject(s.dc(), old);
  DeleteObject(pen);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns/segment"] =
      benchmark::Counter(count * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  ReportPixels(state, pixels);
}

// The reference of a pen row: a solid Rectangle of the pen's covered area
// (full rows of the surface), one call per iteration.
void BM_RectangleOfSameArea(benchmark::State& state) {
  const int64_t pixels = CoveredPixels(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const LONG rows = static_cast<LONG>(std::max<int64_t>(1, std::min<int64_t>(kSize, pixels / kSize)));
  BenchSurface s(kSize);
  HBRUSH brush = CreateSolidBrush(RGB(30, 90, 200));
  HGDIOBJ oldBrush = SelectObject(s.dc(), brush);
  HGDIOBJ oldPen = SelectObject(s.dc(), GetStockObject(NULL_PEN));
  for (auto _ : state) {
    // A null pen leaves out the right column and the bottom row.
    Rectangle(s.dc(), 0, 0, kSize + 1, rows + 1);
    benchmark::ClobberMemory();
  }
  SelectObject(s.dc(), oldPen);
  SelectObject(s.dc(), oldBrush);
  DeleteObject(brush);
  ReportPixels(state, static_cast<int64_t>(rows) * kSize);
}

// The memory reference: memset of the covered pixels' bytes.
void BM_MemsetOfSameArea(benchmark::State& state) {
  const int64_t pixels = CoveredPixels(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const size_t bytes = static_cast<size_t>(std::min<int64_t>(pixels, int64_t{kSize} * kSize)) * 4;
  BenchSurface s(kSize);
  int value = 0x5A;
  for (auto _ : state) {
    memset(s.bits(), value, bytes);
    benchmark::ClobberMemory();
    value ^= 1;
  }
  ReportPixels(state, static_cast<int64_t>(bytes / 4));
}

void PenRows(benchmark::internal::Benchmark* b) {
  b->ArgNames({"width", "length"});
  for (int width : {1, 3, 12, 24})
    for (int length : {4, 16, 64, 512}) b->Args({width, length});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WidePolyline)->Apply(PenRows);
BENCHMARK(BM_RectangleOfSameArea)->Apply(PenRows);
BENCHMARK(BM_MemsetOfSameArea)->Apply(PenRows);

}  // namespace
