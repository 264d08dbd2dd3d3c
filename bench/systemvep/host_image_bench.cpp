// Host images: a banded image of 20,000 x 20,000 pixels at 24 bits per
// pixel, its rows made on the fly by the image (never held whole), drawn
// opaque with DrawHostImage scaled onto an A1 page at 300 dpi (7016 x 9933
// pixels). Reported: the time of one drawing beside the same StretchDIBits
// calls of ready bands made by hand (the platform's share), and the peak
// resident memory of the process beside the page's bytes plus the band
// buffer's (the goal: no more than 10 % over them; the process's own code
// and libraries count in the peak).
//
// DrawMonoRuns on a 1-bit image of 4000 x 4000 pixels, half of them
// foreground in runs of 1 to 16 pixels, drawn 1:1: runs filled per second,
// beside the same rectangles filled directly with ExtTextOutW.
//
// The drawing of the big image runs first, so that the peak it reports is
// its own.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <string.h>

#include <memory>
#include <random>
#include <vector>

#include "host_image.h"
#include "open_page.h"
#include "play/host_image_bands.h"
#include "play/host_image_drawing.h"
#include "play/host_image_header.h"
#include "play/mono_runs.h"

namespace {

constexpr int kSide = 20000;

// Peak resident memory of the process (VmHWM), in bytes.
double PeakResidentBytes() {
  FILE* status = fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  double bytes = 0;
  while (fgets(line, sizeof(line), status))
    if (strncmp(line, "VmHWM:", 6) == 0) bytes = 1024.0 * atof(line + 6);
  fclose(status);
  return bytes;
}

// A banded opaque image whose rows are made when they are read: row r,
// column c is a colour of (r, c), so no row is like the one before.
class GeneratedImage : public HostImage {
 public:
  GeneratedImage(double scale) : m_scale(scale) {}
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  int IsTransparent() override { return 0; }
  bool IsBanded() override { return true; }
  void ReadRows(void* buffer, int firstRow, int rowCount) override {
    BYTE* out = static_cast<BYTE*>(buffer);
    const size_t stride = RowBytes();
    for (int i = 0; i < rowCount; ++i) {
      BYTE* row = out + i * stride;
      const int r = firstRow + i;
      for (int c = 0; c < kSide; ++c) {
        row[3 * c] = static_cast<BYTE>(c >> 4);
        row[3 * c + 1] = static_cast<BYTE>(r >> 4);
        row[3 * c + 2] = static_cast<BYTE>((r ^ c) & 0xFF);
      }
    }
  }
  void* GetBits() override { return nullptr; }
  void GetPlacement(double* origin, double* scaleX, double* scaleY) override {
    origin[0] = origin[1] = 0;
    scaleX[0] = scaleY[1] = m_scale;
  }
  HostImage* CreateRendition(double, double, double, int, int) override { return this; }
  void GetBitmapInfo(BITMAPINFO* info) override { info->bmiHeader = Header(); }

  static BITMAPINFOHEADER Header() { return {sizeof(BITMAPINFOHEADER), kSide, kSide, 1, 24, BI_RGB, 0, 0, 0, 0, 0}; }
  static size_t RowBytes() { return (static_cast<size_t>(kSide) * 24 + 31) / 32 * 4; }

