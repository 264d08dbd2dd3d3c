// StretchDIBits onto an A1 page at 300 dpi (a 7016 x 9933 32-bit surface,
// the virtual printer's page of that paper), in destination pixels per
// second, beside memcpy of the page's bytes in the same run:
//  - a 1-bit 10,000 x 7,000 DIB (a scanned drawing) under COLORONCOLOR,
//    shrunk across and grown down to cover the page;
//  - a 24-bit 4,000 x 3,000 photograph-like DIB (smooth gradients with
//    noise) under HALFTONE, grown to cover the page.
#include <benchmark/benchmark.h>
#include <stdint.h>
#include <string.h>

#include <memory>
#include <vector>

#include "bench_surface.h"

namespace {

// A1 (594 x 841 mm) at 300 dots per inch.
constexpr int kPageWidth = 7016, kPageHeight = 9933;

// A packed DIB: its header with a colour table, and its rows.
struct PackedDib {
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info = {};
  std::vector<uint8_t> bits;
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&info); }
};

// Lines of a drawing: black strokes every few pixels on white.
PackedDib Drawing() {
  PackedDib d;
  const int w = 10000, h = 7000, stride = (w + 31) / 32 * 4;
  d.info.header = {sizeof(BITMAPINFOHEADER), w, h, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
  d.info.colours[0] = {0, 0, 0, 0};
  d.info.colours[1] = {255, 255, 255, 0};
  d.bits.assign(static_cast<size_t>(stride) * h, 0xFF);
  for (int y = 0; y < h; ++y)
    for (int x = (y * 7) % 97; x < w; x += 97) d.bits[static_cast<size_t>(y) * stride + x / 8] &= ~(0x80 >> (x % 8));
  for (int y = 0; y < h; y += 53) memset(&d.bits[static_cast<size_t>(y) * stride], 0, stride);
  return d;
}

PackedDib Photograph() {
  PackedDib d;
  const int w = 4000, h = 3000, stride = (w * 3 + 3) / 4 * 4;
  d.info.header = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  d.bits.resize(static_cast<size_t>(stride) * h);
  uint32_t noise = 12345;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = &d.bits[static_cast<size_t>(y) * stride];
    for (int x = 0; x < w; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int n = static_cast<int>((noise >> 16) & 15) - 8;
      row[x * 3] = static_cast<uint8_t>(((x * 255) / w + n) & 0xFF);
      row[x * 3 + 1] = static_cast<uint8_t>(((y * 255) / h + n) & 0xFF);
      row[x * 3 + 2] = static_cast<uint8_t>((((x + y) * 127) / (w + h) + 64 + n) & 0xFF);
    }
  }
  return d;
}

void Rates(benchmark::State& state) {
  const int64_t pixels = int64_t{kPageWidth} * kPageHeight;
  state.SetItemsProcessed(state.iterations() * pixels);
  state.SetBytesProcessed(state.iterations() * pixels * 4);
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsIterationInvariantRate);
}

void Stretch(benchmark::State& state, const PackedDib& dib, int mode) {
  BenchSurface page(kPageWidth, kPageHeight);
  SetStretchBltMode(page.dc(), mode);
  SetBrushOrgEx(page.dc(), 0, 0, nullptr);
  const BITMAPINFOHEADER& h = dib.info.header;
  for (auto _ : state) {
    const int rows = StretchDIBits(page.dc(), 0, 0, kPageWidth, kPageHeight, 0, 0, h.biWidth, h.biHeight,
                                   dib.bits.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    if (rows != h.biHeight) state.SkipWithError("StretchDIBits failed");
    benchmark::ClobberMemory();
  }
  Rates(state);
}

void BM_OneBitDrawingColorOnColor(benchmark::State& state) {
  static const PackedDib dib = Drawing();
  Stretch(state, dib, COLORONCOLOR);
}

void BM_PhotographHalftone(benchmark::State& state) {
  static const PackedDib dib = Photograph();
  Stretch(state, dib, HALFTONE);
}

// The reference: the page's bytes copied from another block of that size.
void BM_PageMemcpy(benchmark::State& state) {
  BenchSurface page(kPageWidth, kPageHeight);
  const size_t bytes = page.bytes();
  std::unique_ptr<uint8_t[]> from(new uint8_t[bytes]);
  memset(from.get(), 0x5A, bytes);
  for (auto _ : state) {
    memcpy(page.bits(), from.get(), bytes);
    benchmark::ClobberMemory();
  }
  Rates(state);
}

BENCHMARK(BM_PageMemcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneBitDrawingColorOnColor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PhotographHalftone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
