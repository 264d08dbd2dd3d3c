// Text printed and checked by its pixels: recording and playing prints what
// the same GDI calls made by hand print, bridge mode prints what recording
// and playing print, autodither what direct playing prints, and under the
// inside clip no text is printed outside the region.
//
// The pages are compared with each other, never with stored images, so the
// comparisons hold whatever glyphs the platform draws. Whether text reaches
// the page at all is checked on its own, and skipped while the platform's
// ExtTextOutW paints no pixel.
//
// This program is built into a folder of its own: its plot jobs write
// Printer.ini beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plot_script.h"
#include "printed_script.h"
#include "support/plot_job_fixture.h"
#include "support/scoped_gdi_object.h"
#include "support/temp_folder.h"

namespace {

const WORD kPatternRows[8] = {0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC};
const COLORREF kRed = RGB(220, 0, 0), kBlue = RGB(0, 0, 200);

LOGFONTW Font(LONG height, LONG escapement, LONG weight, const char16_t* face) {
  LOGFONTW font = {};
  font.lfHeight = height;
  font.lfEscapement = escapement;
  font.lfOrientation = escapement;
  font.lfWeight = weight;
  for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) font.lfFaceName[i] = face[i];
  return font;
}

// True when ExtTextOutW paints pixels: "HH" drawn in black on a white
// memory DC changes one of them.
bool PlatformDrawsGlyphs() {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -64, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP surface = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool painted = false;
  if (surface && bits) {
    HGDIOBJ keptBitmap = SelectObject(dc, surface);
    std::fill_n(static_cast<DWORD*>(bits), 64 * 64, 0x00FFFFFFu);
    const LOGFONTW log = Font(-32, 0, FW_BOLD, u"DejaVu Sans");
    HFONT font = CreateFontIndirectW(&log);
    HGDIOBJ keptFont = SelectObject(dc, font);
    SetTextColor(dc, 0);
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 4, 4, u"HH", 2);
    painted = std::any_of(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + 64 * 64,
                          [](DWORD pixel) { return (pixel & 0x00FFFFFFu) != 0x00FFFFFFu; });
    SelectObject(dc, keptFont);
    DeleteObject(font);
    SelectObject(dc, keptBitmap);
  }
  if (surface) DeleteObject(surface);
  DeleteDC(dc);
  return painted;
}

// Skips the rest of a test that needs glyphs on the page.
#define SKIP_UNTIL_GLYPHS_ARE_DRAWN() \
  if (!PlatformDrawsGlyphs()) GTEST_SKIP() << "the platform draws no glyphs yet"

// A region that is no rectangle: (20, 20)-(200, 150) without
// (110, 20)-(200, 90).
std::vector<POINT> Box(int left, int top, int right, int bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}
const ClipChain kL = {{1, Box(20, 20, 200, 150)}, {2, Box(110, 20, 200, 90)}};

// Where (x, y) lies against the L: inside, outside, or within `band` of
// its outline.
enum class Side { kInside, kOutside, kBoundary };
Side SideOfL(double x, double y, double band) {
  const auto inBox = [](double px, double py, double l, double t, double r, double b) {
    return px >= l && px <= r && py >= t && py <= b;
  };
  const bool outer = inBox(x, y, 20 - band, 20 - band, 200 + band, 150 + band);
  const bool innerOuter = inBox(x, y, 20 + band, 20 + band, 200 - band, 150 - band);
  const bool cut = inBox(x, y, 110 - band, 20 - band, 200 + band, 90 + band);
  const bool innerCut = inBox(x, y, 110 + band, 20 + band, 200 - band, 90 - band);
  if (innerOuter && !cut) return Side::kInside;
  if (!outer || innerCut) return Side::kOutside;
  return Side::kBoundary;
}

// A page of text in three faces, straight and turned a quarter, with and
// without spacing, in the colours of two pens (the second set before a
// pattern brush, whose colour the text does not take), some of it under a
// clip region of two polygons.
PlotScript TextPlot(HBITMAP pattern) {
  const PenRecord red = {PS_GEOMETRIC | PS_SOLID, 2, 0, kRed, 0, 0, {}};
  const PenRecord blue = {PS_SOLID | 0x100000, 1, 0, kBlue, 0x40000, 0, {}};
  const LOGBRUSH patterned = {0x10000 | BS_PATTERN, RGB(0, 150, 0), reinterpret_cast<ULONG_PTR>(pattern)};
  const LOGFONTW sans = Font(-28, 0, FW_NORMAL, u"DejaVu Sans");
  const LOGFONTW serif = Font(-22, 0, FW_BOLD, u"Liberation Serif");
  const LOGFONTW turned = Font(-18, 900, FW_NORMAL, u"Liberation Sans");
  return {
      Step(ScriptStep::kStartPage),
      TextStep(sans, {8, 30}, u"Plan A-1"),
      PenStep(red),
      FigureStep(ScriptStep::kPolyline, {{5, 40}, {230, 40}}),
      TextStep(sans, {8, 70}, u"spaced", {14.9, 12.2, -3.7, 20.5, 9.99, 11.0}),
      TextStep(serif, {120, 70}, u"\u00c9t\u00e9 \u00df"),
      PenStep(blue),
      BrushStep(patterned),
      TextStep(turned, {215, 170}, u"vertical"),
      ClipStep({{1, Box(0, 80, 150, 177)}, {2, Box(60, 120, 100, 177)}}),
      TextStep(serif, {10, 140}, u"clipped text, cut"),
      ClipStep({}),
      TextStep(sans, {-10, 176}, u"off the page"),
      Step(ScriptStep::kEndPage),
  };
}

