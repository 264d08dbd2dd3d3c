// Wide pen rate: one Polyline of random segments with a geometric pen
// (round caps and joins) of widths 1, 3, 12 and 24 pixels, segments up to 4,
// 16, 64 and 512 pixels long, on a 2048 x 2048 DIB section. Each row reports
// the time per segment and the pen's covered pixels per second; beside it, in
// the same run, Rectangles of the same area filled solid and a memset of
// the same bytes.
//
// Covered pixels are counted per segment: the pixels on the surface that the
// segment alone, drawn with its two round ends (the caps or joins at its end
// points), paints, each counted once, summed over the segments. Pixels that
// several segments share count once for each; that is the work of painting
// the polyline, which the surface's count of pixels painted at least once
// would hide once the segments cover the surface many times over.
//
// Beside the pixels, each row reports the 64-byte cache lines it writes per
// second: for the pen, each row of each segment alone has its painted
// pixels, from the first to the last, rounded out to whole lines (a 3-pixel
// run is one line or two); for the Rectangles and the memset, every line of
// their rows. So the pen's lines per second read against the Rectangle's
// say how near the pen paints to the pace at which the memory takes lines,
// even where it covers fewer pixels per line.
#include <benchmark/benchmark.h>
#include <math.h>
#include <string.h>

#include <algorithm>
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

// The pixels and cache lines a drawing writes.
struct Area {
  int64_t pixels = 0;
  int64_t lines = 0;
};

constexpr int kPixelsPerLine = 64 / 4;

// The covered pixels of the polyline (see above) and the lines of their
// rows, cached per width and length: the fill and memset rows use the same
// area. Each segment is drawn alone on a cleared surface, and its box
// (grown by the width) is counted and cleared again.
Area CoveredArea(int width, int length) {
  static std::map<std::pair<int, int>, Area> known;
  auto found = known.find({width, length});
  if (found != known.end()) return found->second;
  BenchSurface s(kSize);
  memset(s.bits(), 0, s.bytes());
  std::vector<POINT> path = RandomWalk(SegmentCount(length), length);
  HPEN pen = WidePen(width);
  HGDIOBJ old = SelectObject(s.dc(), pen);
  Area area;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    Polyline(s.dc(), &path[i], 2);
    const LONG reach = width + 1;
    const LONG x0 = std::max<LONG>(0, std::min(path[i].x, path[i + 1].x) - reach);
    const LONG x1 = std::min<LONG>(kSize, std::max(path[i].x, path[i + 1].x) + reach + 1);
    const LONG y0 = std::max<LONG>(0, std::min(path[i].y, path[i + 1].y) - reach);
    const LONG y1 = std::min<LONG>(kSize, std::max(path[i].y, path[i + 1].y) + reach + 1);
    for (LONG y = y0; y < y1; ++y) {
      uint32_t* row = s.bits() + static_cast<size_t>(y) * kSize;
      LONG first = -1, last = -1;
      for (LONG x = x0; x < x1; ++x) {
        if (row[x] == 0) continue;
        ++area.pixels;
        if (first < 0) first = x;
        last = x;
        row[x] = 0;
      }
      // The surface's rows start on a line (its bits on a page).
      if (first >= 0) area.lines += last / kPixelsPerLine - first / kPixelsPerLine + 1;
    }
  }
  SelectObject(s.dc(), old);
  DeleteObject(pen);
  known[{width, length}] = area;
  return area;
}

void ReportArea(benchmark::State& state, Area area) {
  state.SetBytesProcessed(state.iterations() * area.pixels * 4);
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(area.pixels), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(area.lines), benchmark::Counter::kIsIterationInvariantRate);
}

// The area of whole rows of the surface.
Area RowsArea(int64_t rows) { return {rows * kSize, rows * (kSize / kPixelsPerLine)}; }

// The pen row on a surface `surfaceWidth` pixels wide and kSize tall.
void DrawWidePolyline(benchmark::State& state, int surfaceWidth) {
  const int width = static_cast<int>(state.range(0)), length = static_cast<int>(state.range(1));
  const int count = SegmentCount(length);
  const Area area = CoveredArea(width, length);
  BenchSurface s(surfaceWidth, kSize);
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
  ReportArea(state, area);
}

void BM_WidePolyline(benchmark::State& state) { DrawWidePolyline(state, kSize); }

// A diagnostic beside the pen rows: the same walk on a surface 8 pixels
// wider, whose rows are 8,224 bytes apart rather than 8,192. With a pitch
// of a multiple of 4 KB every row of a narrow column lands in the same set
// of a first-level cache whose set index repeats every 4 KB (64 sets of 64
// bytes), so at most its ways hold that column's lines at once; here the set
// moves on every second row. What the rows gain here over the official
// ones is what that conflict costs. (The walk stays within 2048 columns; the
// few pixels of the pens past column 2047 are not counted.)
void BM_WidePolylineOnPitch8224(benchmark::State& state) { DrawWidePolyline(state, kSize + 8); }

// The reference of a pen row: solid Rectangles of the pen's covered area,
// whole surfaces and then full rows of it, all in one iteration.
void BM_RectangleOfSameArea(benchmark::State& state) {
  const int64_t pixels = CoveredArea(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))).pixels;
  const int64_t surface = int64_t{kSize} * kSize;
  const int64_t wholes = pixels / surface;
  const LONG rows = static_cast<LONG>((pixels % surface) / kSize);
  BenchSurface s(kSize);
  HBRUSH brush = CreateSolidBrush(RGB(30, 90, 200));
  HGDIOBJ oldBrush = SelectObject(s.dc(), brush);
  HGDIOBJ oldPen = SelectObject(s.dc(), GetStockObject(NULL_PEN));
  for (auto _ : state) {
    // A null pen leaves out the right column and the bottom row.
    for (int64_t i = 0; i < wholes; ++i) Rectangle(s.dc(), 0, 0, kSize + 1, kSize + 1);
    if (rows > 0) Rectangle(s.dc(), 0, 0, kSize + 1, rows + 1);
    benchmark::ClobberMemory();
  }
  SelectObject(s.dc(), oldPen);
  SelectObject(s.dc(), oldBrush);
  DeleteObject(brush);
  ReportArea(state, RowsArea(wholes * kSize + rows));
}

// The memory reference: memset of the covered pixels' bytes, whole surfaces
// and then the rest.
void BM_MemsetOfSameArea(benchmark::State& state) {
  const int64_t pixels = CoveredArea(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))).pixels;
  const int64_t surface = int64_t{kSize} * kSize;
  const int64_t wholes = pixels / surface;
  const size_t rest = static_cast<size_t>(pixels % surface) * 4;
  BenchSurface s(kSize);
  int value = 0x5A;
  for (auto _ : state) {
    for (int64_t i = 0; i < wholes; ++i) memset(s.bits(), value, s.bytes());
    memset(s.bits(), value, rest);
    benchmark::ClobberMemory();
    value ^= 1;
  }
  ReportArea(state, {pixels, (pixels + kPixelsPerLine - 1) / kPixelsPerLine});
}

void PenRows(benchmark::internal::Benchmark* b) {
  b->ArgNames({"width", "length"});
  for (int width : {1, 3, 12, 24})
    for (int length : {4, 16, 64, 512}) b->Args({width, length});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WidePolyline)->Apply(PenRows);
BENCHMARK(BM_WidePolylineOnPitch8224)->Apply(PenRows);
BENCHMARK(BM_RectangleOfSameArea)->Apply(PenRows);
BENCHMARK(BM_MemsetOfSameArea)->Apply(PenRows);

}  // namespace
