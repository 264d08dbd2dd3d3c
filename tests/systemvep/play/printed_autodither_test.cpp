// Autodither prints through offscreen tiles of 1024 x 1024 pixels: its
// pages must be the pages direct playing prints, pixel for pixel, whatever
// the page's size and however the drawing crosses the seams of the tiles,
// with the document and page calls made once each on the printer DC and
// every GDI object it makes deleted again.
//
// This program is built into a folder of its own: its plot jobs write
// Printer.ini beside it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "gdi_trace.h"
#include "plot_script.h"
#include "support/plot_job_fixture.h"
#include "support/scoped_gdi_object.h"
#include "support/temp_folder.h"

namespace {

const WORD kPatternRows[8] = {0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC};
// A 7 x 5 pattern, whose period divides no tile's corner: a pattern brush
// must line up with the page's origin, not the tile's.
const WORD kOddPatternRows[5] = {0x10, 0x7C, 0x10, 0x00, 0x44};
const DWORD kHostFlag = 0x100000;

// Paper of width x height pixels at 100 dpi (2.54 mm a 10 pixels).
DEVMODEW PaperOf(int width, int height) {
  return SmallPaper(static_cast<short>(width * 254 / 100), static_cast<short>(height * 254 / 100), 100);
}

struct Printed {
  std::vector<PngPixels> pages;
  std::vector<std::string> calls;  // on the printer DC, while the job closed
  size_t objectsLeft = 0;          // GDI objects alive after the job, beyond those before it
};

class Autodither : public ::testing::Test {
 protected:
  // The stock objects are made with the first DC of the process: made here,
  // they are not counted as a job's.
  Autodither() { DeleteDC(CreateCompatibleDC(nullptr)); }

  Printed Print(const PlotScript& script, const DEVMODEW& paper, PlotOptions options, const std::string& stem) {
    Printed printed;
    const size_t before = gditrace::LiveObjectCount();
    {
      PlotJob job(m_folder, paper, options, stem);
      EXPECT_TRUE(job.attached()) << stem;
      if (!job.attached()) return printed;
      SendScript(script, job.table, job.device(), job.DocInfo());
      gditrace::Enable(job.dc(), true);
      job.Detach();
      printed.calls = gditrace::Calls(job.dc());
      for (int n = 1; n <= job.PagesPrinted(); ++n) {
        PngPixels page;
        EXPECT_TRUE(job.ReadPage(n, &page));
        printed.pages.push_back(page);
      }
    }
    const size_t after = gditrace::LiveObjectCount();
    printed.objectsLeft = after > before ? after - before : 0;
    return printed;
  }

  // The script printed directly and in autodither; expects equal pages.
  void ExpectSamePages(const PlotScript& script, const DEVMODEW& paper, PlotOptions options, const std::string& stem) {
    options.autodither = false;
    const Printed direct = Print(script, paper, options, stem + "-direct");
    options.autodither = true;
    const Printed tiled = Print(script, paper, options, stem + "-tiled");
    ASSERT_EQ(tiled.pages.size(), direct.pages.size()) << stem;
    ASSERT_FALSE(direct.pages.empty()) << stem;
    for (size_t i = 0; i < direct.pages.size(); ++i) {
      EXPECT_EQ(DifferingPixels(tiled.pages[i], direct.pages[i]), 0) << stem << " page " << i + 1;
      EXPECT_LT(PixelsOf(direct.pages[i], 0xFFFFFF), direct.pages[i].width * direct.pages[i].height)
          << stem << " page " << i + 1 << " is blank";
    }
    EXPECT_EQ(tiled.objectsLeft, 0u) << stem;
  }

  HBITMAP pattern() const { return m_pattern; }
  HBITMAP oddPattern() const { return m_oddPattern; }
  TempFolder m_folder;