 private:
  double m_scale;
};

OpenPage& A1Page() {
  static OpenPage page(DMPAPER_A1, u"/tmp/vep_host_image_bench.png");
  return page;
}

double ScaleOntoPage() {
  const OpenPage& page = A1Page();
  return std::min(page.width(), page.height()) / static_cast<double>(kSide);
}

void BM_DrawBandedHostImage(benchmark::State& state) {
  OpenPage& page = A1Page();
  GeneratedImage image(ScaleOntoPage());
  for (auto _ : state) DrawHostImageAtOnce(page.dc(), &image);
  const double pageBytes = 4.0 * page.width() * page.height();
  const double bandBytes = static_cast<double>(HostImageBandBytes(GeneratedImage::Header()));
  const double peak = PeakResidentBytes();
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["page+band_MB"] = (pageBytes + bandBytes) / 1e6;
  state.counters["peak/(page+band)"] = peak / (pageBytes + bandBytes);
  state.counters["source_px/s"] =
      benchmark::Counter(static_cast<double>(kSide) * kSide * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawBandedHostImage)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: the same bands' StretchDIBits calls on the same page, the
// band filled once beforehand, in HALFTONE as DrawHostImage draws.
void BM_SameBandsByHand(benchmark::State& state) {
  OpenPage& page = A1Page();
  GeneratedImage image(ScaleOntoPage());
  std::unique_ptr<BYTE[]> band(new BYTE[HostImageBandBytes(GeneratedImage::Header())]);
  image.ReadRows(band.get(), 0, kHostImageBandRows);
  HostImageHeader header = {};
  header.header = GeneratedImage::Header();
  const int destSide = static_cast<int>(kSide * ScaleOntoPage());
  for (auto _ : state) {
    const int saved = SaveDC(page.dc());
    SetStretchBltMode(page.dc(), HALFTONE);
    int done = 0, rows = 0;
    for (int remaining = kSide; remaining > 0;) {
      const int n = std::min(remaining, kHostImageBandRows);
      remaining -= n;
      rows += n;
      const int end = static_cast<int>(static_cast<double>(rows) / kSide * destSide);
      header.header.biHeight = n;
      StretchDIBits(page.dc(), 0, done, destSide, (remaining ? end : destSide) - done, 0, 0, kSide, n, band.get(),
                    header.info(), DIB_RGB_COLORS, SRCCOPY);
      done = end;
    }
    RestoreDC(page.dc(), saved);
  }
  state.counters["source_px/s"] =
      benchmark::Counter(static_cast<double>(kSide) * kSide * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SameBandsByHand)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- DrawMonoRuns -----------------------------------------------------------

constexpr int kMonoSide = 4000;

struct MonoImage {
  HostImageHeader header = {};
  std::vector<BYTE> bits;
  std::vector<RECT> runs;  // the foreground runs, found by a plain scan
};

const MonoImage& TheMonoImage() {
  static MonoImage image = [] {
    MonoImage m;
    m.header.header = {sizeof(BITMAPINFOHEADER), kMonoSide, -kMonoSide, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
    m.header.colors[0] = {255, 255, 255, 255};  // background
    m.header.colors[1] = {0, 0, 0, 0};          // foreground
    const size_t stride = (kMonoSide + 31) / 32 * 4;
    m.bits.assign(stride * kMonoSide, 0);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> length(1, 16);
    for (int y = 0; y < kMonoSide; ++y) {
      bool ink = false;
      for (int x = 0; x < kMonoSide;) {
        const int n = std::min(length(random), kMonoSide - x);
        if (ink) {
          for (int i = x; i < x + n; ++i) m.bits[y * stride + i / 8] |= static_cast<BYTE>(0x80 >> (i % 8));
          m.runs.push_back({x, y, x + n, y + 1});
        }
        x += n;
        ink = !ink;
      }
    }
    return m;
  }();
  return image;
}

OpenPage& A4Page() {
  static OpenPage page(DMPAPER_A4, u"/tmp/vep_mono_runs_bench.png");
  return page;
}

void BM_DrawMonoRuns(benchmark::State& state) {
  MonoImage image = TheMonoImage();
  HDC dc = A4Page().dc();
  for (auto _ : state)
    DrawMonoRuns(dc, 0, 0, kMonoSide, kMonoSide, image.header.info(), image.bits.data(), kMonoSide, kMonoSide);
  state.counters["runs/s"] =
      benchmark::Counter(static_cast<double>(image.runs.size()) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawMonoRuns)->Unit(benchmark::kMillisecond);

void BM_SameRectanglesFilled(benchmark::State& state) {
  const MonoImage& image = TheMonoImage();
  HDC dc = A4Page().dc();
  for (auto _ : state) {
    const COLORREF kept = SetBkColor(dc, RGB(0, 0, 0));
    for (const RECT& r : image.runs) ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    SetBkColor(dc, kept);
  }
  state.counters["runs/s"] =
      benchmark::Counter(static_cast<double>(image.runs.size()) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SameRectanglesFilled)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
