// Bitmaps and DIBs printed and checked by their pixels: a plot recorded and
// played prints what the same GDI calls made by hand on a printer DC print,
// bridge mode prints what playing prints, and the pixels land where the
// documented rules put them (a bottom-up DIB's last row on top, a negative
// height mirrored, a 1-bit halftone DIB ANDed with the page).
//
// This program is built into a folder of its own: its plot jobs write
// Printer.ini beside it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "device_function_table.h"
#include "support/plot_job_fixture.h"
#include "support/temp_folder.h"

namespace {

// 20 x 15 mm at 300 dpi: 236 x 177 pixels.
DEVMODEW Paper() { return SmallPaper(200, 150, 300); }

// The colour of pixel (x, y) of the test pictures, counted from the top
// left: every pixel its own.
COLORREF PictureColor(int x, int y) { return RGB(40 * x + 15, 50 * y + 20, 200 - 30 * x - 10 * y); }

// A 32-bit DIB of the picture, `width` x `height`, bottom-up (its first row
// in memory the picture's last) unless `topDown`; each pixel's top byte is
// `alpha`.
struct PictureDib {
  PictureDib(int width, int height, bool topDown, BYTE alpha = 0) : pixels(static_cast<size_t>(width) * height) {
    header = {sizeof(BITMAPINFOHEADER), width, topDown ? -height : height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const COLORREF c = PictureColor(x, y);
        const int memoryRow = topDown ? y : height - 1 - y;
        pixels[static_cast<size_t>(memoryRow) * width + x] =
            (DWORD(alpha) << 24) | (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c);
      }
  }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&header); }
  BITMAPINFOHEADER header;
  std::vector<DWORD> pixels;
};

// A 1-bit DIB of 8 x 4 pixels, black (index 0) where x + y is even, white
// elsewhere, bottom-up.
struct CheckerDib {
  CheckerDib() {
    header = {sizeof(BITMAPINFOHEADER), 8, 4, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
    colors[0] = {0, 0, 0, 0};
    colors[1] = {255, 255, 255, 0};
    for (int y = 0; y < 4; ++y) {
      BYTE row = 0;
      for (int x = 0; x < 8; ++x)
        if ((x + y) % 2) row |= static_cast<BYTE>(0x80 >> x);
      rows[4 * (3 - y)] = row;
    }
  }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&header); }
  static bool Black(int x, int y) { return (x + y) % 2 == 0; }
  BITMAPINFOHEADER header;
  RGBQUAD colors[2];
  BYTE rows[16] = {};
};

// A bitmap as the host holds it: a 32-bit DIB section of the picture.
HBITMAP PictureSection(int width, int height, bool topDown) {
  const PictureDib dib(width, height, topDown);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, dib.Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (section && bits) memcpy(bits, dib.pixels.data(), dib.pixels.size() * 4);
  return section;
}

// What a test draws: through the device function table, and by hand as the
// calls the player makes.
using JobDrawing = std::function<void(DeviceFunctionTable*, PlotDevice*)>;
using HandDrawing = std::function<void(HDC)>;

PngPixels PrintThroughJob(const TempFolder& folder, const PlotOptions& options, const DEVMODEW& paper,
                          const std::string& stem, const JobDrawing& draw) {
  PlotJob job(folder, paper, options, stem);
  EXPECT_TRUE(job.attached());
  PngPixels page;
  if (!job.attached()) return page;
  const DOCINFOW doc = job.DocInfo();
  job.table->startDoc(job.device(), &doc);
  job.table->startPage(job.device());
  draw(job.table, job.device());
  job.table->endPage(job.device());
  job.table->endDoc(job.device());
  job.Detach();
  EXPECT_TRUE(job.ReadPage(1, &page)) << stem;
  return page;
}

PngPixels PrintThroughJob(const TempFolder& folder, bool bridge, const std::string& stem, const JobDrawing& draw) {
  PlotOptions options;
  options.bridge = bridge;
  return PrintThroughJob(folder, options, Paper(), stem, draw);
}

PngPixels PrintByHand(const TempFolder& folder, const std::string& stem, const HandDrawing& draw) {
  HDC dc = VirtualPrinter(Paper());
  const std::u16string output = Wide(folder.File(stem + ".png"));
  const DOCINFOW doc = {sizeof(DOCINFOW), u"hand", output.c_str(), nullptr, 0};
  StartDocW(dc, &doc);
  StartPage(dc);
  draw(dc);
  EndPage(dc);
  EndDoc(dc);
  DeleteDC(dc);
  PngPixels page;
  EXPECT_TRUE(ReadPng(folder.File(stem + "-1.png"), page)) << stem;
  return page;
}

