// The module's two ways of drawing a 32-bit picture with an alpha channel
// onto a page at 300 dpi (A4, 2480 x 3508 pixels), for a 2000 x 1500
// picture drawn 1:1:
//  - the alpha DIB path (DrawAlphaDib, as S_DrawDIB of a 32-bit DIB under
//    HALFTONE takes it): the DIB saved as a .bmp, turned into a .tif,
//    loaded by GDI+, its alpha put back, drawn with GdipDrawImageRectI;
//  - the host image path (DrawHostImageAtOnce of a transparent 32-bit
//    image): the pixels wrapped by GDI+ in place and drawn.
// Reported: the time per megapixel of the picture (time/MP, in seconds), beside memcpy of the
// picture's bytes in the same run (the reference).
#include <benchmark/benchmark.h>
#include <string.h>

#include <vector>

#include "host_image.h"
#include "open_page.h"
#include "play/alpha_dib_drawing.h"
#include "play/gdiplus_session.h"
#include "play/host_image_drawing.h"

namespace {

constexpr int kWidth = 2000, kHeight = 1500;
constexpr double kMegapixels = kWidth * kHeight / 1e6;

BITMAPINFOHEADER Header() { return {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0}; }

// Non-premultiplied B, G, R, A pixels: gradients, the alpha running from
// clear at the left to opaque at the right.
std::vector<BYTE> Pixels() {
  std::vector<BYTE> p(static_cast<size_t>(kWidth) * kHeight * 4);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      BYTE* q = &p[(static_cast<size_t>(y) * kWidth + x) * 4];
      q[0] = static_cast<BYTE>(x * 255 / kWidth);
      q[1] = static_cast<BYTE>(y * 255 / kHeight);
      q[2] = static_cast<BYTE>((x ^ y) & 0xFF);
      q[3] = static_cast<BYTE>(x * 255 / (kWidth - 1));
    }
  return p;
}

const std::vector<BYTE>& Picture() {
  static const std::vector<BYTE> pixels = Pixels();
  return pixels;
}

// A whole transparent 32-bit image placed 1:1 at the page's corner; its own
// rendition.
class TransparentImage : public HostImage {
 public:
  explicit TransparentImage(BYTE* pixels) : m_pixels(pixels) {}
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  int IsTransparent() override { return 1; }
  bool IsBanded() override { return false; }
  void ReadRows(void*, int, int) override {}
  void* GetBits() override { return m_pixels; }
  void GetPlacement(double* origin, double* scaleX, double* scaleY) override {
    origin[0] = origin[1] = 0;
    scaleX[0] = scaleY[1] = 1;
    scaleX[1] = scaleY[0] = 0;
  }
  HostImage* CreateRendition(double, double, double, int, int) override { return this; }
  void GetBitmapInfo(BITMAPINFO* info) override { info->bmiHeader = Header(); }

 private:
  BYTE* m_pixels;
};

OpenPage& A4Page() {
  static OpenPage page(DMPAPER_A4, u"/tmp/vep_alpha_path_bench.png");
  return page;
}

void PerMegapixel(benchmark::State& state) {
  // Megapixels per second, and its inverse: the time of one megapixel.
  state.counters["MP/s"] = benchmark::Counter(kMegapixels, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["time/MP"] =
      benchmark::Counter(kMegapixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PictureMemcpy(benchmark::State& state) {
  const std::vector<BYTE>& from = Picture();
  std::vector<BYTE> to(from.size());
  for (auto _ : state) {
    memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
  }
  PerMegapixel(state);
}
BENCHMARK(BM_PictureMemcpy);

void BM_AlphaDibPath(benchmark::State& state) {
  OpenPage& page = A4Page();
  GdiplusSession gdiplus;
  BITMAPINFO info = {};
  info.bmiHeader = Header();
  const DibParams where = {0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, DIB_RGB_COLORS, SRCCOPY};
  for (auto _ : state) DrawAlphaDib(page.dc(), where, &info, Picture().data(), gdiplus);
  PerMegapixel(state);
}
BENCHMARK(BM_AlphaDibPath)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HostImagePath(benchmark::State& state) {
  OpenPage& page = A4Page();
  std::vector<BYTE> pixels = Picture();
  TransparentImage image(pixels.data());
  for (auto _ : state) DrawHostImageAtOnce(page.dc(), &image);
  PerMegapixel(state);
}
BENCHMARK(BM_HostImagePath)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
