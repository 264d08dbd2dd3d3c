// Playing speed: 100,000 polylines of 2 to 50 points, a pen of one of
// eight widths (1 to 24 pixels) every ten, played on an A1 page at 300 dpi
// (7016 x 9933 pixels), beside the same GDI calls made directly on the same
// page: the reference is the rasterizer's share, and what the player takes
// beyond it is its own (the walk, the dispatch, the pen changes).
//
// With the inside clip on and an L-shaped region (the page without its
// upper right quarter), the same polylines and 10,000 rectangles are played
// beside the same work done by hand: the same bounding-box tests, the same
// QM_ClipLine calls and polygon intersections, and the GDI calls of their
// pieces; and beside the clipping alone (the library calls without
// drawing), so that the cost over direct playing can be set against it.
//
// In autodither the same polylines, recorded on a page, are played through
// the offscreen tiles onto the page (the index of the page built anew each
// time, as Close builds it), beside direct playing of the same list.
//
// The page stays open for the whole run (its pixels pile up; nothing is
// printed), and each list is recorded once and played again and again:
// playing vector instructions leaves them as they were.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "job/device_functions.h"
#include "job/job_release.h"
#include "job/plot_context.h"
#include "open_page.h"
#include "pen_record.h"
#include "play/page_index.h"
#include "play/play_instructions.h"
#include "play/tile_player.h"
#include "record/recorders.h"
#include "vepdriver.h"

namespace {

constexpr int kPolylines = 100000;
constexpr int kPolylinesAPen = 10;
constexpr int kRectangles = 10000;
constexpr int kWidths[8] = {1, 2, 3, 5, 8, 12, 16, 24};

struct Plot {
  std::vector<std::vector<POINT>> lines;
  std::vector<PenRecord> pens;  // one for each kPolylinesAPen lines
  std::vector<std::vector<POINT>> rectangles;
  int width = 0, height = 0;
};

const Plot& ThePlot(int width, int height) {
  static Plot plot = [&] {
    Plot p;
    p.width = width;
    p.height = height;
    std::mt19937 random(2024);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < kPolylines; ++i) {
      std::vector<POINT> line;
      POINT at = {pick(0, width), pick(0, height)};
      for (int n = pick(2, 50); n > 0; --n) {
        line.push_back(at);
        at = {std::clamp<LONG>(at.x + pick(-120, 120), 0, width), std::clamp<LONG>(at.y + pick(-120, 120), 0, height)};
      }
      p.lines.push_back(line);
    }
    for (int i = 0; i < kPolylines / kPolylinesAPen; ++i) {
      PenRecord pen = {};
      pen.elpWidth = kWidths[i % 8];
      pen.elpColor = RGB(pick(0, 255), pick(0, 255), pick(0, 255));
      pen.elpPenStyle = PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND;
      if (pen.elpWidth == 1) {
        pen.elpPenStyle = PS_SOLID | kPenHostStyleFlag;
        pen.elpPenData = 0x40000;
      }
      p.pens.push_back(pen);
    }
    for (int i = 0; i < kRectangles; ++i) {
      const int left = pick(0, width - 300), top = pick(0, height - 300), w = pick(20, 300), h = pick(20, 300);
      p.rectangles.push_back({{left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}});
    }
    return p;
  }();
  return plot;
}

// The pen the player makes of the records above, made by hand.
HPEN PenOf(const PenRecord& pen) {
  if (pen.elpWidth == 1) return CreatePen(PS_SOLID, 1, pen.elpColor);
  const LOGBRUSH solid = {BS_SOLID, pen.elpColor, 0};
  return ExtCreatePen(pen.elpPenStyle, pen.elpWidth, &solid, 0, nullptr);
}

OpenPage& ThePage() {
  static OpenPage page(DMPAPER_A1, u"/tmp/vep_player_bench.png");
  return page;
}

