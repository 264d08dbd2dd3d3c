// Plots printed and checked by their pixels, in ways that must agree:
// direct playing and the same GDI calls made by hand, bridge mode and
// direct playing where their rules are the same (and where they are not,
// the differences on purpose), the inside clip and direct playing under the
// same region as the DC's clip (equal but along the region's boundary).
//
// This program is built into a folder of its own: its plot jobs write
// Printer.ini beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plot_script.h"
#include "printed_script.h"
#include "support/plot_job_fixture.h"
#include "support/scoped_current_directory.h"
#include "support/scoped_gdi_object.h"
#include "support/temp_folder.h"

namespace {

// 20 x 15 mm at 300 dpi: 236 x 177 pixels.
DEVMODEW Paper() { return SmallPaper(200, 150, 300); }

// An 8 x 8 monochrome pattern: a checkerboard of 2 x 2 squares.
const WORD kPatternRows[8] = {0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC};

const COLORREF kRed = RGB(220, 0, 0), kBlue = RGB(0, 0, 200), kGreen = RGB(0, 150, 0);

// A plot that holds each thing at least once: thin and wide pens, dashes,
// hatched and pattern brushes, ROP2 modes, both fill modes, paths filled and
// stroked, clip regions of each combine mode, curves.
PlotScript Showcase(HBITMAP pattern, bool dashes) {
  const DWORD flag = 0x100000;
  const PenRecord thin = {PS_SOLID | flag, 1, 0, kBlue, 0x40000, 0, {}};
  const PenRecord wide = {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 9, 0, kRed, 0, 0, {}};
  const PenRecord square = {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER, 5, 0, kGreen, 0, 0, {}};
  const DWORD dash = dashes ? PS_DASH : PS_SOLID;
  const PenRecord dashed = {PS_GEOMETRIC | dash | PS_ENDCAP_FLAT, 3, 0, kBlue, 0, 0, {}};
  const PenRecord user = {flag | PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 4, 0, kRed, 0x50000, 4, {6, 3, 2, 3}};
  const LOGBRUSH hatch = {BS_HATCHED, kGreen, HS_DIAGCROSS};
  const LOGBRUSH solid = {BS_SOLID, RGB(250, 200, 0), 0};
  const LOGBRUSH patterned = {0x10000 | BS_PATTERN, kBlue, reinterpret_cast<ULONG_PTR>(pattern)};
  std::vector<POINT> star;
  for (int i = 0; i < 5; ++i) {
    const double a = -M_PI / 2 + i * 4 * M_PI / 5;
    star.push_back({static_cast<LONG>(std::lround(60 + 45 * std::cos(a))),
                    static_cast<LONG>(std::lround(120 + 45 * std::sin(a)))});
  }
  PlotScript s = {Step(ScriptStep::kStartPage), PenStep(thin), BrushStep(solid)};
  s.push_back(FigureStep(ScriptStep::kPolyline, {{5, 5}, {230, 10}, {120, 170}}));
  s.push_back(PenStep(wide));
  s.push_back(FigureStep(ScriptStep::kPolyline, {{20, 30}, {90, 60}, {40, 90}}));
  s.push_back(BrushStep(hatch));
  s.push_back(FigureStep(ScriptStep::kPolygon, {{130, 20}, {220, 30}, {200, 80}, {140, 70}}));
  s.push_back(ValueStep(ScriptStep::kFillMode, WINDING));
  s.push_back(PenStep(square));
  s.push_back(BrushStep(patterned));
  s.push_back(FigureStep(ScriptStep::kPolygon, star));
  s.push_back(ValueStep(ScriptStep::kFillMode, ALTERNATE));
  s.push_back(FigureStep(ScriptStep::kPolygon, {{150, 100}, {230, 170}, {230, 100}, {150, 170}}));
  s.push_back(PenStep(dashed));
  s.push_back(FigureStep(ScriptStep::kPolyBezier, {{10, 170}, {60, 60}, {170, 200}, {225, 120}}));
  s.push_back(ValueStep(ScriptStep::kRop2, R2_XORPEN));
  s.push_back(FigureStep(ScriptStep::kPolyline, {{0, 100}, {236, 100}}));
  s.push_back(ValueStep(ScriptStep::kRop2, R2_NOTXORPEN));
  s.push_back(FigureStep(ScriptStep::kPolyline, {{0, 110}, {236, 130}}));
  s.push_back(ValueStep(ScriptStep::kRop2, R2_COPYPEN));
  s.push_back(PenStep(user));
  s.push_back(BrushStep(solid));
  s.push_back(Step(ScriptStep::kBeginPath));
  s.push_back(FigureStep(ScriptStep::kPolygon, {{100, 120}, {140, 120}, {140, 160}, {100, 160}}));
  s.push_back(FigureStep(ScriptStep::kPolygon, {{120, 140}, {160, 140}, {160, 175}, {120, 175}}));
  s.push_back(Step(ScriptStep::kEndPath));
  s.push_back(Step(ScriptStep::kStrokeAndFillPath));
  s.push_back(ValueStep(ScriptStep::kFillMode, WINDING));
  s.push_back(Step(ScriptStep::kBeginPath));
  s.push_back(FigureStep(ScriptStep::kPolyBezier, {{170, 40}, {200, 0}, {235, 60}, {200, 75}}));
  s.push_back(FigureStep(ScriptStep::kPolygon, {{180, 45}, {215, 45}, {215, 70}}));
  s.push_back(Step(ScriptStep::kEndPath));
  s.push_back(Step(ScriptStep::kFillPath));
  // One region of each combine mode in turn, a figure under each.
  const std::vector<POINT> base = {{10, 10}, {120, 10}, {120, 160}, {10, 160}};
  const std::vector<POINT> other = {{60, 40}, {200, 60}, {180, 150}, {50, 120}};
  for (int mode : {1, 2, 3, 4, 0, 5, -1}) {
    s.push_back(ClipStep({{1, base}, {mode, other}}));
    s.push_back(PenStep(mode % 2 ? wide : thin));
    s.push_back(FigureStep(ScriptStep::kPolyline, {{0, 20 + 20 * (mode + 1)}, {236, 30 + 20 * (mode + 1)}}));
  }
  s.push_back(ClipStep({}));
  s.push_back(Step(ScriptStep::kEndPage));
  return s;
}

class PrintedPlots : public ::testing::Test {
 protected:
  // The script played through a plot job with the options; its first page.
  PngPixels ThroughJob(const PlotScript& script, const PlotOptions& options, const std::string& stem) {
    return PrintThroughJob(m_folder, Paper(), script, options, stem);
  }
  PngPixels ByHand(const PlotScript& script, bool grid, const std::string& stem) {
    return PrintByHand(m_folder, Paper(), script, grid, stem);
  }
  HBITMAP pattern() const { return m_pattern; }

