// Playing a metafile shaped like a CAD drawing: about 200,000 records and
// 10 MB, mostly polylines and polygons of a few to a few dozen points, with
// rectangles, lines, pens and brushes made, selected and deleted, mode
// records, and clip rectangles inside a few SaveDC/RestoreDC pairs. The
// drawing is made once by calls on a metafile DC, then played with
// PlayEnhMetaFile onto an A3 page at 300 dpi (a 3508 x 4961 DIB section of
// 32 bits), beside the same calls made directly on the same page in the
// same run.
//
// The player's own share is the part of a playing not spent in the GDI
// calls its records make: walking the records, checking and copying their
// fields, the dispatch and the object table. It is measured as the
// difference between playing and the direct calls with the drawing made
// cheap, on a 16 x 16 surface under the page's mapping (the calls still
// transform, clip and make their objects, but write almost no pixels, so
// the difference is not lost in the noise of the rasterizer), and given as
// a share of playing on the whole page (and of playing with the drawing
// made cheap: the most it can be for any drawing of these records). The plain difference
// between playing and direct calls on the page is printed beside it, though
// it is within the page's noise; the walk alone (EnumEnhMetaFile without a
// DC) is reported for scale. The summary after the table takes the fastest
// iteration of each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "bench_surface.h"

namespace {

// A3 at 300 dpi; the frame in 0.01 mm. The drawing's logical unit is
// 0.02 mm, so that every coordinate fits the records' 16-bit forms.
constexpr int kPageWidth = 3508, kPageHeight = 4961;
constexpr RECT kFrame = {0, 0, 29700, 42000};
constexpr int kUnitsWide = 14850, kUnitsTall = 21000;
constexpr int kTargetRecords = 200000;

enum class Kind { Polyline, Polygon, Rectangle, Line, Pen, Brush, Rop2, FillMode, BkMode, ClipStart, ClipEnd };

struct Op {
  Kind kind;
  int first = 0, count = 0;  // points of a polyline or polygon
  int a = 0, b = 0, c = 0, d = 0;
  COLORREF color = 0;
};

struct Drawing {
  std::vector<POINT> points;
  std::vector<Op> ops;
  int records = 0;  // what the ops record, without the header, mapping and EOF
};

const Drawing& TheDrawing() {
  static const Drawing drawing = [] {
    Drawing d;
    std::mt19937 random(1987);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto path = [&](int n) {
      Op op;
      op.first = static_cast<int>(d.points.size());
      op.count = n;
      POINT at = {pick(500, kUnitsWide - 500), pick(500, kUnitsTall - 500)};
      for (int i = 0; i < n; ++i) {
        d.points.push_back(at);
        at = {std::clamp<LONG>(at.x + pick(-250, 250), 0, kUnitsWide),
              std::clamp<LONG>(at.y + pick(-250, 250), 0, kUnitsTall)};
      }
      return op;
    };
    bool clipped = false;
    while (d.records < kTargetRecords) {
      const int roll = pick(0, 999);
      Op op;
      if (roll < 500) {
        op = path(pick(2, 40));
        op.kind = Kind::Polyline;
        d.records += 1;
      } else if (roll < 620) {
        op = path(pick(3, 24));
        op.kind = Kind::Polygon;
        d.records += 1;
      } else if (roll < 680) {
        op.kind = Kind::Rectangle;
        op.a = pick(0, kUnitsWide - 600), op.b = pick(0, kUnitsTall - 600);
        op.c = op.a + pick(20, 600), op.d = op.b + pick(20, 600);
        d.records += 1;
      } else if (roll < 740) {
        op.kind = Kind::Line;
        op.a = pick(0, kUnitsWide), op.b = pick(0, kUnitsTall);
        op.c = std::clamp(op.a + pick(-2000, 2000), 0, kUnitsWide),
        op.d = std::clamp(op.b + pick(-2000, 2000), 0, kUnitsTall);
        d.records += 2;  // EMR_MOVETOEX, EMR_LINETO
      } else if (roll < 860) {
        op.kind = Kind::Pen;
        op.a = pick(0, 9) < 6 ? 0 : pick(9, 35);  // cosmetic, or 0.18 to 0.7 mm
        op.b = pick(0, 9) < 8 ? PS_SOLID : PS_DASH;
        if (op.a > 0) op.b = PS_SOLID;
        op.color = RGB(pick(0, 255), pick(0, 255), pick(0, 255));
        d.records += 4;  // the old pen deselected and deleted, the new one made and selected
      } else if (roll < 920) {
        op.kind = Kind::Brush;
        op.a = pick(0, 4) == 0 ? pick(HS_HORIZONTAL, HS_DIAGCROSS) : -1;
        op.color = RGB(pick(0, 255), pick(0, 255), pick(0, 255));
        d.records += 4;
      } else if (roll < 950) {
        op.kind = Kind::Rop2;
        op.a = pick(0, 3) == 0 ? R2_MASKPEN : R2_COPYPEN;
        d.records += 1;
      } else if (roll < 970) {
        op.kind = Kind::FillMode;
        op.a = pick(0, 1) ? WINDING : ALTERNATE;
        d.records += 1;
      } else if (roll < 996) {
        op.kind = Kind::BkMode;
        op.a = pick(0, 1) ? OPAQUE : TRANSPARENT;
        d.records += 1;
      } else if (!clipped) {
        op.kind = Kind::ClipStart;
        op.a = pick(0, kUnitsWide / 2), op.b = pick(0, kUnitsTall / 2);
        op.c = op.a + pick(kUnitsWide / 4, kUnitsWide / 2), op.d = op.b + pick(kUnitsTall / 4, kUnitsTall / 2);
        clipped = true;
        d.records += 3;  // SaveDC, IntersectClipRect, ExcludeClipRect
      } else {
        op.kind = Kind::ClipEnd;
        clipped = false;
        d.records += 1;
      }
      d.ops.push_back(op);
    }
    if (clipped) {
      d.ops.push_back({Kind::ClipEnd});
      d.records += 1;
    }
    return d;
  }();
  return drawing;
}

// Makes the drawing's calls on `dc`, its logical units mapped onto a
// viewport of `width` x `height`. The pens and brushes made are deleted as
// they are replaced, and the last of them at the end.
void Draw(HDC dc, int width, int height) {
  const Drawing& d = TheDrawing();
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, kUnitsWide, kUnitsTall, nullptr);
  SetViewportExtEx(dc, width, height, nullptr);
  HGDIOBJ firstPen = GetCurrentObject(dc, OBJ_PEN), firstBrush = GetCurrentObject(dc, OBJ_BRUSH);
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  for (const Op& op : d.ops) {
    switch (op.kind) {
      case Kind::Polyline:
        Polyline(dc, &d.points[op.first], op.count);
        break;
      case Kind::Polygon:
        Polygon(dc, &d.points[op.first], op.count);
        break;
      case Kind::Rectangle:
        Rectangle(dc, op.a, op.b, op.c, op.d);
        break;
      case Kind::Line:
        MoveToEx(dc, op.a, op.b, nullptr);
        LineTo(dc, op.c, op.d);
        break;
      case Kind::Pen:
        SelectObject(dc, firstPen);
        if (pen) DeleteObject(pen);
        pen = CreatePen(op.b, op.a, op.color);
        SelectObject(dc, pen);
        break;
      case Kind::Brush:
        SelectObject(dc, firstBrush);
        if (brush) DeleteObject(brush);
        brush = op.a < 0 ? CreateSolidBrush(op.color) : CreateHatchBrush(op.a, op.color);
        SelectObject(dc, brush);
        break;
      case Kind::Rop2:
        SetROP2(dc, op.a);
        break;
      case Kind::FillMode:
        SetPolyFillMode(dc, op.a);
        break;
      case Kind::BkMode:
        SetBkMode(dc, op.a);
        break;
      case Kind::ClipStart:
        SaveDC(dc);
        IntersectClipRect(dc, op.a, op.b, op.c, op.d);
        ExcludeClipRect(dc, op.a + 100, op.b + 100, op.a + 1500, op.b + 900);
        break;
      case Kind::ClipEnd:
        RestoreDC(dc, -1);
        break;
    }
  }
  SelectObject(dc, firstPen);
  SelectObject(dc, firstBrush);
  if (pen) DeleteObject(pen);
  if (brush) DeleteObject(brush);
}