// The L: the page without its upper right quarter.
std::vector<POINT> Quarter(int width, int height) {
  return {{width / 2, -10}, {width + 10, -10}, {width + 10, height / 2}, {width / 2, height / 2}};
}

// A recorded list, played on the page.
class RecordedList {
 public:
  // onAPage: the list starts with an S_StartPage (which the tiles need, and
  // direct playing would act on).
  RecordedList(bool insideClip, bool rectangles, bool onAPage = false) {
    OpenPage& page = ThePage();
    plot::Open(&m_device);
    m_device.context->hdc = page.dc();
    m_device.context->useInsideClip = insideClip;
    if (onAPage) plot::StartPage(&m_device);
    const Plot& p = ThePlot(page.width(), page.height());
    if (insideClip) {
      std::vector<POINT> whole = {{-10, -10}, {p.width + 10, -10}, {p.width + 10, p.height + 10}, {-10, p.height + 10}};
      std::vector<POINT> quarter = Quarter(p.width, p.height);
      QM_ClipRgn second = {2, nullptr, 4, quarter.data()};
      QM_ClipRgn first = {1, &second, 4, whole.data()};
      plot::SetClipRgn(&m_device, &first);
    }
    if (rectangles) {
      plot::SetPen(&m_device, &p.pens[1]);
      for (const auto& r : p.rectangles) plot::Polygon(&m_device, r.data(), 4);
      m_instructions = kRectangles + 1;
      return;
    }
    for (int i = 0; i < kPolylines; ++i) {
      if (i % kPolylinesAPen == 0) plot::SetPen(&m_device, &p.pens[i / kPolylinesAPen]);
      plot::Polyline(&m_device, p.lines[i].data(), static_cast<int>(p.lines[i].size()));
    }
    m_instructions = kPolylines + kPolylines / kPolylinesAPen;
  }
  ~RecordedList() { ReleasePlotJob(&m_device); }
  void Play() { PlayInstructions(&m_device, ThePage().dc()); }
  void PlayOn(HDC dc) { PlayInstructions(&m_device, dc); }
  int instructions() const { return m_instructions; }
  PlotDevice* device() { return &m_device; }

 private:
  PlotDevice m_device{};
  int m_instructions = 0;
};

void Report(benchmark::State& state, int instructions) {
  state.counters["instructions/s"] =
      benchmark::Counter(static_cast<double>(instructions) * state.iterations(), benchmark::Counter::kIsRate);
}

// ---- Direct playing --------------------------------------------------------

void BM_PlayPolylines(benchmark::State& state) {
  RecordedList list(/*insideClip=*/false, /*rectangles=*/false);
  for (auto _ : state) list.Play();
  Report(state, list.instructions());
}
BENCHMARK(BM_PlayPolylines)->Unit(benchmark::kMillisecond)->Iterations(2);

// The reference: the same GDI calls made directly.
void BM_SameGdiCallsByHand(benchmark::State& state) {
  HDC dc = ThePage().dc();
  const Plot& p = ThePlot(ThePage().width(), ThePage().height());
  for (auto _ : state) {
    HGDIOBJ entry = SelectObject(dc, CreatePen(PS_SOLID, 0, 0));
    for (int i = 0; i < kPolylines; ++i) {
      if (i % kPolylinesAPen == 0) DeleteObject(SelectObject(dc, PenOf(p.pens[i / kPolylinesAPen])));
      Polyline(dc, p.lines[i].data(), static_cast<int>(p.lines[i].size()));
    }
    DeleteObject(SelectObject(dc, entry));
  }
  Report(state, kPolylines + kPolylines / kPolylinesAPen);
}
BENCHMARK(BM_SameGdiCallsByHand)->Unit(benchmark::kMillisecond)->Iterations(2);