 private:
  TempFolder m_folder;
  ScopedGdiObject<HBITMAP> m_pattern{CreateBitmap(8, 8, 1, 1, kPatternRows)};
};

int NonWhite(const PngPixels& page) { return page.width * page.height - PixelsOf(page, 0xFFFFFF); }

// Direct playing makes the same GDI calls as the hand-made drawing: the
// pages are equal to the pixel, for the showcase and for random plots, with
// and without the grid.
TEST_F(PrintedPlots, DirectPlayingEqualsTheSameCallsMadeByHand) {
  const PngPixels played = ThroughJob(Showcase(pattern(), true), {}, "showcase");
  const PngPixels hand = ByHand(Showcase(pattern(), true), false, "showcase-hand");
  EXPECT_EQ(DifferingPixels(played, hand), 0);
  EXPECT_GT(NonWhite(played), 5000);
  for (unsigned seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    const bool grid = seed % 4 == 0;
    const PlotScript script = RandomScript(seed, ScriptMix{}, pattern());
    PlotOptions options;
    options.grillwork = grid;
    const std::string stem = "random" + std::to_string(seed);
    const PngPixels page = ThroughJob(script, options, stem);
    EXPECT_EQ(DifferingPixels(page, ByHand(script, grid, stem + "-hand")), 0);
    EXPECT_GT(NonWhite(page), 500);
  }
}

// An autodither job prints through offscreen tiles the page direct playing
// prints (printed_autodither_test.cpp has the pages of other sizes).
TEST_F(PrintedPlots, AutoditherPrintsTheDirectPage) {
  PlotOptions autodither;
  autodither.autodither = true;
  EXPECT_EQ(DifferingPixels(ThroughJob(Showcase(pattern(), true), autodither, "autodither"),
                            ThroughJob(Showcase(pattern(), true), {}, "direct")),
            0);
}

// A dump option dumps instead of printing; bridge mode prints at once and
// wins over the dump.
TEST_F(PrintedPlots, DumpPrintsNothingAndBridgeWinsOverIt) {
  TempFolder here;
  ScopedCurrentDirectory inHere(here.path());
  ASSERT_TRUE(inHere.entered());
  PlotOptions dump;
  dump.dump = 1;
  {
    TempFolder pages;
    PlotJob job(pages, Paper(), dump, "dumped");
    SendScript(Showcase(pattern(), true), job.table, job.device(), job.DocInfo());
    job.Detach();
    EXPECT_EQ(job.PagesPrinted(), 0);
  }
  dump.bridge = true;
  TempFolder pages;
  PlotJob job(pages, Paper(), dump, "bridge");
  SendScript(Showcase(pattern(), false), job.table, job.device(), job.DocInfo());
  job.Detach();
  EXPECT_EQ(job.PagesPrinted(), 1);
}

// Where bridge mode and direct playing follow the same rules (the pen and
// brush set before the first figure, thin pens with the host's flag, no
// pattern brushes, no clip rectangles given alone) their pages are equal.
TEST_F(PrintedPlots, BridgeModeEqualsDirectPlayingWhereTheRulesAgree) {
  ScriptMix agreeing;
  agreeing.patternBrushes = false;
  agreeing.thinPensWithoutFlag = false;
  agreeing.rectangleClips = false;
  for (unsigned seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    PlotOptions direct, bridge;
    direct.grillwork = bridge.grillwork = seed % 3 == 0;
    bridge.bridge = true;
    const PlotScript script = RandomScript(seed, agreeing, pattern());
    const std::string stem = "agree" + std::to_string(seed);
    EXPECT_EQ(DifferingPixels(ThroughJob(script, bridge, stem + "-bridge"), ThroughJob(script, direct, stem)), 0);
  }
}

// The rules that differ on purpose, each on its own. (The thin pen without
// the host's flag, ExtCreatePen of width 1 in bridge mode and CreatePen when
// played, shows in the calls only: the platform draws a geometric pen of
// width 1 with the pixels of a cosmetic one.)
TEST_F(PrintedPlots, BridgeModeDiffersOnPurpose) {
  PlotOptions bridge;
  bridge.bridge = true;
  const std::vector<POINT> line = {{10, 50}, {220, 50}};
  {
    SCOPED_TRACE("before any pen: grey in bridge mode, black when played");
    const PlotScript script = {Step(ScriptStep::kStartPage), FigureStep(ScriptStep::kPolyline, line),
                               Step(ScriptStep::kEndPage)};
    const PngPixels b = ThroughJob(script, bridge, "grey"), d = ThroughJob(script, {}, "black");
    EXPECT_EQ(PixelsOf(b, 0xCCCCCC), 210);
    EXPECT_EQ(PixelsOf(d, 0x000000), 210);
  }
  {
    SCOPED_TRACE("a clip rectangle: as given in bridge mode, one pixel wider every way when played");
    const PenRecord pen = {PS_GEOMETRIC | PS_SOLID, 4, 0, kBlue, 0, 0, {}};
    const LOGBRUSH brush = {BS_SOLID, kBlue, 0};
    const PlotScript script = {Step(ScriptStep::kStartPage),
                               PenStep(pen),
                               BrushStep(brush),
                               ClipStep({{1, {{10, 20}, {110, 20}, {110, 150}, {10, 150}}}}),
                               FigureStep(ScriptStep::kPolygon, {{-5, -5}, {250, -5}, {250, 190}, {-5, 190}}),
                               Step(ScriptStep::kEndPage)};
    // IntersectClipRect leaves out the right and bottom edges: 100 x 130
    // pixels, and 102 x 132 widened.
    EXPECT_EQ(PixelsOf(ThroughJob(script, bridge, "as-given"), 0x0000C8), 100 * 130);
    EXPECT_EQ(PixelsOf(ThroughJob(script, {}, "widened"), 0x0000C8), 102 * 132);
  }
  {
    SCOPED_TRACE("a pattern style: a hatch in bridge mode, the pattern when played");
    const PenRecord pen = {PS_GEOMETRIC | PS_SOLID, 2, 0, kRed, 0, 0, {}};
    const LOGBRUSH brush = {0x10000 | BS_PATTERN, kBlue, reinterpret_cast<ULONG_PTR>(pattern())};
    const PlotScript script = {Step(ScriptStep::kStartPage), PenStep(pen), BrushStep(brush),
                               FigureStep(ScriptStep::kPolygon, {{20, 20}, {200, 20}, {200, 150}, {20, 150}}),
                               Step(ScriptStep::kEndPage)};
    EXPECT_GT(DifferingPixels(ThroughJob(script, bridge, "hatch"), ThroughJob(script, {}, "pattern")), 1000);
  }
}

// ---- The inside clip -------------------------------------------------

std::vector<POINT> Box(int left, int top, int right, int bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// Two regions: an L, (20, 20)-(200, 150) without (110, 20)-(200, 90), and a
// frame, (20, 20)-(200, 150) without (80, 60)-(140, 110), whose hole makes
// parts with holes.
const ClipChain kL = {{1, Box(20, 20, 200, 150)}, {2, Box(110, 20, 200, 90)}};
const ClipChain kFrame = {{1, Box(20, 20, 200, 150)}, {2, Box(80, 60, 140, 110)}};

// The distance of a point from the outlines of a region's polygons.
double DistanceToOutlines(const ClipChain& region, double x, double y) {
  double best = 1e30;
  for (const auto& element : region) {
    const std::vector<POINT>& p = element.second;
    for (size_t i = 0; i < p.size(); ++i) {
      const double ax = p[i].x, ay = p[i].y, bx = p[(i + 1) % p.size()].x, by = p[(i + 1) % p.size()].y;
      const double dx = bx - ax, dy = by - ay, length = dx * dx + dy * dy;
      double t = length > 0 ? ((x - ax) * dx + (y - ay) * dy) / length : 0;
      t = std::max(0.0, std::min(1.0, t));
      best = std::min(best, std::hypot(x - (ax + t * dx), y - (ay + t * dy)));
    }
  }
  return best;
}

struct Differences {
  int alongBoundary = 0;  // within the band around the region's outlines
  int elsewhere = 0;
};

Differences Classify(const PngPixels& a, const PngPixels& b, const ClipChain& region, double band) {
  Differences d;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.At(x, y) != b.At(x, y))
        ++(DistanceToOutlines(region, x + 0.5, y + 0.5) <= band ? d.alongBoundary : d.elsewhere);
  return d;
}

// A random plot for the inside clip, of figures whose cuts by the regions
// above fall on whole points, so that only the rules along the boundary
// differ: polylines of horizontal, vertical and 45-degree sides, convex
// polygons (rectangles, some with 45-degree corners cut), paths of one such
// polygon, solid pens of the eight widths, every brush, both fill modes,
// the ROP2 modes that paint a pixel twice as they paint it once (a polyline
// cut into pieces that overlap is painted twice where they do). While the
// pen is wider than one pixel a polyline keeps its first side alone: GDI
// draws a wide polyline as one polygon, the outline of its sides and joins,
// whose edges take other pixels than the same side drawn alone. The region
// is set after the first pen and brush; *widest receives the widest pen.
PlotScript InsideClipScript(unsigned seed, HBITMAP pattern, const ClipChain& region, int* widest) {
  ScriptMix mix;
  mix.rightAngles = true;
  mix.dashes = false;
  mix.curves = false;
  mix.clips = false;
  PlotScript random = RandomScript(seed, mix, pattern);
  std::mt19937 rng(seed * 7919u);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  static const int kOnceOrTwice[] = {R2_COPYPEN, R2_MASKPEN, R2_MERGEPEN, R2_NOTCOPYPEN, R2_MASKPENNOT, R2_MERGEPENNOT};
  PlotScript script;
  *widest = 1;
  DWORD penWidth = 1;
  bool inPath = false;
  for (ScriptStep step : random) {
    if (step.kind == ScriptStep::kBeginPath) inPath = true;
    if (step.kind == ScriptStep::kEndPath) inPath = false;
    if (step.kind == ScriptStep::kRop2) step.value = kOnceOrTwice[pick(0, 5)];
    if (step.kind == ScriptStep::kPolyline && penWidth > 1) step.points.resize(2);
    if (step.kind == ScriptStep::kPolygon) {
      // A convex polygon in place of the random one; a path keeps one.
      if (inPath && script.back().kind == ScriptStep::kPolygon) continue;
      const int left = pick(-10, 200), top = pick(-10, 150), w = pick(20, 120), h = pick(20, 100);
      const int c = pick(0, 1) ? pick(1, std::min(w, h) / 2 - 1) : 0;
      step.points = c ? std::vector<POINT>{{left + c, top},         {left + w - c, top},     {left + w, top + c},
                                           {left + w, top + h - c}, {left + w - c, top + h}, {left + c, top + h},
                                           {left, top + h - c},     {left, top + c}}
                      : Box(left, top, left + w, top + h);
    }
    if (step.kind == ScriptStep::kPen) {
      penWidth = step.pen.elpWidth ? step.pen.elpWidth : 1;
      *widest = std::max(*widest, static_cast<int>(penWidth));
    }
    script.push_back(step);
    if (script.size() == 3) script.push_back(ClipStep(region));
  }
  return script;
}

// With the inside clip on, a page equals direct playing under the same
// region as the DC's clip but along the region's boundary, where the rules
// differ on purpose: a line is cut at the boundary (whose points belong to
// the region) and ends there with its pen's cap, where the DC's clip cuts
// the drawn stroke along the boundary instead; a polygon or path cut by the
// region is outlined along the cut too, by its pen's width; a figure in the
// minimal rectangle is drawn uncut, its stroke reaching past the boundary by
// half its pen's width. Every difference lies within the band of half the
// widest pen times the square root of 2 (an outline along the cut, mitred
// at a right-angled corner of the region, reaches that far) and 2 pixels
// more around the region's outlines; their number is reported.
constexpr double kBandPerWidth = 0.7072;  // half of the square root of 2, rounded up

TEST_F(PrintedPlots, InsideClipEqualsDirectPlayingUnderTheSameClipButAlongItsBoundary) {
  PlotOptions inside;
  inside.insideClip = true;
  {
    SCOPED_TRACE("a polygon over the frame's hole, cut into a part with a hole");
    const PenRecord pen = {PS_GEOMETRIC | PS_SOLID | PS_JOIN_MITER, 3, 0, kRed, 0, 0, {}};
    const LOGBRUSH brush = {BS_SOLID, kBlue, 0};
    const PlotScript script = {Step(ScriptStep::kStartPage),
                               PenStep(pen),
                               BrushStep(brush),
                               ClipStep(kFrame),
                               FigureStep(ScriptStep::kPolygon, Box(40, 40, 180, 130)),
                               Step(ScriptStep::kEndPage)};
    const PngPixels clipped = ThroughJob(script, inside, "hole-inside");
    const Differences d = Classify(clipped, ThroughJob(script, {}, "hole-direct"), kFrame, kBandPerWidth * 3 + 2);
    EXPECT_EQ(d.elsewhere, 0);
    EXPECT_GT(PixelsOf(clipped, 0x0000C8), 100 * 80);
  }
  for (const auto& [name, region] : {std::pair{"L", kL}, std::pair{"frame", kFrame}}) {
    long long along = 0, pixels = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(seed));
      int widest = 1;
      const PlotScript script = InsideClipScript(seed, pattern(), region, &widest);
      const std::string stem = std::string(name) + std::to_string(seed);
      const PngPixels clipped = ThroughJob(script, inside, stem + "-inside");
      const PngPixels direct = ThroughJob(script, {}, stem + "-direct");
      ASSERT_EQ(clipped.width, direct.width);
      const Differences d = Classify(clipped, direct, region, kBandPerWidth * widest + 2);
      EXPECT_EQ(d.elsewhere, 0);
      EXPECT_GT(NonWhite(direct), 500);
      along += d.alongBoundary;
      pixels += NonWhite(direct);
    }
    RecordProperty(std::string(name) + "_differing_along_boundary", std::to_string(along));
    std::printf("inside clip, %s: %lld pixels differ along the boundary, of %lld drawn, in 12 plots\n", name, along,
                pixels);
  }
}