// The three printings of one drawing: played, in bridge mode, by hand.
struct Printed {
  PngPixels played, bridged, byHand;
};
Printed PrintThreeWays(const JobDrawing& job, const HandDrawing& hand) {
  TempFolder folder;
  return {PrintThroughJob(folder, false, "played", job), PrintThroughJob(folder, true, "bridged", job),
          PrintByHand(folder, "hand", hand)};
}

void ExpectSamePages(const Printed& printed) {
  EXPECT_EQ(DifferingPixels(printed.played, printed.byHand), 0) << "played and by hand";
  EXPECT_EQ(DifferingPixels(printed.bridged, printed.played), 0) << "bridge mode and played";
}

uint32_t Rgb(COLORREF c) { return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c); }

// A bottom-up and a top-down section both print upright, 1:1 and doubled,
// as the section selected into a memory DC and stretched by hand prints.
TEST(PrintedRaster, StretchBltPrintsTheHostsBitmapUpright) {
  for (bool topDown : {false, true}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    HBITMAP section = PictureSection(5, 4, topDown);
    ASSERT_NE(section, nullptr);
    const Printed printed = PrintThreeWays(
        [&](DeviceFunctionTable* table, PlotDevice* device) {
          table->stretchBlt(device, 10, 12, 5, 4, section, 0, 0, 5, 4);
          table->stretchBlt(device, 40, 12, 10, 8, section, 0, 0, 5, 4);
        },
        [&](HDC dc) {
          HDC memory = CreateCompatibleDC(dc);
          HGDIOBJ kept = SelectObject(memory, section);
          StretchBlt(dc, 10, 12, 5, 4, memory, 0, 0, 5, 4, SRCCOPY);
          StretchBlt(dc, 40, 12, 10, 8, memory, 0, 0, 5, 4, SRCCOPY);
          SelectObject(memory, kept);
          DeleteDC(memory);
        });
    DeleteObject(section);
    ExpectSamePages(printed);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(printed.played.At(10 + x, 12 + y), Rgb(PictureColor(x, y))) << x << ", " << y;
        EXPECT_EQ(printed.played.At(40 + 2 * x + 1, 12 + 2 * y + 1), Rgb(PictureColor(x, y))) << x << ", " << y;
      }
  }
}

