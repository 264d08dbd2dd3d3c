// Plot scripts printed through the system driver's device functions print
// what the same GDI calls made by hand on a virtual printer DC print: each
// script is compared, pixel for pixel, with the steps a host would send
// written out here (tests/systemvep/play/plot_script.h draws those steps by
// hand under the documented rules of direct playing). Lengths in
// millimetres are turned into pixels here from the page's 300 dpi
// (1 mm = 300 / 25.4 = 11.81 pixels, rounded to the nearest).
//
// This program is built into a folder of its own: its plot jobs write
// Printer.ini beside it.
#include <gtest/gtest.h>

#include <string>

#include "plot_script.h"
#include "printed_script.h"
#include "script/plot_script_parser.h"
#include "script/plot_script_player.h"
#include "support/plot_job_fixture.h"
#include "support/temp_folder.h"

namespace {

// 20 x 15 mm at 300 dpi: 236 x 177 pixels.
DEVMODEW Paper() { return SmallPaper(200, 150, 300); }

const DWORD kRoundSolid = PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND;

PenRecord Pen(DWORD style, DWORD width, COLORREF color) { return {style, width, BS_SOLID, color, 0, 0, {}}; }

LOGFONTW Font(const std::u16string& face, LONG height, LONG weight, LONG escapement, BYTE italic) {
  LOGFONTW font = {};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfEscapement = font.lfOrientation = escapement;
  font.lfItalic = italic;
  font.lfCharSet = DEFAULT_CHARSET;
  face.copy(reinterpret_cast<char16_t*>(font.lfFaceName), face.size());
  return font;
}

class PrintedPlotScript : public ::testing::Test {
 protected:
  // The script's text parsed and played through a plot job; its first page.
  PngPixels Played(const std::string& text, const std::string& stem) {
    std::string error;
    const auto script = ParsePlotScript(text, stem + ".vps", &error);
    EXPECT_TRUE(script) << error;
    PlotJob job(m_folder, Paper(), {}, stem);
    EXPECT_TRUE(job.attached());
    const DOCINFOW doc = job.DocInfo();
    if (script) {
      EXPECT_TRUE(PlayPlotScript(*script, job.table, job.device(), {doc.lpszOutput, m_folder.path()}, &error)) << error;
    }
    job.Detach();
    PngPixels page;
    EXPECT_TRUE(job.ReadPage(1, &page)) << stem;
    return page;
  }
  PngPixels ByHand(const PlotScript& steps, const std::string& stem) {
    return PrintByHand(m_folder, Paper(), steps, false, stem);
  }
  void ExpectSamePage(const std::string& text, const PlotScript& steps, const std::string& stem) {
    const PngPixels played = Played(text, stem);
    const PngPixels hand = ByHand(steps, stem + "-hand");
    EXPECT_EQ(DifferingPixels(played, hand), 0) << stem;
    EXPECT_GT(played.width * played.height - PixelsOf(played, 0xFFFFFF), 500) << stem << ": the page is nearly blank";
  }
  const TempFolder& folder() const { return m_folder; }

 private:
  TempFolder m_folder;
};

TEST_F(PrintedPlotScript, PensBrushesHatchesAndRasterOperations) {
  const std::string text =
      "document \"pens\"\n"
      "page\n"
      "pen #DC0000 9px\n"
      "polyline 20 30 90 60 40 90\n"
      "pen #0000C8 3 dash flat\n"
      "bezier 10 170 60 60 170 200 225 120\n"
      "pen #009600 5 square miter\n"
      "brush hatch diagcross #009600\n"
      "polygon 130 20 220 30 200 80 140 70\n"
      "brush solid #FAC800\n"
      "fillmode winding\n"
      "rectangle 20 100 80 150\n"
      "rop2 xorpen\n"
      "polyline 0 110 236 110\n"
      "endpage\n"
      "enddocument\n";
  const COLORREF red = RGB(220, 0, 0), blue = RGB(0, 0, 200), green = RGB(0, 150, 0);
  PlotScript steps = {Step(ScriptStep::kStartPage), PenStep(Pen(kRoundSolid, 9, red))};
  steps.push_back(FigureStep(ScriptStep::kPolyline, {{20, 30}, {90, 60}, {40, 90}}));
  steps.push_back(PenStep(Pen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_ROUND, 3, blue)));
  steps.push_back(FigureStep(ScriptStep::kPolyBezier, {{10, 170}, {60, 60}, {170, 200}, {225, 120}}));
  steps.push_back(PenStep(Pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER, 5, green)));
  steps.push_back(BrushStep({BS_HATCHED, green, HS_DIAGCROSS}));
  steps.push_back(FigureStep(ScriptStep::kPolygon, {{130, 20}, {220, 30}, {200, 80}, {140, 70}}));
  steps.push_back(BrushStep({BS_SOLID, RGB(250, 200, 0), 0}));
  steps.push_back(ValueStep(ScriptStep::kFillMode, WINDING));
  steps.push_back(FigureStep(ScriptStep::kPolygon, {{20, 100}, {80, 100}, {80, 150}, {20, 150}}));
  steps.push_back(ValueStep(ScriptStep::kRop2, R2_XORPEN));
  steps.push_back(FigureStep(ScriptStep::kPolyline, {{0, 110}, {236, 110}}));
  steps.push_back(Step(ScriptStep::kEndPage));
  ExpectSamePage(text, steps, "pens");
}