// Two differences that reach into the region, each within a bound. A dashed
// line entering the region is cut at the boundary and its dashes start
// there afresh: they differ from the DC-clipped line's along the line
// alone. A curve across the boundary is cut as the polyline that follows it
// (a quarter pixel away at most), not as the platform flattens it: its
// pixels stay within one pixel of the DC-clipped curve's.
TEST_F(PrintedPlots, InsideClipDashesAndCurvesDifferWithinABound) {
  PlotOptions inside;
  inside.insideClip = true;
  const PenRecord dashed = {PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 3, 0, kRed, 0, 0, {}};
  const LOGBRUSH brush = {BS_SOLID, kBlue, 0};
  {
    SCOPED_TRACE("dashes");
    const std::vector<POINT> line = {{0, 130}, {230, 130}};  // enters the L's foot at x = 20
    const PlotScript script = {Step(ScriptStep::kStartPage),
                               PenStep(dashed),
                               BrushStep(brush),
                               ClipStep(kL),
                               FigureStep(ScriptStep::kPolyline, line),
                               Step(ScriptStep::kEndPage)};
    const PngPixels a = ThroughJob(script, inside, "dash-inside"), b = ThroughJob(script, {}, "dash-direct");
    int differing = 0, offTheLine = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        if (a.At(x, y) == b.At(x, y)) continue;
        ++differing;
        offTheLine += std::abs(y + 0.5 - 130) > 2.5;
      }
    EXPECT_EQ(offTheLine, 0);
    std::printf("inside clip, a dashed line entering the region: %d pixels differ along it\n", differing);
  }
  {
    SCOPED_TRACE("curve");
    const PenRecord pen = {PS_GEOMETRIC | PS_SOLID, 2, 0, kGreen, 0, 0, {}};
    const PlotScript script = {Step(ScriptStep::kStartPage),
                               PenStep(pen),
                               BrushStep(brush),
                               ClipStep(kL),
                               FigureStep(ScriptStep::kPolyBezier, {{5, 160}, {60, -40}, {170, 260}, {230, 40}}),
                               Step(ScriptStep::kEndPage)};
    const PngPixels a = ThroughJob(script, inside, "curve-inside"), b = ThroughJob(script, {}, "curve-direct");
    int differing = 0, unmatched = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        if (a.At(x, y) == b.At(x, y)) continue;
        ++differing;
        if (DistanceToOutlines(kL, x + 0.5, y + 0.5) <= 3) continue;
        // A pixel of the curve in one page has one of the curve's colour
        // next to it in the other, and the other way round.
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
          for (int dx = -1; dx <= 1 && !near; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= a.width || ny >= a.height) continue;
            near = a.At(x, y) == 0xFFFFFF ? b.At(nx, ny) == 0xFFFFFF || a.At(nx, ny) == b.At(x, y)
                                          : b.At(nx, ny) == a.At(x, y);
          }
        unmatched += !near;
      }
    EXPECT_EQ(unmatched, 0);
    EXPECT_GT(PixelsOf(a, 0x009600), 150);
    std::printf("inside clip, a curve across the boundary: %d pixels differ, each next to the other's curve\n",
                differing);
  }
}