struct Metafile {
  HENHMETAFILE handle = nullptr;
  UINT bytes = 0;
  DWORD records = 0;
};

const Metafile& TheMetafile() {
  static const Metafile metafile = [] {
    Metafile m;
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
    // The viewport: the frame in the reference device's pixels.
    const int width =
        static_cast<int>(int64_t{kFrame.right} * GetDeviceCaps(dc, HORZRES) / (GetDeviceCaps(dc, HORZSIZE) * 100));
    const int height =
        static_cast<int>(int64_t{kFrame.bottom} * GetDeviceCaps(dc, VERTRES) / (GetDeviceCaps(dc, VERTSIZE) * 100));
    Draw(dc, width, height);
    m.handle = CloseEnhMetaFile(dc);
    m.bytes = GetEnhMetaFileBits(m.handle, 0, nullptr);
    ENHMETAHEADER header = {};
    GetEnhMetaFileHeader(m.handle, sizeof header, &header);
    m.records = header.nRecords;
    return m;
  }();
  return metafile;
}

BenchSurface& ThePage() {
  static BenchSurface page(kPageWidth, kPageHeight);
  return page;
}

BenchSurface& TheTinySurface() {
  static BenchSurface tiny(16);
  return tiny;
}

// The fastest iteration of each benchmark that ran, in seconds, for the
// summary: on a busy machine the fastest run is the one least disturbed,
// and the differences the summary takes are small beside the noise.
struct Timings {
  double playPage = 0, directPage = 0, playCheap = 0, directCheap = 0, walk = 0;
} g_seconds;