// StretchDIBits with its raster operation: the picture drawn with SRCINVERT
// two pixels right of a SRCCOPY of itself prints the XOR of both where they
// overlap, and white XOR the picture where it meets the bare page.
TEST(PrintedRaster, StretchDibitsPrintsWithTheRecordedRasterOperation) {
  const PictureDib dib(5, 4, /*topDown=*/false);
  const Printed printed = PrintThreeWays(
      [&](DeviceFunctionTable* table, PlotDevice* device) {
        table->stretchDIBits(device, 10, 10, 5, 4, 0, 0, 5, 4, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
        table->stretchDIBits(device, 12, 10, 5, 4, 0, 0, 5, 4, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS,
                             SRCINVERT);
      },
      [&](HDC dc) {
        StretchDIBits(dc, 10, 10, 5, 4, 0, 0, 5, 4, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
        StretchDIBits(dc, 12, 10, 5, 4, 0, 0, 5, 4, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS, SRCINVERT);
      });
  ExpectSamePages(printed);
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(printed.played.At(10, 10 + y), Rgb(PictureColor(0, y)));
    EXPECT_EQ(printed.played.At(12, 10 + y), Rgb(PictureColor(2, y)) ^ Rgb(PictureColor(0, y)));
    EXPECT_EQ(printed.played.At(16, 10 + y), 0xFFFFFFu ^ Rgb(PictureColor(4, y)));
  }
}

// A negative destination height mirrors the picture: recorded at y 60 with
// height -4 it prints upside down on rows 56 to 59, in both modes, and
// bridge mode leaves the host's DIB as it was.
TEST(PrintedRaster, ANegativeHeightPrintsTheMirroredPictureAboveItsY) {
  for (bool drawDib : {false, true}) {
    SCOPED_TRACE(drawDib ? "DrawDIB" : "StretchDIBits");
    PictureDib dib(5, 4, /*topDown=*/false, /*alpha=*/255);
    const std::vector<DWORD> sent = dib.pixels;
    TempFolder folder;
    const JobDrawing draw = [&](DeviceFunctionTable* table, PlotDevice* device) {
      (drawDib ? table->drawDIB : table->stretchDIBits)(device, 20, 60, 5, -4, 0, 0, 5, 4, dib.pixels.data(),
                                                        dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    };
    const PngPixels bridged = PrintThroughJob(folder, true, "bridged", draw);
    EXPECT_EQ(dib.pixels, sent);
    const PngPixels played = PrintThroughJob(folder, false, "played", draw);
    EXPECT_EQ(DifferingPixels(bridged, played), 0);
    if (drawDib) continue;  // DrawDIB of 32 bits takes the alpha path, checked on its own
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(played.At(20 + x, 56 + y), Rgb(PictureColor(x, 3 - y))) << x << ", " << y;
    EXPECT_EQ(played.At(20, 55), 0xFFFFFFu);
    EXPECT_EQ(played.At(20, 60), 0xFFFFFFu);
  }
}

// DrawDIB of a 1-bit DIB recorded with SRCCOPY is ANDed with the page: its
// black pixels print black, its white ones leave the picture below; 8 and
// 24 bits print nothing.
TEST(PrintedRaster, DrawDibAndsOneBitImagesAndLeavesOtherDepthsOut) {
  const PictureDib below(8, 4, /*topDown=*/true);
  const CheckerDib checker;
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
  } eightBits = {{sizeof(BITMAPINFOHEADER), 8, 4, 1, 8, BI_RGB, 0, 0, 0, 0, 0}, {}};
  const std::vector<BYTE> eightBitPixels(32, 0);  // colour 0: black
  BITMAPINFOHEADER twentyFour = {sizeof(BITMAPINFOHEADER), 8, 4, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const std::vector<BYTE> twentyFourPixels(96, 0);
  const Printed printed = PrintThreeWays(
      [&](DeviceFunctionTable* table, PlotDevice* device) {
        table->stretchDIBits(device, 30, 30, 8, 4, 0, 0, 8, 4, below.pixels.data(), below.Info(), DIB_RGB_COLORS,
                             SRCCOPY);
        table->drawDIB(device, 30, 30, 8, 4, 0, 0, 8, 4, checker.rows, checker.Info(), DIB_RGB_COLORS, SRCCOPY);
        table->drawDIB(device, 60, 30, 8, 4, 0, 0, 8, 4, eightBitPixels.data(),
                       reinterpret_cast<const BITMAPINFO*>(&eightBits), DIB_RGB_COLORS, SRCCOPY);
        table->drawDIB(device, 90, 30, 8, 4, 0, 0, 8, 4, twentyFourPixels.data(),
                       reinterpret_cast<const BITMAPINFO*>(&twentyFour), DIB_RGB_COLORS, SRCCOPY);
      },
      [&](HDC dc) {
        StretchDIBits(dc, 30, 30, 8, 4, 0, 0, 8, 4, below.pixels.data(), below.Info(), DIB_RGB_COLORS, SRCCOPY);
        const int saved = SaveDC(dc);
        SetStretchBltMode(dc, HALFTONE);
        StretchDIBits(dc, 30, 30, 8, 4, 0, 0, 8, 4, checker.rows, checker.Info(), DIB_RGB_COLORS, SRCAND);
        RestoreDC(dc, saved);
      });
  ExpectSamePages(printed);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(printed.played.At(30 + x, 30 + y), CheckerDib::Black(x, y) ? 0u : Rgb(PictureColor(x, y)))
          << x << ", " << y;
  for (int y = 28; y < 36; ++y)
    for (int x = 56; x < 100; ++x) ASSERT_EQ(printed.played.At(x, y), 0xFFFFFFu) << x << ", " << y;
}

// The offscreen path plays a page once per tile of 1024 x 1024 pixels: a
// negative height made upright in the record by the first tile draws the
// same picture in the next, so pictures across the seam print as direct
// playing prints them.
TEST(PrintedRaster, PicturesAcrossTileSeamsPrintAsDirectPlaying) {
  const DEVMODEW wide = SmallPaper(1000, 150, 300);  // 1181 pixels wide
  const PictureDib dib(5, 4, /*topDown=*/false);
  const CheckerDib checker;
  HBITMAP section = PictureSection(5, 4, /*topDown=*/false);
  ASSERT_NE(section, nullptr);
  const JobDrawing draw = [&](DeviceFunctionTable* table, PlotDevice* device) {
    table->stretchDIBits(device, 1000, 90, 50, -40, 0, 0, 5, 4, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    table->drawDIB(device, 1000, 140, 48, -24, 0, 0, 8, 4, checker.rows, checker.Info(), DIB_RGB_COLORS, SRCCOPY);
    table->stretchBlt(device, 1010, 20, 30, 20, section, 0, 0, 5, 4);
  };
  TempFolder folder;
  PlotOptions options;
  const PngPixels direct = PrintThroughJob(folder, options, wide, "direct", draw);
  options.autodither = true;
  const PngPixels tiled = PrintThroughJob(folder, options, wide, "tiled", draw);
  DeleteObject(section);
  EXPECT_EQ(DifferingPixels(tiled, direct), 0);
  EXPECT_EQ(direct.At(1000, 50), Rgb(PictureColor(0, 3)));  // the picture's last row on top
  EXPECT_EQ(direct.At(1049, 89), Rgb(PictureColor(4, 0)));
}

}  // namespace
