// Host images on printed pages: the monochrome routines print the image's
// foreground in its colour and leave what lies under its background, the
// bands of a banded image join without a seam, a transparent 32-bit image
// is laid over the page by its alpha, and bridge mode prints what playing
// prints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "job/plot_context.h"
#include "pen_record.h"
#include "support/plot_job_fixture.h"
#include "support/scripted_host_image.h"
#include "support/temp_folder.h"

namespace {

// 20 x 15 mm at 300 dpi: 236 x 177 pixels.
DEVMODEW Paper() { return SmallPaper(200, 150, 300); }

constexpr COLORREF kYellow = RGB(250, 220, 0);

// What a plot draws: a yellow rectangle under the images, then the images.
struct ImagePlot {
  RECT under = {0, 0, 0, 0};
  std::vector<HostImageScript> images;
};

// Prints the plot with the given options and monoTransparency; false when
// the page was not printed.
bool Print(const TempFolder& folder, const ImagePlot& plot, bool bridge, int monoTransparency, PngPixels* page,
           const std::string& stem) {
  PlotOptions options;
  options.bridge = bridge;
  PlotJob job(folder, Paper(), options, stem);
  if (!job.attached()) return false;
  job.device()->context->monoTransparency = monoTransparency;
  const DOCINFOW doc = job.DocInfo();
  job.table->startDoc(job.device(), &doc);
  job.table->startPage(job.device());
  if (plot.under.right > plot.under.left) {
    const PenRecord pen = {PS_SOLID, 1, 0, kYellow, 0, 0, {}};
    const LOGBRUSH brush = {BS_SOLID, kYellow, 0};
    job.table->setPen(job.device(), &pen);
    job.table->setBrush(job.device(), &brush);
    const RECT& r = plot.under;
    const POINT corners[4] = {
        {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    job.table->polygon(job.device(), corners, 4);
  }
  std::vector<std::unique_ptr<ScriptedHostImage>> images;
  for (const HostImageScript& s : plot.images) {
    images.push_back(std::make_unique<ScriptedHostImage>(s));
    job.table->drawImage(job.device(), images.back().get());
  }
  job.table->endPage(job.device());
  job.table->endDoc(job.device());
  job.Detach();
  return job.ReadPage(1, page);
}

// The rows of a part of the page, each pixel by the letter of its colour
// ('?' for any other).
std::vector<std::string> Rows(const PngPixels& page, int left, int top, int width, int height,
                              const std::map<uint32_t, char>& letters) {
  std::vector<std::string> rows;
  for (int y = top; y < top + height; ++y) {
    std::string row;
    for (int x = left; x < left + width; ++x) {
      const auto found = letters.find(page.At(x, y));
      row += found == letters.end() ? '?' : found->second;
    }
    rows.push_back(row);
  }
  return rows;
}

uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// A 6 x 4 picture drawn at (2, 2), `scale` times its size, over a yellow
// rectangle that covers its right part and more.
ImagePlot MonoPlot(RGBQUAD entry0, RGBQUAD entry1, bool bottomUp, int scale) {
  HostImageScript s = MonoImage({"######", "#....#", "#.##..", "......"}, entry0, entry1, bottomUp);
  s.transparent = true;
  s.origin[0] = s.origin[1] = 2;
  s.scaleX = s.scaleY = scale;
  ImagePlot plot;
  plot.under = {scale == 1 ? 5 : 8, 0, 16, 12};
  plot.images = {s};
  return plot;
}

// Each routine, played, and the mask in bridge mode: the foreground (entry
// 1, whose reserved byte is the smaller) prints red, both on the page and
// on the yellow; the background leaves both. The two StretchDIBits passes
// are checked at 1:1, where HALFTONE copies exactly: enlarged, HALFTONE
// blends their edges.
TEST(PrintedHostImage, MonoRoutinesPrintTheForegroundOnly) {
  const std::vector<std::string> twice = {
      "........yyyyyyyy",  //
      "........yyyyyyyy",  //
      "..############yy",  //
      "..############yy",  //
      "..##....yyyy##yy",  //
      "..##....yyyy##yy",  //
      "..##..####yyyyyy",  //
      "..##..####yyyyyy",  //
      "........yyyyyyyy",  //
      "........yyyyyyyy",  //
      "........yyyyyyyy",  //
      "........yyyyyyyy",  //
      "................",  //
  };
  const std::vector<std::string> once = {
      ".....yyyyyyyyyyy",  //
      ".....yyyyyyyyyyy",  //
      "..######yyyyyyyy",  //
      "..#..yy#yyyyyyyy",  //
      "..#.##yyyyyyyyyy",  //
      ".....yyyyyyyyyyy",  //
      ".....yyyyyyyyyyy",  //
      ".....yyyyyyyyyyy",  //
      ".....yyyyyyyyyyy",  //
      ".....yyyyyyyyyyy",  //
      ".....yyyyyyyyyyy",  //
      ".....yyyyyyyyyyy",  //
      "................",  //
  };
  const std::map<uint32_t, char> letters = {{0xFFFFFF, '.'}, {Rgb(kYellow), 'y'}, {Rgb(RGB(200, 0, 0)), '#'}};
  struct Case {
    const char* name;
    bool bridge;
    int monoTransparency;
    bool bottomUp;
    int scale;
  };
  const Case cases[] = {{"masked", false, 0, true, 2},
                        {"masked, top-down", false, 0, false, 2},
                        {"masked, 1:1", false, 0, true, 1},
                        {"two passes, 1:1", false, 1, true, 1},
                        {"two passes, top-down, 1:1", false, 1, false, 1},
                        {"runs", false, 2, true, 2},
                        {"runs, top-down", false, 2, false, 2},
                        {"runs, 1:1", false, 2, false, 1},
                        {"bridge: masked", true, 2, true, 2},
                        {"bridge: masked, 1:1", true, 1, false, 1}};
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PngPixels page;
    ASSERT_TRUE(Print(folder, MonoPlot({255, 255, 255, 9}, {0, 0, 200, 3}, c.bottomUp, c.scale), c.bridge,
                      c.monoTransparency, &page, "mono-" + std::to_string(&c - cases)));
    EXPECT_EQ(Rows(page, 0, 0, 16, 13, letters), c.scale == 1 ? once : twice);
  }
}

// A banded image of 2500 rows of one colour drawn 156 pixels high: its
// bands (63, 64 and 29 pixels) join without a seam and cover exactly the
// placed rectangle.
TEST(PrintedHostImage, BandsJoinWithoutASeam) {
  HostImageScript s;
  s.header = {sizeof(BITMAPINFOHEADER), 4, 2500, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  s.bits.resize(DibRowBytes(s.header) * 2500);
  for (int row = 0; row < 2500; ++row)
    for (int x = 0; x < 4; ++x) s.bits[row * DibRowBytes(s.header) + 3 * x] = 200;  // blue
  s.banded = true;
  s.origin[0] = 10;
  s.origin[1] = 5;
  s.scaleX = 2;
  s.scaleY = 0.0625;  // 156.25
  ImagePlot plot;
  plot.images = {s};
  TempFolder folder;
  for (bool bridge : {false, true}) {
    SCOPED_TRACE(bridge ? "bridge" : "played");
    PngPixels page;
    ASSERT_TRUE(Print(folder, plot, bridge, 0, &page, bridge ? "bands-bridge" : "bands"));
    const std::map<uint32_t, char> letters = {{0xFFFFFF, '.'}, {0x0000C8, 'b'}};
    const std::vector<std::string> rows = Rows(page, 9, 4, 10, 158, letters);
    for (int y = 0; y < 158; ++y) {
      const char ink = y == 0 || y == 157 ? '.' : 'b';
      EXPECT_EQ(rows[y], "." + std::string(8, ink) + ".") << "page row " << y + 4;
    }
  }
}

// The source-over result of one channel: s * a + d * (1 - a).
int Over(int source, int alpha, int destination) {
  return static_cast<int>(source * alpha / 255.0 + destination * (1 - alpha / 255.0) + 0.5);
}

// A transparent 32-bit image, stored in either row order, laid over white
// and yellow by its alpha: upright, and within one level of the source-over
// result.
TEST(PrintedHostImage, TransparentArgbImageBlendsOverThePage) {
  struct Texel {
    BYTE b, g, r, a;
  };
  // The picture's top row first.
  const Texel picture[2][3] = {{{0, 0, 255, 255}, {255, 0, 0, 128}, {0, 160, 0, 64}},
                               {{40, 80, 120, 0}, {10, 200, 30, 200}, {0, 0, 0, 100}}};
  for (bool bottomUp : {true, false}) {
    HostImageScript s;
    s.header = {sizeof(BITMAPINFOHEADER), 3, bottomUp ? 2 : -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    s.bits.resize(3 * 2 * 4);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        const Texel& t = picture[y][x];
        BYTE* p = &s.bits[((bottomUp ? 1 - y : y) * 3 + x) * 4];
        p[0] = t.b, p[1] = t.g, p[2] = t.r, p[3] = t.a;
      }
    s.transparent = true;
    s.origin[0] = 20;
    s.origin[1] = 30;
    s.scaleX = s.scaleY = 6;
    ImagePlot plot;
    plot.under = {32, 0, 60, 60};  // under the picture's right column
    plot.images = {s};
    TempFolder folder;
    for (bool bridge : {false, true}) {
      SCOPED_TRACE(std::string(bottomUp ? "bottom-up, " : "top-down, ") + (bridge ? "bridge" : "played"));
      PngPixels page;
      ASSERT_TRUE(Print(folder, plot, bridge, 0, &page, bridge ? "argb-bridge" : "argb"));
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
          SCOPED_TRACE("texel " + std::to_string(x) + ", " + std::to_string(y));
          const Texel& t = picture[y][x];
          const COLORREF under = x == 2 ? kYellow : RGB(255, 255, 255);
          const uint32_t got = page.At(20 + 6 * x + 3, 30 + 6 * y + 3);  // the middle of the texel's block
          EXPECT_LE(std::abs(static_cast<int>(got >> 16) - Over(t.r, t.a, GetRValue(under))), 1);
          EXPECT_LE(std::abs(static_cast<int>((got >> 8) & 0xFF) - Over(t.g, t.a, GetGValue(under))), 1);
          EXPECT_LE(std::abs(static_cast<int>(got & 0xFF) - Over(t.b, t.a, GetBValue(under))), 1);
        }
    }
  }
}

// A page of every kind of host image prints the same pixels in bridge mode
// as played.
TEST(PrintedHostImage, BridgeModePrintsWhatPlayingPrints) {
  ImagePlot plot = MonoPlot({255, 255, 255, 9}, {0, 0, 200, 3}, true, 2);
  HostImageScript opaque;
  opaque.header = {sizeof(BITMAPINFOHEADER), 5, -3, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  opaque.bits.resize(DibRowBytes(opaque.header) * 3);
  for (size_t i = 0; i < opaque.bits.size(); ++i) opaque.bits[i] = static_cast<BYTE>(i * 37);
  opaque.origin[0] = 40;
  opaque.origin[1] = 40;
  opaque.scaleX = 7.5;
  opaque.scaleY = 9.25;
  HostImageScript banded = opaque;
  banded.header.biHeight = 1500;
  banded.bits.assign(DibRowBytes(banded.header) * 1500, 0);
  for (size_t i = 0; i < banded.bits.size(); ++i) banded.bits[i] = static_cast<BYTE>(i * 13 + i / 97);
  banded.banded = true;
  banded.origin[0] = 100;
  banded.scaleY = 0.1;
  HostImageScript argb;
  argb.header = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  for (int i = 0; i < 16; ++i) argb.bits.insert(argb.bits.end(), {BYTE(i * 16), BYTE(255 - i * 9), 90, BYTE(i * 17)});
  argb.transparent = true;
  argb.origin[0] = 150;
  argb.origin[1] = 100;
  argb.scaleX = argb.scaleY = 10;
  plot.images.push_back(opaque);
  plot.images.push_back(banded);
  plot.images.push_back(argb);
  TempFolder folder;
  PngPixels played, bridged;
  ASSERT_TRUE(Print(folder, plot, false, 0, &played, "played"));
  ASSERT_TRUE(Print(folder, plot, true, 0, &bridged, "bridged"));
  EXPECT_EQ(DifferingPixels(played, bridged), 0);
  EXPECT_GT(PixelsOf(played, 0xFFFFFF), 0);
  EXPECT_LT(PixelsOf(played, 0xFFFFFF), played.width * played.height * 9 / 10);  // the images are there
}

}  // namespace