 private:
  ScopedGdiObject<HBITMAP> m_pattern{CreateBitmap(8, 8, 1, 1, kPatternRows)};
  ScopedGdiObject<HBITMAP> m_oddPattern{CreateBitmap(7, 5, 1, 1, kOddPatternRows)};
};

int Count(const std::vector<std::string>& calls, const std::string& name) {
  int n = 0;
  for (const std::string& c : calls) n += c.rfind(name + "(", 0) == 0;
  return n;
}

// Figures that cross the seams of the tiles at 1024 and 2048 pixels, in
// thin, wide, mitred and dashed pens, hatched and pattern brushes.
PlotScript SeamCrossing(HBITMAP pattern, HBITMAP oddPattern, int width, int height) {
  const PenRecord thin = {PS_SOLID | kHostFlag, 1, 0, RGB(0, 0, 200), 0x40000, 0, {}};
  const PenRecord wide = {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 24, 0, RGB(200, 0, 0), 0, 0, {}};
  const PenRecord mitred = {
      PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER, 15, 0, RGB(0, 150, 0), 0, 0, {}};
  const PenRecord dashed = {PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 5, 0, RGB(0, 0, 0), 0, 0, {}};
  const LOGBRUSH hatch = {BS_HATCHED, RGB(0, 120, 0), HS_DIAGCROSS};
  const LOGBRUSH patterned = {0x10000 | BS_PATTERN, RGB(0, 0, 200), reinterpret_cast<ULONG_PTR>(pattern)};
  PlotScript s = {Step(ScriptStep::kStartPage), PenStep(thin)};
  s.push_back(FigureStep(ScriptStep::kPolyline, {{0, 0}, {width - 1, height - 1}, {width - 1, 0}, {0, height - 1}}));
  s.push_back(FigureStep(ScriptStep::kPolyline, {{1023, 5}, {1024, 900}, {1025, 1800}, {2047, 2049}}));
  s.push_back(PenStep(mitred));
  s.push_back(PenStep(wide));
  s.push_back(BrushStep(hatch));
  s.push_back(FigureStep(ScriptStep::kPolygon, {{1000, 1000}, {1100, 990}, {1060, 1090}, {980, 1050}}));
  s.push_back(BrushStep(patterned));
  s.push_back(FigureStep(ScriptStep::kPolygon, {{2000, 100}, {2100, 100}, {2100, 1100}, {2000, 1100}}));
  s.push_back(BrushStep({0x10000 | BS_PATTERN, RGB(150, 0, 150), reinterpret_cast<ULONG_PTR>(oddPattern)}));
  s.push_back(FigureStep(ScriptStep::kPolygon, {{990, 990}, {1060, 985}, {1050, 1070}, {995, 1060}}));
  s.push_back(PenStep(dashed));
  s.push_back(FigureStep(ScriptStep::kPolyBezier, {{10, 1000}, {700, 3000}, {1500, -500}, {2400, 2100}}));
  // A path's curves are flattened on device pixels, where their rounding
  // depends on the coordinates: one that starts in an earlier tile must come
  // out as the page's curve, not as the curve moved into the tile.
  s.push_back(BrushStep(hatch));
  s.push_back(Step(ScriptStep::kBeginPath));
  s.push_back(FigureStep(ScriptStep::kPolyBezier, {{41, 467}, {334, 100}, {1169, 124}, {978, 558}}));
  s.push_back(FigureStep(ScriptStep::kPolyBezier, {{1462, 464}, {1205, 545}, {781, 27}, {961, 491}}));
  s.push_back(Step(ScriptStep::kEndPath));
  s.push_back(Step(ScriptStep::kStrokeAndFillPath));
  s.push_back(ValueStep(ScriptStep::kRop2, R2_XORPEN));
  s.push_back(FigureStep(ScriptStep::kPolyline, {{0, 1024}, {width, 1024}}));
  s.push_back(ValueStep(ScriptStep::kRop2, R2_COPYPEN));
  s.push_back(ClipStep({{1, {{500, 500}, {2200, 600}, {2100, 3000}, {400, 2500}}},
                        {2, {{1000, 1000}, {1500, 1000}, {1500, 1500}, {1000, 1500}}}}));
  s.push_back(FigureStep(ScriptStep::kPolygon, {{0, 0}, {width, 0}, {width, height}, {0, height}}));
  s.push_back(ClipStep({}));
  // A sharp miter (8 half widths long, within the limit of 10) whose tip
  // reaches 60 pixels into the next tile from a join 24 pixels before it.
  s.push_back(PenStep(mitred));
  s.push_back(FigureStep(ScriptStep::kPolyline, {{800, 955}, {1000, 980}, {800, 1005}}));
  s.push_back(Step(ScriptStep::kEndPage));
  return s;
}

TEST_F(Autodither, PrintsWhatDirectPlayingPrintsOnPagesOfEverySize) {
  struct Case {
    const char* name;
    int width, height;
    bool grid, insideClip;
  };
  const Case cases[] = {
      {"smaller-than-a-tile", 236, 177, false, false},
      {"smaller-with-grid", 236, 177, true, false},
      {"odd-size", 2500, 3333, false, false},
      {"odd-size-grid", 2500, 3333, true, false},
      {"odd-size-inside-clip", 2500, 3333, false, true},
      {"one-tile-exactly", 1024, 1024, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlotOptions options;
    options.grillwork = c.grid;
    options.insideClip = c.insideClip;
    ScriptMix mix;
    mix.width = c.width;
    mix.height = c.height;
    PlotScript script = RandomScript(static_cast<unsigned>(c.width + c.grid), mix, pattern());
    if (c.width > 2048) {
      const PlotScript seams = SeamCrossing(pattern(), oddPattern(), c.width, c.height);
      script.insert(script.end() - 1, seams.begin() + 1, seams.end() - 1);  // on the same page
    }
    ExpectSamePages(script, PaperOf(c.width, c.height), options, c.name);
  }
}

TEST_F(Autodither, RandomPlotsAcrossTileSeamsEqualDirectPlaying) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    ScriptMix mix;
    mix.width = 1500;
    mix.height = 1200;
    PlotOptions options;
    options.insideClip = seed % 2 == 0;
    ExpectSamePages(RandomScript(seed, mix, pattern()), PaperOf(1500, 1200), options, "random" + std::to_string(seed));
  }
}