// The player's own share measured apart from the rasterizer: the same list
// played on a handle that names no DC, where every GDI call that takes it
// answers at once (the pens are still made and deleted), beside the same
// calls by hand there. What the player takes beyond the calls by hand is
// the walk and the dispatch; with the pen changes, all that is not GDI.
HDC NoDc() {
  static HDC gone = [] {
    HDC dc = CreateCompatibleDC(nullptr);
    DeleteDC(dc);
    return dc;
  }();
  return gone;
}

void BM_PlayPolylinesOnNoDc(benchmark::State& state) {
  RecordedList list(false, false);
  for (auto _ : state) list.PlayOn(NoDc());
  Report(state, list.instructions());
}
BENCHMARK(BM_PlayPolylinesOnNoDc)->Unit(benchmark::kMillisecond);

void BM_SameGdiCallsByHandOnNoDc(benchmark::State& state) {
  HDC dc = NoDc();
  const Plot& p = ThePlot(ThePage().width(), ThePage().height());
  for (auto _ : state) {
    HPEN first = CreatePen(PS_SOLID, 0, 0);
    if (!SelectObject(dc, first)) DeleteObject(first);
    for (int i = 0; i < kPolylines; ++i) {
      if (i % kPolylinesAPen == 0) {
        HPEN pen = PenOf(p.pens[i / kPolylinesAPen]);
        if (!SelectObject(dc, pen)) DeleteObject(pen);
      }
      Polyline(dc, p.lines[i].data(), static_cast<int>(p.lines[i].size()));
    }
  }
  Report(state, kPolylines + kPolylines / kPolylinesAPen);
}
BENCHMARK(BM_SameGdiCallsByHandOnNoDc)->Unit(benchmark::kMillisecond);

// ---- Autodither -------------------------------------------------------------

// The list's page indexed and played through the tiles onto the open page;
// the counters say how many tiles a page takes and how many instructions a
// tile plays on average (the page's state first, then what reaches it).
void BM_PlayPolylinesAutodither(benchmark::State& state) {
  RecordedList list(/*insideClip=*/false, /*rectangles=*/false, /*onAPage=*/true);
  TilePlayer tiles(list.device(), ThePage().dc());
  for (auto _ : state) {
    const PageIndex index = IndexPages(list.device(), ThePage().dc());
    if (index.pages.empty()) break;
    tiles.PlayPage(index.pages.front());
  }
  Report(state, list.instructions());
  state.counters["tiles/page"] = static_cast<double>(tiles.tilesPlayed());
  state.counters["instructions/tile"] =
      tiles.tilesPlayed() ? static_cast<double>(tiles.instructionsPlayed()) / tiles.tilesPlayed() : 0;
}
BENCHMARK(BM_PlayPolylinesAutodither)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- The inside clip -------------------------------------------------------

// The inside-clip state the player builds for the L, built the same way.
struct LClip {
  QM_ClipRgn* data = nullptr;
  CWrenRgn* region = nullptr;
  CRect inner;
  LClip() {
    const Plot& p = ThePlot(ThePage().width(), ThePage().height());
    data = VEPDriver::QM_CreateRectRgnData(POINT{-1, -1}, POINT{p.width + 1, p.height + 1});
    std::vector<POINT> whole = {{-10, -10}, {p.width + 10, -10}, {p.width + 10, p.height + 10}, {-10, p.height + 10}};
    std::vector<POINT> quarter = Quarter(p.width, p.height);
    QM_ClipRgn second = {2, nullptr, 4, quarter.data()};
    QM_ClipRgn first = {0, &second, 4, whole.data()};
    data->next = VEPDriver::QM_CloneRgnData(&first);
    CRect box;
    VEPDriver::QM_StandardClipRgn(data, &box);
    region = new CWrenRgn(data);
    VEPDriver::QM_GetRgnMinRect(data, &inner);
  }
  ~LClip() {
    delete region;
    VEPDriver::QM_DeleteRgn(data);
  }
  bool Inside(const RECT& r) const {
    return inner.left <= r.left && r.right <= inner.right && inner.top <= r.top && r.bottom <= inner.bottom;
  }
};