// The same plot without its text.
PlotScript WithoutText(PlotScript script) {
  script.erase(
      std::remove_if(script.begin(), script.end(), [](const ScriptStep& s) { return s.kind == ScriptStep::kText; }),
      script.end());
  return script;
}

class PrintedText : public ::testing::Test {
 protected:
  // 20 x 15 mm at 300 dpi: 236 x 177 pixels.
  static DEVMODEW Paper() { return SmallPaper(200, 150, 300); }

  // The script played through a plot job with the options; its first page.
  PngPixels ThroughJob(const PlotScript& script, const PlotOptions& options, const std::string& stem) {
    return PrintThroughJob(m_folder, Paper(), script, options, stem);
  }
  // The script drawn by hand on a printer DC; its first page.
  PngPixels ByHand(const PlotScript& script, const std::string& stem) {
    return PrintByHand(m_folder, Paper(), script, /*grid=*/false, stem);
  }
  HBITMAP pattern() const { return m_pattern; }

 private:
  TempFolder m_folder;
  ScopedGdiObject<HBITMAP> m_pattern{CreateBitmap(8, 8, 1, 1, kPatternRows)};
};

TEST_F(PrintedText, RecordingAndPlayingPrintsTheSameCallsMadeByHand) {
  const PngPixels played = ThroughJob(TextPlot(pattern()), {}, "played");
  EXPECT_EQ(DifferingPixels(played, ByHand(TextPlot(pattern()), "hand")), 0);
}

TEST_F(PrintedText, BridgeModePrintsWhatRecordingAndPlayingPrint) {
  PlotOptions bridge;
  bridge.bridge = true;
  EXPECT_EQ(
      DifferingPixels(ThroughJob(TextPlot(pattern()), bridge, "bridge"), ThroughJob(TextPlot(pattern()), {}, "direct")),
      0);
}

TEST_F(PrintedText, AutoditherPrintsWhatDirectPlayingPrints) {
  PlotOptions autodither;
  autodither.autodither = true;
  EXPECT_EQ(DifferingPixels(ThroughJob(TextPlot(pattern()), autodither, "tiled"),
                            ThroughJob(TextPlot(pattern()), {}, "untiled")),
            0);
}

// Text across the L's outline: under the inside clip nothing is printed
// outside the region, and inside it the text is as printed unclipped
// (within a pixel of the outline the two ways of clipping may take other
// pixels).
TEST_F(PrintedText, UnderTheInsideClipNoTextIsPrintedOutsideTheRegion) {
  const LOGFONTW big = Font(-40, 0, FW_BOLD, u"DejaVu Sans");
  const PenRecord red = {PS_GEOMETRIC | PS_SOLID, 1, 0, kRed, 0, 0, {}};
  PlotScript script = {Step(ScriptStep::kStartPage),
                       PenStep(red),
                       ClipStep(kL),
                       TextStep(big, {0, 60}, u"WWWWWW"),
                       TextStep(big, {60, 100}, u"MMMMMM"),
                       TextStep(big, {10, 165}, u"gggggg"),
                       Step(ScriptStep::kEndPage)};
  PlotOptions inside;
  inside.insideClip = true;
  const PngPixels clipped = ThroughJob(script, inside, "inside");
  script.erase(script.begin() + 2);  // no clip region
  const PngPixels unclipped = ThroughJob(script, {}, "unclipped");
  ASSERT_EQ(clipped.width, unclipped.width);
  ASSERT_EQ(clipped.height, unclipped.height);
  int outside = 0, differingInside = 0;
  for (int y = 0; y < clipped.height; ++y)
    for (int x = 0; x < clipped.width; ++x) {
      switch (SideOfL(x + 0.5, y + 0.5, 1.5)) {
        case Side::kOutside:
          outside += clipped.At(x, y) != 0xFFFFFF;
          break;
        case Side::kInside:
          differingInside += clipped.At(x, y) != unclipped.At(x, y);
          break;
        case Side::kBoundary:
          break;
      }
    }
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(differingInside, 0);
}

// ---- Text reaches the page --------------------------------------------

TEST_F(PrintedText, TextIsPrintedWhereItIsDrawn) {
  SKIP_UNTIL_GLYPHS_ARE_DRAWN();
  PlotOptions bridge;
  bridge.bridge = true;
  for (const PlotOptions& options : {PlotOptions{}, bridge}) {
    SCOPED_TRACE(options.bridge ? "bridge" : "played");
    const std::string stem = options.bridge ? "bridge" : "played";
    const PngPixels page = ThroughJob(TextPlot(pattern()), options, stem);
    const PngPixels bare = ThroughJob(WithoutText(TextPlot(pattern())), options, stem + "-bare");
    // The first line, "Plan A-1" in black above the red line.
    int black = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 120; ++x) black += page.At(x, y) == 0x000000;
    EXPECT_GT(black, 50);
    EXPECT_GT(DifferingPixels(page, bare), 500);
  }
}

TEST_F(PrintedText, UnderTheInsideClipTextIsPrintedInsideTheRegion) {
  SKIP_UNTIL_GLYPHS_ARE_DRAWN();
  const LOGFONTW big = Font(-40, 0, FW_BOLD, u"DejaVu Sans");
  const PlotScript script = {Step(ScriptStep::kStartPage), ClipStep(kL), TextStep(big, {0, 60}, u"WWWWWW"),
                             Step(ScriptStep::kEndPage)};
  PlotOptions inside;
  inside.insideClip = true;
  const PngPixels clipped = ThroughJob(script, inside, "inside");
  int inked = 0;
  for (int y = 0; y < clipped.height; ++y)
    for (int x = 0; x < clipped.width; ++x)
      inked += SideOfL(x + 0.5, y + 0.5, 1.5) == Side::kInside && clipped.At(x, y) != 0xFFFFFF;
  EXPECT_GT(inked, 100);
}

}  // namespace
