// Text: glyphs per second for 12-point text at 300 dpi (an em of 50
// pixels) once the font and glyph caches are warm, beside PatBlt filling
// the same cells in the same run; and the cost of creating, selecting,
// using and deleting a font made before, as the module's player does for
// every text instruction.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_surface.h"

namespace {

constexpr int kSize = 2048;
const std::u16string kLine = u"The quick brown fox jumps over the lazy dog, 0123456789 ABCDEFGH";

LOGFONTW TwelvePoints(BYTE quality) {
  LOGFONTW lf = {};
  lf.lfHeight = -50;
  lf.lfWeight = FW_NORMAL;
  lf.lfQuality = quality;
  const std::u16string face = u"Arial";
  face.copy(lf.lfFaceName, face.size());
  return lf;
}

void DrawLines(benchmark::State& state, BYTE quality) {
  BenchSurface s(kSize);
  LOGFONTW lf = TwelvePoints(quality);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(s.dc(), font);
  SetBkMode(s.dc(), TRANSPARENT);
  TEXTMETRICW tm = {};
  GetTextMetricsW(s.dc(), &tm);
  const int count = static_cast<int>(kLine.size()), lines = kSize / tm.tmHeight;
  TextOutW(s.dc(), 0, 0, kLine.c_str(), count);  // warms the caches
  for (auto _ : state)
    for (int i = 0; i < lines; ++i) TextOutW(s.dc(), 0, i * tm.tmHeight, kLine.c_str(), count);
  state.SetItemsProcessed(state.iterations() * lines * count);
  state.counters["glyphs/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * lines * count, benchmark::Counter::kIsRate);
  SelectObject(s.dc(), old);
  DeleteObject(font);
}

void BM_TextAliased(benchmark::State& state) { DrawLines(state, DEFAULT_QUALITY); }
void BM_TextAntialiased(benchmark::State& state) { DrawLines(state, ANTIALIASED_QUALITY); }

// The reference: the cells the lines of text cover, filled with PatBlt.
void BM_FillTextCells(benchmark::State& state) {
  BenchSurface s(kSize);
  LOGFONTW lf = TwelvePoints(DEFAULT_QUALITY);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(s.dc(), font);
  SIZE extent = {};
  GetTextExtentPoint32W(s.dc(), kLine.c_str(), static_cast<int>(kLine.size()), &extent);
  const int lines = kSize / extent.cy;
  SelectObject(s.dc(), GetStockObject(BLACK_BRUSH));
  for (auto _ : state)
    for (int i = 0; i < lines; ++i) PatBlt(s.dc(), 0, i * extent.cy, extent.cx, extent.cy, PATCOPY);
  // Counted as the glyphs the cells hold, to compare with the text rates.
  state.counters["glyphs/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * lines * kLine.size(), benchmark::Counter::kIsRate);
  state.counters["pixels/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * lines * extent.cx * extent.cy, benchmark::Counter::kIsRate);
  SelectObject(s.dc(), old);
  DeleteObject(font);
}

// Creating, selecting, measuring one character with, and deleting a font
// whose LOGFONTW was realised before.
void BM_FontMadeBefore(benchmark::State& state) {
  BenchSurface s(64);
  LOGFONTW lf = TwelvePoints(DEFAULT_QUALITY);
  SIZE size = {};
  HFONT first = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(s.dc(), first);
  GetTextExtentPoint32W(s.dc(), u"A", 1, &size);
  SelectObject(s.dc(), old);
  DeleteObject(first);
  for (auto _ : state) {
    HFONT font = CreateFontIndirectW(&lf);
    old = SelectObject(s.dc(), font);
    GetTextExtentPoint32W(s.dc(), u"A", 1, &size);
    SelectObject(s.dc(), old);
    DeleteObject(font);
  }
  benchmark::DoNotOptimize(size);
}

BENCHMARK(BM_TextAliased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextAntialiased)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillTextCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FontMadeBefore)->Unit(benchmark::kMicrosecond);

}  // namespace