using Clock = std::chrono::steady_clock;

// Runs `body` for each iteration, each timed apart from the benchmark's
// own clock so that the summary can set the benchmarks against each other.
template <typename Body>
void Timed(benchmark::State& state, double& seconds, Body&& body) {
  const Metafile& m = TheMetafile();
  double fastest = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    body();
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    if (fastest == 0 || took < fastest) fastest = took;
    benchmark::ClobberMemory();
  }
  seconds = fastest;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * m.bytes);
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(m.records), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["bytes"] = m.bytes;
  state.counters["records"] = m.records;
}

constexpr RECT kPageRect = {0, 0, kPageWidth, kPageHeight};

void Play(benchmark::State& state, HDC dc, double& seconds) {
  const Metafile& m = TheMetafile();
  if (!PlayEnhMetaFile(dc, m.handle, &kPageRect)) {
    state.SkipWithError("a record of the drawing was passed over");
    return;
  }
  Timed(state, seconds, [&] { PlayEnhMetaFile(dc, m.handle, &kPageRect); });
}

// Under a SaveDC, as the playing runs inside one.
void Direct(benchmark::State& state, HDC dc, double& seconds) {
  Timed(state, seconds, [&] {
    const int level = SaveDC(dc);
    Draw(dc, kPageWidth, kPageHeight);
    RestoreDC(dc, level);
  });
}