// Millimetres: 0.5 -> 6, 1 -> 12, 2 -> 24, 5 -> 59, 10 -> 118, 12 -> 142,
// 14 -> 165, 15 -> 177, 19 -> 224 pixels. The ellipse in the box 10..60 has
// its centre at 35 and radius 25: its control points lie 25 x 0.5523 =
// 13.81 from the axis points (21 and 49 once rounded).
TEST_F(PrintedPlotScript, PathsAndClipRegionsInMillimetres) {
  const std::string text =
      "units mm\n"
      "document \"paths\"\n"
      "page\n"
      "pen #0000C8 0.5\n"
      "brush solid #FAC800\n"
      "region rect 2 2 15 12\n"
      "region diff polygon 5 5 12 5 12 10\n"
      "clip\n"
      "beginpath\n"
      "polygon 1 1 19 1 19 14 1 14\n"
      "endpath\n"
      "strokefillpath\n"
      "clip none\n"
      "pen #DC0000 1\n"
      "brush hatch cross #DC0000\n"
      "beginpath\n"
      "ellipse 10px 10px 60px 60px\n"
      "endpath\n"
      "fillpath\n"
      "endpage\n"
      "enddocument\n";
  PlotScript steps = {Step(ScriptStep::kStartPage), PenStep(Pen(kRoundSolid, 6, RGB(0, 0, 200)))};
  steps.push_back(BrushStep({BS_SOLID, RGB(250, 200, 0), 0}));
  steps.push_back(
      ClipStep({{5, {{24, 24}, {177, 24}, {177, 142}, {24, 142}}}, {2, {{59, 59}, {142, 59}, {142, 118}}}}));
  steps.push_back(Step(ScriptStep::kBeginPath));
  steps.push_back(FigureStep(ScriptStep::kPolygon, {{12, 12}, {224, 12}, {224, 165}, {12, 165}}));
  steps.push_back(Step(ScriptStep::kEndPath));
  steps.push_back(Step(ScriptStep::kStrokeAndFillPath));
  steps.push_back(ClipStep({}));
  steps.push_back(PenStep(Pen(kRoundSolid, 12, RGB(220, 0, 0))));
  steps.push_back(BrushStep({BS_HATCHED, RGB(220, 0, 0), HS_CROSS}));
  steps.push_back(Step(ScriptStep::kBeginPath));
  steps.push_back(FigureStep(ScriptStep::kPolyBezier, {{60, 35},
                                                       {60, 21},
                                                       {49, 10},
                                                       {35, 10},
                                                       {21, 10},
                                                       {10, 21},
                                                       {10, 35},
                                                       {10, 49},
                                                       {21, 60},
                                                       {35, 60},
                                                       {49, 60},
                                                       {60, 49},
                                                       {60, 35}}));
  steps.push_back(Step(ScriptStep::kEndPath));
  steps.push_back(Step(ScriptStep::kFillPath));
  steps.push_back(Step(ScriptStep::kEndPage));
  ExpectSamePage(text, steps, "paths");
}

TEST_F(PrintedPlotScript, TextInFacesWeightsAnglesAndSpacing) {
  const std::string text =
      "document \"text\"\n"
      "page\n"
      "pen #0000C8 1\n"
      "font \"DejaVu Sans\" 24px weight 700\n"
      "text 10 40 \"Plot\"\n"
      "font \"Liberation Serif\" 2mm escapement 30 italic\n"
      "text 20 150 \"Angle\" spacing 14 12 12 1mm 12\n"
      "endpage\n"
      "enddocument\n";
  PlotScript steps = {Step(ScriptStep::kStartPage), PenStep(Pen(kRoundSolid, 1, RGB(0, 0, 200)))};
  steps.push_back(TextStep(Font(u"DejaVu Sans", -24, 700, 0, 0), {10, 40}, u"Plot"));
  // 2 mm is 23.6 pixels, an em height of 24; 1 mm of spacing is 11.81 pixels, truncated to 11 by the driver.
  steps.push_back(
      TextStep(Font(u"Liberation Serif", -24, FW_NORMAL, 300, 1), {20, 150}, u"Angle", {14, 12, 12, 11.81, 12}));
  steps.push_back(Step(ScriptStep::kEndPage));
  ExpectSamePage(text, steps, "text");
}