void ClipPolylineByHand(const LClip& clip, HDC dc, const std::vector<POINT>& line, bool draw) {
  CRect bounds;
  VEPDriver::QM_GetPointsRect(line.data(), static_cast<int>(line.size()), &bounds);
  if (clip.Inside(bounds)) {
    if (draw) Polyline(dc, line.data(), static_cast<int>(line.size()));
    return;
  }
  QM_PointerArray pieces(0, nullptr, QM_Free);
  QM_ClipLine(clip.data, line.data(), static_cast<int>(line.size()), &pieces);
  if (draw)
    for (int k = 0; k < pieces.GetCount(); ++k) {
      const int* piece = static_cast<const int*>(pieces.GetData(k));
      Polyline(dc, reinterpret_cast<const POINT*>(piece + 1), piece[0]);
    }
  pieces.Clear();
}

void ClipPolygonByHand(const LClip& clip, HDC dc, const std::vector<POINT>& polygon, bool draw) {
  CRect bounds;
  VEPDriver::QM_GetPointsRect(polygon.data(), 4, &bounds);
  if (clip.Inside(bounds)) {
    if (draw) Polygon(dc, polygon.data(), 4);
    return;
  }
  CWrenRgn figure;
  figure.CreatePolygonRgn(polygon.data(), 4, ALTERNATE);
  figure.CombineRgn(&figure, clip.region, RGN_AND);
  for (const QM_ClipRgn* e = figure.GetClipRgnRef(); e; e = e->next)
    if (draw && e->count >= 3) Polygon(dc, e->points, e->count);
}

void BM_PlayPolylinesInsideClip(benchmark::State& state) {
  RecordedList list(/*insideClip=*/true, /*rectangles=*/false);
  for (auto _ : state) list.Play();
  Report(state, list.instructions());
}
BENCHMARK(BM_PlayPolylinesInsideClip)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same tests, cuts and GDI calls made by hand (arg 1), or the tests and
// cuts alone (arg 0).
void BM_PolylinesInsideClipByHand(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  HDC dc = ThePage().dc();
  const Plot& p = ThePlot(ThePage().width(), ThePage().height());
  LClip clip;
  for (auto _ : state) {
    HGDIOBJ entry = draw ? SelectObject(dc, CreatePen(PS_SOLID, 0, 0)) : nullptr;
    for (int i = 0; i < kPolylines; ++i) {
      if (draw && i % kPolylinesAPen == 0) DeleteObject(SelectObject(dc, PenOf(p.pens[i / kPolylinesAPen])));
      ClipPolylineByHand(clip, dc, p.lines[i], draw);
    }
    if (draw) DeleteObject(SelectObject(dc, entry));
  }
  Report(state, kPolylines + kPolylines / kPolylinesAPen);
}
BENCHMARK(BM_PolylinesInsideClipByHand)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PolylinesInsideClipByHand)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_PlayRectangles(benchmark::State& state) {
  RecordedList list(/*insideClip=*/state.range(0) != 0, /*rectangles=*/true);
  for (auto _ : state) list.Play();
  Report(state, list.instructions());
}
BENCHMARK(BM_PlayRectangles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RectanglesInsideClipByHand(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  HDC dc = ThePage().dc();
  const Plot& p = ThePlot(ThePage().width(), ThePage().height());
  LClip clip;
  for (auto _ : state) {
    HGDIOBJ entry = draw ? SelectObject(dc, PenOf(p.pens[1])) : nullptr;
    for (const auto& r : p.rectangles) ClipPolygonByHand(clip, dc, r, draw);
    if (draw) DeleteObject(SelectObject(dc, entry));
  }
  Report(state, kRectangles + 1);
}
BENCHMARK(BM_RectanglesInsideClipByHand)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RectanglesInsideClipByHand)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