void BM_PlayOnA3Page(benchmark::State& state) { Play(state, ThePage().dc(), g_seconds.playPage); }
void BM_DirectCallsOnA3Page(benchmark::State& state) { Direct(state, ThePage().dc(), g_seconds.directPage); }
// The player's own time: playing and the direct calls with the drawing
// made cheap, taken in turns within each iteration (the order swapped every
// time) so that a change in the machine's load falls on both alike.
void BM_PlayerOwnTimeDrawingMadeCheap(benchmark::State& state) {
  const Metafile& m = TheMetafile();
  HDC dc = TheTinySurface().dc();
  if (!PlayEnhMetaFile(dc, m.handle, &kPageRect)) {
    state.SkipWithError("a record of the drawing was passed over");
    return;
  }
  auto time = [](auto&& body) {
    const Clock::time_point start = Clock::now();
    body();
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  auto play = [&] { PlayEnhMetaFile(dc, m.handle, &kPageRect); };
  auto direct = [&] {
    const int level = SaveDC(dc);
    Draw(dc, kPageWidth, kPageHeight);
    RestoreDC(dc, level);
  };
  double fastestPlay = 0, fastestDirect = 0;
  bool playFirst = true;
  for (auto _ : state) {
    double played, drawn;
    if (playFirst) {
      played = time(play);
      drawn = time(direct);
    } else {
      drawn = time(direct);
      played = time(play);
    }
    playFirst = !playFirst;
    if (fastestPlay == 0 || played < fastestPlay) fastestPlay = played;
    if (fastestDirect == 0 || drawn < fastestDirect) fastestDirect = drawn;
  }
  g_seconds.playCheap = fastestPlay;
  g_seconds.directCheap = fastestDirect;
  state.counters["play records/s"] = m.records / fastestPlay;
  state.counters["direct records/s"] = m.records / fastestDirect;
  state.counters["own ns/record"] = 1e9 * (fastestPlay - fastestDirect) / m.records;
}

int CALLBACK NextRecord(HDC, HANDLETABLE*, const ENHMETARECORD*, int, LPARAM) { return 1; }

// The walk alone: EnumEnhMetaFile without a DC copies the records and
// calls back for each; nothing is checked or played.
void BM_WalkOnly(benchmark::State& state) {
  Timed(state, g_seconds.walk, [] { EnumEnhMetaFile(nullptr, TheMetafile().handle, NextRecord, nullptr, nullptr); });
}

BENCHMARK(BM_PlayOnA3Page)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_DirectCallsOnA3Page)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_PlayerOwnTimeDrawingMadeCheap)->Unit(benchmark::kMillisecond)->Iterations(16);
BENCHMARK(BM_WalkOnly)->Unit(benchmark::kMillisecond);

void PrintSummary() {
  const Metafile& m = TheMetafile();
  const Timings& t = g_seconds;
  printf("\nthe fastest iteration of each:\nmetafile: %u bytes (%.1f MB), %lu records\n", m.bytes, m.bytes / 1e6,
         static_cast<unsigned long>(m.records));
  auto rate = [&](double seconds) { return seconds > 0 ? m.records / seconds : 0.0; };
  if (t.playPage > 0 && t.directPage > 0) {
    printf("A3 page at 300 dpi: playing %.0f records/s, direct calls %.0f records/s\n", rate(t.playPage),
           rate(t.directPage));
    printf("  playing minus direct calls on the page: %.1f %% of playing\n",
           100 * (t.playPage - t.directPage) / t.playPage);
  }
  if (t.playCheap > 0 && t.directCheap > 0) {
    const double own = t.playCheap - t.directCheap;
    printf(
        "drawing made cheap: playing %.0f records/s, direct calls %.0f records/s; the player's own time %.0f ns a "
        "record\n",
        rate(t.playCheap), rate(t.directCheap), 1e9 * own / m.records);
    printf("  the player's own share of playing with the drawing made cheap: %.1f %%\n", 100 * own / t.playCheap);
    if (t.playPage > 0)
      printf("  the player's own share of playing on the page: %.1f %% (goal: under 10 %%)\n", 100 * own / t.playPage);
  }
  if (t.walk > 0) printf("the walk alone: %.0f records/s\n", rate(t.walk));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