// Text has no box the index can know: it is played in every tile, so a
// run across the seams of four tiles, straight or turned, with spacing or
// not, under the inside clip or not, prints as directly.
TEST_F(Autodither, TextAcrossTileSeamsEqualsDirectPlaying) {
  LOGFONTW font = {};
  font.lfHeight = -90;
  font.lfWeight = FW_BOLD;
  const char16_t face[] = u"DejaVu Sans";
  std::copy(std::begin(face), std::end(face), font.lfFaceName);
  LOGFONTW turned = font;
  turned.lfEscapement = turned.lfOrientation = 450;
  const PenRecord red = {PS_GEOMETRIC | PS_SOLID, 3, 0, RGB(200, 0, 0), 0, 0, {}};
  const PlotScript script = {Step(ScriptStep::kStartPage),
                             PenStep(red),
                             FigureStep(ScriptStep::kPolyline, {{0, 1000}, {1500, 1060}}),
                             TextStep(font, {700, 1060}, u"Seam crossing"),
                             TextStep(turned, {900, 1200}, u"turned", {80.5, 70.2, 90.9, 60, 75, 80}),
                             ClipStep({{1, {{800, 800}, {1300, 800}, {1300, 1150}, {800, 1150}}},
                                       {2, {{900, 900}, {1000, 900}, {1000, 1000}}}}),
                             TextStep(font, {850, 1040}, u"clipped"),
                             Step(ScriptStep::kEndPage)};
  for (bool insideClip : {false, true}) {
    SCOPED_TRACE(insideClip);
    PlotOptions options;
    options.insideClip = insideClip;
    ExpectSamePages(script, PaperOf(1500, 1200), options, insideClip ? "text-clip" : "text");
  }
}

TEST_F(Autodither, SeveralPagesCarryTheirStateAcrossAndKeepTheCallsOnThePrinterOnce) {
  const int width = 1300, height = 1100;  // 2 x 2 tiles
  PlotScript script;
  for (int page = 0; page < 3; ++page) {
    PlotScript one = SeamCrossing(pattern(), oddPattern(), width, height);
    if (page == 1) one.erase(one.begin() + 1);  // draws with the pen the first page left
    script.insert(script.end(), one.begin(), one.end());
    // State set between pages reaches the next page.
    script.push_back(
        PenStep({PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 7, 0, RGB(90, 0, 90), 0, 0, {}}));
    script.push_back(ValueStep(ScriptStep::kFillMode, WINDING));
    script.push_back(FigureStep(ScriptStep::kPolyline, {{0, 0}, {width, height}}));  // on no page: not drawn
  }
  PlotOptions options;
  options.grillwork = true;
  ExpectSamePages(script, PaperOf(width, height), options, "pages");

  options.autodither = true;
  const Printed tiled = Print(script, PaperOf(width, height), options, "pages-trace");
  EXPECT_EQ(Count(tiled.calls, "StartDocW"), 1);
  EXPECT_EQ(Count(tiled.calls, "StartPage"), 3);
  EXPECT_EQ(Count(tiled.calls, "EndPage"), 3);
  EXPECT_EQ(Count(tiled.calls, "EndDoc"), 1);
  EXPECT_EQ(Count(tiled.calls, "StretchBlt"), 3 * 4);
  EXPECT_EQ(Count(tiled.calls, "Polyline"), 0);  // nothing is drawn on the printer itself
  // Each copy lands where its tile belongs, 1:1, under HALFTONE with no clip.
  std::vector<std::string> copies;
  for (const std::string& c : tiled.calls)
    if (c.rfind("StretchBlt(", 0) == 0) copies.push_back(c.substr(0, c.find(", source=")));
  ASSERT_EQ(copies.size(), 12u);
  EXPECT_EQ(copies[0], "StretchBlt(x=0, y=0, width=1024, height=1024");
  EXPECT_EQ(copies[1], "StretchBlt(x=1024, y=0, width=276, height=1024");
  EXPECT_EQ(copies[2], "StretchBlt(x=0, y=1024, width=1024, height=76");
  EXPECT_EQ(copies[3], "StretchBlt(x=1024, y=1024, width=276, height=76");
  EXPECT_THAT(tiled.calls, testing::Contains("SetStretchBltMode(mode=4)"));
  EXPECT_THAT(tiled.calls, testing::Contains("SelectClipRgn(region=NULL)"));
}