// A polyline that doubles back across the boundary is cut into pieces that
// overlap where it doubled back: one wide polyline paints its overlap once,
// two pieces twice. Under a mode that paints a pixel twice as once nothing
// shows; under R2_XORPEN the overlap differs, and nothing else does beyond
// the band along the boundary.
TEST_F(PrintedPlots, InsideClipPiecesOfAPolylineOverlapWhereItDoublesBack) {
  PlotOptions inside;
  inside.insideClip = true;
  const PenRecord pen = {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_ROUND, 5, 0, kRed, 0, 0, {}};
  for (int rop : {R2_COPYPEN, R2_XORPEN}) {
    SCOPED_TRACE(rop);
    const PlotScript script = {Step(ScriptStep::kStartPage),
                               PenStep(pen),
                               ValueStep(ScriptStep::kRop2, rop),
                               ClipStep(kL),
                               FigureStep(ScriptStep::kPolyline, {{40, 50}, {150, 50}, {60, 50}}),
                               Step(ScriptStep::kEndPage)};
    const std::string stem = "back" + std::to_string(rop);
    const PngPixels a = ThroughJob(script, inside, stem + "-inside"), b = ThroughJob(script, {}, stem + "-direct");
    int offBand = 0, onOverlap = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        if (a.At(x, y) == b.At(x, y) || DistanceToOutlines(kL, x + 0.5, y + 0.5) <= kBandPerWidth * 5 + 2) continue;
        const bool overlap = x >= 60 && x < 110 && std::abs(y + 0.5 - 50) <= 3;
        ++(overlap ? onOverlap : offBand);
      }
    EXPECT_EQ(offBand, 0);
    if (rop == R2_COPYPEN)
      EXPECT_EQ(onOverlap, 0);
    else
      EXPECT_GT(onOverlap, 100);
  }
}

// A wide polyline whose joins lie on both sides of the region's boundary:
// cut into pieces by the player, it differs from the polyline the DC clips
// only within the band along the boundary.
TEST_F(PrintedPlots, InsideClipWidePolylineWithJoinsAcrossTheBoundary) {
  PlotOptions inside;
  inside.insideClip = true;
  const PenRecord pen = {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, 17, 0, kRed, 0, 0, {}};
  const PlotScript script = {Step(ScriptStep::kStartPage), PenStep(pen), ClipStep(kL),
                             FigureStep(ScriptStep::kPolyline, {{152, 154}, {185, 154}, {110, 154}, {164, 100}}),
                             Step(ScriptStep::kEndPage)};
  const PngPixels cut = ThroughJob(script, inside, "joined-inside"), direct = ThroughJob(script, {}, "joined-direct");
  const Differences d = Classify(cut, direct, kL, kBandPerWidth * 17 + 2);
  EXPECT_GT(d.alongBoundary, 0);
  EXPECT_EQ(d.elsewhere, 0);
}

}  // namespace