// BMP files of 2 x 2 pixels written by hand (bottom-up rows padded to 4
// bytes): 24-bit red, and 1-bit black (entry 0 black, entry 1 white).
std::string BmpFile(int bitCount, const std::string& palette, const std::string& rows) {
  const char offset = static_cast<char>(54 + palette.size()),
             size = static_cast<char>(54 + palette.size() + rows.size());
  std::string bmp = {'B',
                     'M',
                     size,
                     0,
                     0,
                     0,
                     0,
                     0,
                     0,
                     0,
                     offset,
                     0,
                     0,
                     0,
                     40,
                     0,
                     0,
                     0,
                     2,
                     0,
                     0,
                     0,
                     2,
                     0,
                     0,
                     0,
                     1,
                     0,
                     static_cast<char>(bitCount),
                     0};
  bmp.append(24, '\0');
  return bmp + palette + rows;
}

// Each image stretched into a 40 x 40 rectangle covers it exactly: the
// 24-bit one handed over as a DIB through StretchDIBits and as a host image
// through DrawImage, the 1-bit one through DrawDIB (which the system driver
// draws only for 1-bit images, combined with the page by AND, and 32-bit
// ones).
TEST_F(PrintedPlotScript, ImagesFromFilesFillTheirRectangles) {
  folder().Write("red.bmp", BmpFile(24, "",
                                    std::string("\x00\x00\xDC\x00\x00\xDC\x00\x00", 8) +
                                        std::string("\x00\x00\xDC\x00\x00\xDC\x00\x00", 8)));
  folder().Write("black.bmp", BmpFile(1, std::string("\0\0\0\0\xFF\xFF\xFF\0", 8), std::string(8, '\0')));
  const struct {
    const char* line;
    uint32_t color;
  } kImages[] = {
      {"stretchdib \"red.bmp\"", 0xDC0000}, {"image \"red.bmp\"", 0xDC0000}, {"drawdib \"black.bmp\"", 0x000000}};
  int n = 0;
  for (const auto& image : kImages) {
    const PngPixels page =
        Played("document \"dib\"\npage\n" + std::string(image.line) + " 10 20 50 60\nendpage\nenddocument\n",
               "image-" + std::to_string(++n));
    EXPECT_EQ(PixelsOf(page, image.color), 40 * 40) << image.line;
    EXPECT_EQ(page.At(10, 20), image.color) << image.line;
    EXPECT_EQ(page.At(49, 59), image.color) << image.line;
  }
}

TEST_F(PrintedPlotScript, AFailureWhilePlayingNamesTheLineAndStopsThere) {
  std::string error;
  const auto script = ParsePlotScript(
      "document \"d\"\npage\nstretchdib \"missing.bmp\" 0 0 5 5\npolyline 0 0 9 9\nendpage\nenddocument\n", "m.vps",
      &error);
  ASSERT_TRUE(script) << error;
  PlotJob job(folder(), Paper(), {}, "missing");
  ASSERT_TRUE(job.attached());
  EXPECT_FALSE(PlayPlotScript(*script, job.table, job.device(), {job.DocInfo().lpszOutput, folder().path()}, &error));
  EXPECT_EQ(error.rfind("m.vps:3:1: missing.bmp: ", 0), 0u) << error;
}

// 9,000,000 mm at 1200 dpi is 425 million pixels, beyond the 2^27 the
// player hands over.
TEST_F(PrintedPlotScript, CoordinatesBeyondTheDriversRangeAreRefused) {
  std::string error;
  const auto script = ParsePlotScript("document \"d\"\npage\nunits mm\npolyline 0 0 9000000 1\nendpage\nenddocument\n",
                                      "r.vps", &error);
  ASSERT_TRUE(script) << error;
  PlotJob job(folder(), SmallPaper(200, 150, 1200), {}, "range");
  ASSERT_TRUE(job.attached());
  EXPECT_FALSE(PlayPlotScript(*script, job.table, job.device(), {job.DocInfo().lpszOutput, folder().path()}, &error));
  EXPECT_EQ(error, "r.vps:4:1: a length beyond 2^27 device pixels");
}

}  // namespace
