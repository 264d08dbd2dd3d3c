// 32-bit DIBs with an alpha channel printed through DrawDIB and checked by
// their pixels: each pixel blended over the page by the source-over rule
// (page = source x alpha / 255 + page x (255 - alpha) / 255, to within one
// level for rounding), each row with the alpha of its own row in both row
// orders, bridge mode printing what playing prints, and two plots at the
// same moment in two processes sharing the transfer folder without a
// collision.
//
// This program is built into a folder of its own: its plot jobs write
// Printer.ini beside it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "afxwin.h"
#include "device_function_table.h"
#include "support/plot_job_fixture.h"
#include "support/scoped_temp_path.h"
#include "support/temp_folder.h"

namespace {

DEVMODEW Paper() { return SmallPaper(200, 150, 300); }

// The page below the image: a solid DIB of this colour.
constexpr COLORREF kBelow = RGB(20, 60, 220);
// The image's colour, and the alpha of each of its rows from the top.
constexpr COLORREF kImage = RGB(250, 130, 10);
constexpr BYTE kRowAlpha[4] = {255, 192, 64, 0};

struct Dib32 {
  Dib32(int width, int height, bool topDown) : pixels(static_cast<size_t>(width) * height) {
    header = {sizeof(BITMAPINFOHEADER), width, topDown ? -height : height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    m_width = width;
    m_height = height;
    m_topDown = topDown;
  }
  // Pixel (x, y) counted from the picture's top.
  DWORD& At(int x, int y) {
    const int memoryRow = m_topDown ? y : m_height - 1 - y;
    return pixels[static_cast<size_t>(memoryRow) * m_width + x];
  }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&header); }
  BITMAPINFOHEADER header;
  std::vector<DWORD> pixels;

 private:
  int m_width = 0, m_height = 0;
  bool m_topDown = false;
};

DWORD Argb(BYTE alpha, COLORREF c) {
  return (DWORD(alpha) << 24) | (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c);
}

Dib32 Below() {
  Dib32 dib(16, 16, true);
  for (DWORD& p : dib.pixels) p = Argb(255, kBelow);
  return dib;
}

Dib32 Image(bool topDown) {
  Dib32 dib(4, 4, topDown);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) dib.At(x, y) = Argb(kRowAlpha[y], kImage);
  return dib;
}

// The source-over blend of one channel.
int Blend(int source, int page, int alpha) { return (source * alpha + page * (255 - alpha)) / 255; }

bool Near(uint32_t pixel, int r, int g, int b) {
  return std::abs(int((pixel >> 16) & 0xFF) - r) <= 1 && std::abs(int((pixel >> 8) & 0xFF) - g) <= 1 &&
         std::abs(int(pixel & 0xFF) - b) <= 1;
}

// The image at (20, 30) 1:1 and at (60, 30) doubled, over the page colour.
PngPixels PrintAlpha(const TempFolder& folder, bool bridge, bool topDown, const std::string& stem) {
  PlotOptions options;
  options.bridge = bridge;
  PlotJob job(folder, Paper(), options, stem);
  EXPECT_TRUE(job.attached());
  PngPixels page;
  if (!job.attached()) return page;
  const Dib32 below = Below();
  const Dib32 image = Image(topDown);
  const DOCINFOW doc = job.DocInfo();
  job.table->startDoc(job.device(), &doc);
  job.table->startPage(job.device());
  for (int x : {20, 60})
    job.table->stretchDIBits(job.device(), x, 30, 16, 16, 0, 0, 16, 16, below.pixels.data(), below.Info(),
                             DIB_RGB_COLORS, SRCCOPY);
  job.table->drawDIB(job.device(), 20, 30, 4, 4, 0, 0, 4, 4, image.pixels.data(), image.Info(), DIB_RGB_COLORS,
                     SRCCOPY);
  job.table->drawDIB(job.device(), 60, 30, 8, 8, 0, 0, 4, 4, image.pixels.data(), image.Info(), DIB_RGB_COLORS,
                     SRCCOPY);
  job.table->endPage(job.device());
  job.table->endDoc(job.device());
  job.Detach();
  EXPECT_TRUE(job.ReadPage(1, &page)) << stem;
  return page;
}

// Whether each image row of the page shows its row's blend; the first
// failing pixel in `where`.
bool ShowsTheBlend(const PngPixels& page, std::string* where) {
  for (int y = 0; y < 4; ++y) {
    const int a = kRowAlpha[y];
    const int r = Blend(GetRValue(kImage), GetRValue(kBelow), a);
    const int g = Blend(GetGValue(kImage), GetGValue(kBelow), a);
    const int b = Blend(GetBValue(kImage), GetBValue(kBelow), a);
    for (int x = 0; x < 4; ++x) {
      const int points[3][2] = {{20 + x, 30 + y}, {60 + 2 * x, 30 + 2 * y}, {61 + 2 * x, 31 + 2 * y}};
      for (const auto& p : points)
        if (!Near(page.At(p[0], p[1]), r, g, b)) {
          char text[96];
          snprintf(text, sizeof text, "(%d, %d) is %06X, not near %02X%02X%02X", p[0], p[1], page.At(p[0], p[1]), r, g,
                   b);
          *where = text;
          return false;
        }
    }
  }
  return true;
}

TEST(PrintedAlpha, EachRowIsBlendedWithItsOwnAlphaInBothRowOrdersAndBothModes) {
  TempFolder folder;
  ScopedTempPath tmpdir(folder.path());
  AfxClearMessageBoxes();
  for (bool topDown : {false, true}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    const PngPixels played = PrintAlpha(folder, false, topDown, topDown ? "played-td" : "played-bu");
    const PngPixels bridged = PrintAlpha(folder, true, topDown, topDown ? "bridged-td" : "bridged-bu");
    std::string where;
    EXPECT_TRUE(ShowsTheBlend(played, &where)) << where;
    EXPECT_EQ(DifferingPixels(bridged, played), 0);
  }
  EXPECT_EQ(AfxMessageBoxCount(), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("WREN-TRANS")));
  EXPECT_EQ(folder.Entries("WREN-TRANS"), 0u);
}

// Two processes plotting alpha images at the same moment through one
// transfer folder: each prints its images, and no file is left.
TEST(PrintedAlpha, TwoPlotsAtTheSameMomentNeverCollide) {
  TempFolder folder;
  ScopedTempPath tmpdir(folder.path());
  pid_t children[2];
  for (int i = 0; i < 2; ++i) {
    children[i] = fork();
    ASSERT_GE(children[i], 0);
    if (children[i] == 0) {
      bool all = true;
      for (int round = 0; round < 5 && all; ++round) {
        const std::string stem = "plot" + std::to_string(i) + "-" + std::to_string(round);
        const PngPixels page = PrintAlpha(folder, round % 2 == 1, round % 2 == 0, stem);
        std::string where;
        all = page.width > 0 && ShowsTheBlend(page, &where) && AfxMessageBoxCount() == 0;
      }
      _exit(all ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a plot printed wrong or failed";
  }
  EXPECT_EQ(folder.Entries("WREN-TRANS"), 0u);
}

}  // namespace
