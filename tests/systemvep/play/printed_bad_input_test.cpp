// Bad input on paper, played directly and under the inside clip: the page
// prints what can be printed, nothing crashes or writes outside a surface
// (the sanitizer build watches), and every GDI object the job makes is
// deleted by the time it is closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi_trace.h"
#include "plot_script.h"
#include "support/plot_job_fixture.h"
#include "support/scoped_gdi_object.h"
#include "support/temp_folder.h"

namespace {

constexpr LONG kMost = 0x7FFFFFFF;
constexpr LONG kLeast = -kMost - 1;

const COLORREF kRed = RGB(220, 0, 0), kBlue = RGB(0, 0, 200);
const PenRecord kRedPen = {PS_GEOMETRIC | PS_SOLID, 3, 0, kRed, 0, 0, {}};
const LOGBRUSH kBlueBrush = {BS_SOLID, kBlue, 0};

std::vector<POINT> Box(int left, int top, int right, int bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

class PrintedBadInput : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { GetStockObject(WHITE_PEN); }  // the stock objects exist before any count

  bool insideClip() const { return GetParam(); }

  // Plays the script through a job on `paper` and gives the first page, if
  // printed; the count of live GDI objects must be what it was before.
  bool Print(const PlotScript& script, const DEVMODEW& paper, PngPixels* page, const std::string& stem = "bad") {
    const size_t live = gditrace::LiveObjectCount();
    bool printed = false;
    {
      PlotOptions options;
      options.insideClip = insideClip();
      PlotJob job(m_folder, paper, options, stem);
      EXPECT_TRUE(job.attached());
      SendScript(script, job.table, job.device(), job.DocInfo());
      job.Detach();
      printed = job.ReadPage(1, page);
    }
    EXPECT_EQ(gditrace::LiveObjectCount(), live) << "GDI objects left";
    return printed;
  }
  static DEVMODEW Paper() { return SmallPaper(200, 150, 300); }  // 236 x 177

  TempFolder m_folder;
};

// Points at and near the ends of the 32-bit range. Played directly they go
// to GDI, which keeps device coordinates within 2^27 and draws nothing of a
// figure beyond (the figures in range still print); under the inside clip
// they are cut to the region first and their parts on the page print.
TEST_P(PrintedBadInput, PointsNearTheLimitsOfThe32BitRange) {
  const PlotScript script = {
      Step(ScriptStep::kStartPage),
      PenStep(kRedPen),
      BrushStep(kBlueBrush),
      FigureStep(ScriptStep::kPolygon, {{kLeast, kLeast}, {kMost, kLeast}, {kMost, kMost}, {kLeast, kMost}}),
      FigureStep(ScriptStep::kPolyline, {{kLeast + 1, 80}, {kMost, 80}}),
      FigureStep(ScriptStep::kPolyline, {{kMost - 5, kMost - 5}, {kMost, kMost}}),
      FigureStep(ScriptStep::kPolyline, {{10, 150}, {200, 150}}),
      Step(ScriptStep::kEndPage)};
  PngPixels page;
  ASSERT_TRUE(Print(script, Paper(), &page));
  int red = 0;
  for (int x = 0; x < page.width; ++x) red += page.At(x, 80) == 0xDC0000;
  EXPECT_EQ(page.At(100, 150), 0xDC0000u);  // the figure in range
  if (insideClip()) {
    EXPECT_EQ(red, page.width);
    // Blue but for the red lines and the outline along the page edges.
    EXPECT_GT(PixelsOf(page, 0x0000C8), page.width * page.height - 3000);
  } else {
    EXPECT_EQ(red, 0);
    EXPECT_EQ(PixelsOf(page, 0x0000C8), 0);
  }
}

// Curves and paths of such points play without harm, and the page prints.
TEST_P(PrintedBadInput, CurvesAndPathsNearTheLimits) {
  const PlotScript script = {
      Step(ScriptStep::kStartPage),
      PenStep(kRedPen),
      BrushStep(kBlueBrush),
      FigureStep(ScriptStep::kPolyBezier, {{kLeast, 0}, {kMost, kMost}, {kLeast, kMost}, {kMost, 0}}),
      Step(ScriptStep::kBeginPath),
      FigureStep(ScriptStep::kPolygon, {{kLeast, 100}, {kMost, 100}, {kMost, 120}}),
      FigureStep(ScriptStep::kPolyBezier, {{10, 10}, {kMost, 10}, {kLeast, 170}, {200, 170}}),
      Step(ScriptStep::kEndPath),
      Step(ScriptStep::kStrokeAndFillPath),
      FigureStep(ScriptStep::kPolyline, {{10, 5}, {200, 5}}),
      Step(ScriptStep::kEndPage)};
  PngPixels page;
  ASSERT_TRUE(Print(script, Paper(), &page));
  EXPECT_EQ(page.At(100, 5), 0xDC0000u);
}

// A clip region of 3,000 elements: squares added one by one (and a few
// taken away) in a chain, every later one combined by its mode.
TEST_P(PrintedBadInput, ClipChainOfThreeThousandElements) {
  ClipChain chain;
  for (int i = 0; i < 3000; ++i) {
    const int x = (i * 7) % 220, y = (i * 13) % 160;
    chain.push_back({i % 10 == 9 ? 2 : 3, Box(x, y, x + 6, y + 6)});
  }
  const PlotScript script = {Step(ScriptStep::kStartPage),
                             PenStep(kRedPen),
                             BrushStep(kBlueBrush),
                             ClipStep(chain),
                             FigureStep(ScriptStep::kPolygon, Box(-10, -10, 250, 190)),
                             Step(ScriptStep::kEndPage)};
  PngPixels page;
  ASSERT_TRUE(Print(script, Paper(), &page));
  EXPECT_GT(PixelsOf(page, 0xFFFFFF), 0);
  EXPECT_GT(page.width * page.height - PixelsOf(page, 0xFFFFFF), 1000);
}

// Figures of too few points: polygons of 0 and 1 point draw nothing, one
// of 2 points its pen's line there and back, as GDI draws it, cut to the
// region under the inside clip; curves whose count is no 1 + 3k nothing.
TEST_P(PrintedBadInput, FiguresOfTooFewPoints) {
  const PlotScript script = {Step(ScriptStep::kStartPage),
                             PenStep(kRedPen),
                             BrushStep(kBlueBrush),
                             ClipStep({{1, Box(20, 20, 200, 150)}, {2, Box(110, 20, 200, 90)}}),
                             FigureStep(ScriptStep::kPolygon, {}),
                             FigureStep(ScriptStep::kPolygon, {{50, 50}}),
                             FigureStep(ScriptStep::kPolyline, {}),
                             FigureStep(ScriptStep::kPolyline, {{60, 60}}),
                             FigureStep(ScriptStep::kPolyBezier, {}),
                             FigureStep(ScriptStep::kPolyBezier, {{10, 10}, {90, 90}}),
                             FigureStep(ScriptStep::kPolyBezier, {{10, 10}, {90, 90}, {100, 10}, {20, 140}, {5, 5}}),
                             Step(ScriptStep::kBeginPath),
                             FigureStep(ScriptStep::kPolygon, {{30, 30}}),
                             Step(ScriptStep::kEndPath),
                             Step(ScriptStep::kFillPath),
                             Step(ScriptStep::kEndPage)};
  PngPixels page;
  ASSERT_TRUE(Print(script, Paper(), &page));
  EXPECT_EQ(PixelsOf(page, 0xFFFFFF), page.width * page.height);

  const PlotScript two = {Step(ScriptStep::kStartPage), PenStep(kRedPen), BrushStep(kBlueBrush),
                          ClipStep({{1, Box(20, 20, 200, 150)}, {2, Box(110, 20, 200, 90)}}),
                          FigureStep(ScriptStep::kPolygon, {{0, 120}, {230, 120}}),
                          // More points, all on one line: no area either.
                          FigureStep(ScriptStep::kPolygon, {{0, 135}, {100, 135}, {230, 135}, {60, 135}}),
                          Step(ScriptStep::kEndPage)};
  ASSERT_TRUE(Print(two, Paper(), &page, "two"));
  for (int y : {120, 135}) {
    int red = 0;
    for (int x = 0; x < page.width; ++x) red += page.At(x, y) == 0xDC0000;
    EXPECT_GE(red, 180) << y;                   // at least from x = 20 to 200
    EXPECT_EQ(page.At(10, y), 0xFFFFFFu) << y;  // outside the region: cut off
    EXPECT_EQ(page.At(215, y), 0xFFFFFFu) << y;
  }
}

// A pen of width 2^31 - 1 is made and used without harm (the platform
// draws nothing of a stroke whose outline lies beyond its coordinate
// range); a width that fits no pen (2^32 - 1) makes none, and the pen
// before draws on.
TEST_P(PrintedBadInput, PenOfTheLargestWidth) {
  const PenRecord widest = {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 0x7FFFFFFF, 0, kRed, 0, 0, {}};
  const PenRecord beyond = {PS_GEOMETRIC | PS_SOLID, 0xFFFFFFFF, 0, kBlue, 0, 0, {}};
  const PlotScript script = {Step(ScriptStep::kStartPage),
                             PenStep(kRedPen),
                             PenStep(beyond),
                             FigureStep(ScriptStep::kPolyline, {{10, 10}, {200, 10}}),
                             PenStep(widest),
                             FigureStep(ScriptStep::kPolyline, {{10, 100}, {200, 110}}),
                             Step(ScriptStep::kEndPage)};
  PngPixels page;
  ASSERT_TRUE(Print(script, Paper(), &page));
  EXPECT_EQ(page.At(100, 10), 0xDC0000u);
  EXPECT_EQ(PixelsOf(page, 0x0000C8), 0);
}

// A brush whose bitmap was deleted makes no pattern: the brush before
// fills.
TEST_P(PrintedBadInput, BrushOfAStaleBitmap) {
  HBITMAP stale = CreateBitmap(8, 8, 1, 1, nullptr);
  DeleteObject(stale);
  const LOGBRUSH pattern = {0x10000 | BS_PATTERN, kRed, reinterpret_cast<ULONG_PTR>(stale)};
  const PlotScript script = {Step(ScriptStep::kStartPage),
                             PenStep(kRedPen),
                             BrushStep(kBlueBrush),
                             BrushStep(pattern),
                             FigureStep(ScriptStep::kPolygon, Box(30, 30, 120, 120)),
                             Step(ScriptStep::kEndPage)};
  PngPixels page;
  ASSERT_TRUE(Print(script, Paper(), &page));
  EXPECT_EQ(page.At(70, 70), 0x0000C8u);
}

// A page of one pixel prints its pixel.
TEST_P(PrintedBadInput, PageOfOnePixel) {
  const DEVMODEW onePixel = SmallPaper(1, 1, 254);
  HDC probe = VirtualPrinter(onePixel);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(GetDeviceCaps(probe, HORZRES), 1);
  EXPECT_EQ(GetDeviceCaps(probe, VERTRES), 1);
  DeleteDC(probe);
  ClipChain chain = {{1, Box(0, 0, 1, 1)}, {3, Box(-5, -5, 0, 0)}};
  const PlotScript script = {Step(ScriptStep::kStartPage),
                             PenStep(kRedPen),
                             BrushStep(kBlueBrush),
                             ClipStep(chain),
                             FigureStep(ScriptStep::kPolygon, Box(-3, -3, 4, 4)),
                             FigureStep(ScriptStep::kPolyline, {{-10, 0}, {10, 0}}),
                             Step(ScriptStep::kBeginPath),
                             FigureStep(ScriptStep::kPolyBezier, {{-10, 0}, {10, 10}, {-10, 10}, {10, 0}}),
                             Step(ScriptStep::kEndPath),
                             Step(ScriptStep::kStrokeAndFillPath),
                             Step(ScriptStep::kEndPage)};
  PngPixels page;
  ASSERT_TRUE(Print(script, onePixel, &page));
  EXPECT_EQ(page.width, 1);
  EXPECT_EQ(page.height, 1);
}

// A printer whose page cannot be made: too large a page gives no printer DC
// at all, and the job closes without one; a DC that refuses the document's
// pages (each StartPage while a page is open) prints what its pages hold.
TEST_P(PrintedBadInput, PrinterWhosePageCannotBeMade) {
  DEVMODEW huge = {};
  huge.dmSize = sizeof(DEVMODEW);
  huge.dmFields = DM_PAPERSIZE | DM_PRINTQUALITY;
  huge.dmPaperSize = DMPAPER_A0;
  huge.dmPrintQuality = 1200;
  HDC none = VirtualPrinter(huge);
  EXPECT_EQ(none, nullptr);
  PngPixels page;
  const PlotScript script = {Step(ScriptStep::kStartPage), PenStep(kRedPen), BrushStep(kBlueBrush),
                             FigureStep(ScriptStep::kPolygon, Box(30, 30, 120, 120)), Step(ScriptStep::kEndPage)};
  EXPECT_FALSE(Print(script, huge, &page, "huge"));

  const PlotScript twice = {Step(ScriptStep::kStartPage),
                            PenStep(kRedPen),
                            BrushStep(kBlueBrush),
                            Step(ScriptStep::kStartPage),
                            FigureStep(ScriptStep::kPolygon, Box(30, 30, 120, 120)),
                            Step(ScriptStep::kEndPage),
                            Step(ScriptStep::kEndPage)};
  ASSERT_TRUE(Print(twice, Paper(), &page, "twice"));
  EXPECT_EQ(page.At(70, 70), 0x0000C8u);
}

INSTANTIATE_TEST_SUITE_P(Played, PrintedBadInput, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "UnderTheInsideClip" : "Directly";
                         });

}  // namespace