TEST_F(Autodither, BadInputPrintsWhatCanBePrinted) {
  // A page of one pixel.
  {
    PlotScript script = {Step(ScriptStep::kStartPage), FigureStep(ScriptStep::kPolyline, {{-5, -5}, {5, 5}}),
                         Step(ScriptStep::kEndPage)};
    PlotOptions options;
    options.autodither = true;
    const Printed tiled = Print(script, PaperOf(1, 1), options, "one-pixel");
    ASSERT_EQ(tiled.pages.size(), 1u);
    EXPECT_EQ(tiled.pages[0].width, 1);
    EXPECT_EQ(tiled.pages[0].At(0, 0), 0x000000u);
    EXPECT_EQ(tiled.objectsLeft, 0u);
  }
  // A list without pages: the document opens and closes, nothing is copied.
  {
    PlotOptions options;
    options.autodither = true;
    const Printed tiled = Print({}, PaperOf(300, 300), options, "no-pages");
    EXPECT_TRUE(tiled.pages.empty());
    EXPECT_EQ(Count(tiled.calls, "StartDocW"), 1);
    EXPECT_EQ(Count(tiled.calls, "EndDoc"), 1);
    EXPECT_EQ(Count(tiled.calls, "StretchBlt"), 0);
    EXPECT_EQ(tiled.objectsLeft, 0u);
  }
  // Points near the 32-bit limits beside an ordinary figure.
  {
    const PenRecord wide = {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 9, 0, RGB(200, 0, 0), 0, 0, {}};
    PlotScript script = {Step(ScriptStep::kStartPage),
                         PenStep(wide),
                         FigureStep(ScriptStep::kPolyline, {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}),
                         FigureStep(ScriptStep::kPolygon, {{INT_MAX, 0}, {0, INT_MAX}, {INT_MIN, INT_MIN}}),
                         FigureStep(ScriptStep::kPolyline, {{10, 10}, {1200, 40}}),
                         FigureStep(ScriptStep::kPolyBezier, {{0, 0}, {INT_MAX, 5}, {INT_MIN, 9}, {1100, 50}}),
                         Step(ScriptStep::kEndPage)};
    for (bool insideClip : {false, true}) {
      SCOPED_TRACE(insideClip);
      PlotOptions options;
      options.insideClip = insideClip;
      ExpectSamePages(script, PaperOf(1300, 200), options, insideClip ? "limits-clip" : "limits");
    }
  }
}

// A printer DC whose page cannot be made (a sheet too large to hold) is
// never handed to the job: closing without one prints nothing and leaves
// nothing behind.
TEST_F(Autodither, WithoutAPrinterNothingIsPrintedAndNothingLeaks) {
  PlotOptions options;
  options.autodither = true;
  const PlotScript script = {Step(ScriptStep::kStartPage), FigureStep(ScriptStep::kPolyline, {{0, 0}, {9, 9}}),
                             Step(ScriptStep::kEndPage)};
  const size_t before = gditrace::LiveObjectCount();
  {
    PlotJob job(m_folder, SmallPaper(32000, 32000, 2400), options, "too-large");
    ASSERT_TRUE(job.attached());
    EXPECT_EQ(job.dc(), nullptr);
    SendScript(script, job.table, job.device(), job.DocInfo());
    job.Detach();
    EXPECT_EQ(job.PagesPrinted(), 0);
  }
  EXPECT_EQ(gditrace::LiveObjectCount(), before);
}

}  // namespace
