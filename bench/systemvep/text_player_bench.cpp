// Playing text: a page of 10,000 text instructions (labels of 8 to 24
// characters in four fonts, a tenth of them turned by 90 degrees) among
// 2,000 polylines, played on an A4 page at 300 dpi, beside the same page
// without its text, and beside the same text calls made by hand (a font
// created, selected and deleted for each, as the player does). The
// difference between the first two is what the text costs a page; the
// third is the platform's share of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "job/device_functions.h"
#include "job/job_release.h"
#include "job/plot_context.h"
#include "open_page.h"
#include "pen_record.h"
#include "play/play_instructions.h"
#include "record/recorders.h"

namespace {

constexpr int kTexts = 10000;
constexpr int kPolylines = 2000;

struct Label {
  POINT at;
  int font;
  std::u16string text;
};

struct TextPlot {
  std::vector<LOGFONTW> fonts;
  std::vector<Label> labels;
  std::vector<std::vector<POINT>> lines;
  long long glyphs = 0;
};

LOGFONTW FontOf(const char16_t* face, int height, int escapement, int weight) {
  LOGFONTW f = {};
  f.lfHeight = height;
  f.lfEscapement = f.lfOrientation = escapement;
  f.lfWeight = weight;
  for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) f.lfFaceName[i] = face[i];
  return f;
}

const TextPlot& ThePlot(int width, int height) {
  static TextPlot plot = [&] {
    TextPlot p;
    // 12 and 8 points at 300 dpi, upright and turned.
    p.fonts = {FontOf(u"Arial", -50, 0, FW_NORMAL), FontOf(u"Times New Roman", -33, 0, FW_NORMAL),
               FontOf(u"Arial", -50, 900, FW_BOLD), FontOf(u"Courier New", -33, 0, FW_NORMAL)};
    std::mt19937 random(12);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const char16_t alphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,-+/";
    for (int i = 0; i < kTexts; ++i) {
      Label label;
      label.at = {pick(0, width - 200), pick(60, height)};
      label.font = i % 10 == 9 ? 2 : (i % 3 == 0 ? 1 : (i % 3 == 1 ? 0 : 3));
      for (int n = pick(8, 24); n > 0; --n) label.text.push_back(alphabet[pick(0, sizeof(alphabet) / 2 - 2)]);
      p.glyphs += static_cast<long long>(label.text.size());
      p.labels.push_back(label);
    }
    for (int i = 0; i < kPolylines; ++i) {
      std::vector<POINT> line;
      POINT at = {pick(0, width), pick(0, height)};
      for (int n = pick(2, 20); n > 0; --n) {
        line.push_back(at);
        at = {std::clamp<LONG>(at.x + pick(-200, 200), 0, width), std::clamp<LONG>(at.y + pick(-200, 200), 0, height)};
      }
      p.lines.push_back(line);
    }
    return p;
  }();
  return plot;
}

OpenPage& ThePage() {
  static OpenPage page(DMPAPER_A4, u"/tmp/vep_text_player_bench.png");
  return page;
}

// The page's list, recorded once: the polylines in a 3-px pen, then the
// labels when asked for.
class RecordedList {
 public:
  explicit RecordedList(bool withText) {
    OpenPage& page = ThePage();
    plot::Open(&m_device);
    m_device.context->hdc = page.dc();
    const TextPlot& p = ThePlot(page.width(), page.height());
    PenRecord pen = {};
    pen.elpWidth = 3;
    pen.elpColor = RGB(0, 0, 128);
    pen.elpPenStyle = PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND;
    plot::SetPen(&m_device, &pen);
    for (const auto& line : p.lines) plot::Polyline(&m_device, line.data(), static_cast<int>(line.size()));
    if (!withText) return;
    for (const Label& label : p.labels)
      plot::TextOutW(&m_device, &p.fonts[label.font], label.at.x, label.at.y,
                     reinterpret_cast<const WCHAR*>(label.text.data()), static_cast<int>(label.text.size()), nullptr);
  }
  ~RecordedList() { ReleasePlotJob(&m_device); }
  void Play() { PlayInstructions(&m_device, ThePage().dc()); }

 private:
  PlotDevice m_device{};
};

void ReportGlyphs(benchmark::State& state) {
  state.counters["glyphs/s"] = benchmark::Counter(
      static_cast<double>(ThePlot(ThePage().width(), ThePage().height()).glyphs) * state.iterations(),
      benchmark::Counter::kIsRate);
}

void BM_PlayPageWithText(benchmark::State& state) {
  RecordedList list(/*withText=*/true);
  for (auto _ : state) list.Play();
  ReportGlyphs(state);
}
BENCHMARK(BM_PlayPageWithText)->Unit(benchmark::kMillisecond);

void BM_PlaySamePageWithoutText(benchmark::State& state) {
  RecordedList list(/*withText=*/false);
  for (auto _ : state) list.Play();
}
BENCHMARK(BM_PlaySamePageWithoutText)->Unit(benchmark::kMillisecond);

// The text alone, by hand, as the player calls GDI for each label.
void BM_SameTextCallsByHand(benchmark::State& state) {
  HDC dc = ThePage().dc();
  const TextPlot& p = ThePlot(ThePage().width(), ThePage().height());
  for (auto _ : state) {
    const int bk = SetBkMode(dc, TRANSPARENT);
    const UINT align = SetTextAlign(dc, TA_BASELINE);
    for (const Label& label : p.labels) {
      HFONT font = CreateFontIndirectW(&p.fonts[label.font]);
      HGDIOBJ previous = SelectObject(dc, font);
      ExtTextOutW(dc, label.at.x, label.at.y, 0, nullptr, reinterpret_cast<const WCHAR*>(label.text.data()),
                  static_cast<UINT>(label.text.size()), nullptr);
      SelectObject(dc, previous);
      DeleteObject(font);
    }
    SetTextAlign(dc, align);
    SetBkMode(dc, bk);
  }
  ReportGlyphs(state);
}
BENCHMARK(BM_SameTextCallsByHand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
