// The figure and path steps under the inside clip: the bounding-box
// shortcuts, lines cut with QM_ClipLine, polygons intersected with the
// region, paths collected and filled under the three bounding-box tests,
// and ApplyInsideClip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "job/plot_context.h"
#include "play/inside_clip.h"
#include "player_fixture.h"
#include "support/temp_folder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Figure = std::vector<POINT>;

// What S_SetClipRgn under the inside clip asks of the printer DC.
const Lines kClipCalls = {"GetDeviceCaps(index=8)", "GetDeviceCaps(index=10)"};
// A polygon intersected with the region is filled by the DC's present mode.
const std::string kAskFillMode = "GetPolyFillMode()";

Lines After(const Lines& first, const Lines& then) {
  Lines all = first;
  all.insert(all.end(), then.begin(), then.end());
  return all;
}

// Even-odd test of a point against a polygon.
bool Inside(const Figure& polygon, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const double xi = polygon[i].x, yi = polygon[i].y, xj = polygon[j].x, yj = polygon[j].y;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

// The filled shapes the trace shows: one ring for a Polygon, the rings of
// a PolyPolygon (filled together, even-odd across them, as their holes run
// against their outer ring).
using Shape = std::vector<Figure>;
std::vector<Shape> TracedShapes(const Lines& calls) {
  std::vector<Shape> shapes;
  for (const std::string& call : calls) {
    if (CallName(call) == "Polygon") shapes.push_back({TracedPoints(call)});
    if (CallName(call) != "PolyPolygon") continue;
    const Figure all = TracedPoints(call);
    Shape shape;
    size_t at = call.find("counts=[") + 8, used = 0;
    while (at < call.size() && call[at] != ']') {
      const size_t count = std::stoul(call.substr(at));
      shape.push_back(Figure(all.begin() + used, all.begin() + used + count));
      used += count;
      at = call.find_first_of(",]", at);
      if (call[at] == ',') ++at;
    }
    shapes.push_back(shape);
  }
  return shapes;
}

bool InShape(const Shape& shape, double x, double y) {
  bool in = false;
  for (const Figure& ring : shape) in ^= Inside(ring, x, y);
  return in;
}

bool InAny(const std::vector<Shape>& shapes, double x, double y) {
  return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) { return InShape(s, x, y); });
}

CRect ShapeBounds(const Shape& shape) {
  Figure all;
  for (const Figure& ring : shape) all.insert(all.end(), ring.begin(), ring.end());
  return Bounds(all);
}

class InsideClipSteps : public InsideClipTest {
 protected:
  // Forgets what was recorded: the next case records its own list.
  void Restart() {
    job->head->next = nullptr;
    job->tail = job->head;
  }
  // The region (20, 20)-(200, 150), a rectangle: its minimal rectangle is
  // itself.
  void RecordRectClip() { RecordClip({{1, Corners(20, 20, 200, 150)}}); }
};

// A figure whose bounds equal the minimal rectangle is drawn as it is (the
// bounds are inclusive); one point beyond on any side sends it through the
// line clipping, which keeps the part on the region's edge.
TEST_F(InsideClipSteps, MinimalRectBoundsAreInclusive) {
  struct Case {
    const char* name;
    Figure line;
    std::string drawn;
  };
  const Case cases[] = {
      {"exactly the minimal rectangle", {{20, 20}, {200, 150}}, PolylineCall({{20, 20}, {200, 150}})},
      {"one beyond on the left", {{19, 20}, {200, 20}}, PolylineCall({{20, 20}, {200, 20}})},
      {"one beyond on the right", {{20, 20}, {201, 20}}, PolylineCall({{20, 20}, {200, 20}})},
      {"one beyond on the top", {{20, 19}, {20, 150}}, PolylineCall({{20, 20}, {20, 150}})},
      {"one beyond on the bottom", {{20, 20}, {20, 151}}, PolylineCall({{20, 20}, {20, 150}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    RecordRectClip();
    RecordPolyline(c.line);
    EXPECT_THAT(PlayedSteps(), ElementsAreArray(After(kClipCalls, {c.drawn})));
  }
  Restart();
  RecordRectClip();
  RecordPolygon(Corners(20, 20, 200, 150));
  RecordPolyBezier({{20, 20}, {200, 20}, {20, 150}, {200, 150}});
  EXPECT_THAT(PlayedSteps(),
              ElementsAreArray(After(kClipCalls, {PolygonCall(Corners(20, 20, 200, 150)),
                                                  PolyBezierCall({{20, 20}, {200, 20}, {20, 150}, {200, 150}})})));
  EXPECT_EQ(job->hasClipMinRect, 1);
  EXPECT_EQ(CRect(job->clipMinRect), CRect(20, 20, 200, 150));
}

TEST_F(InsideClipSteps, FiguresWhollyOutsideDrawNothing) {
  RecordRectClip();
  RecordPolyline({{0, 5}, {230, 5}, {230, 170}});
  RecordPolygon({{205, 155}, {230, 160}, {210, 170}});
  RecordPolyBezier({{0, 0}, {100, 10}, {150, 10}, {230, 0}});
  EXPECT_THAT(PlayedSteps(), ElementsAreArray(After(kClipCalls, {kAskFillMode})));
}

// A bar across both arms of a U is drawn as one Polygon for each part.
TEST_F(InsideClipSteps, PolygonCutIntoPartsIsOnePolygonEach) {
  RecordClip({{1, Corners(20, 20, 200, 150)}, {2, Corners(80, 20, 140, 110)}});
  RecordPolygon(Corners(10, 40, 220, 60));
  const Lines steps = PlayedSteps();
  ASSERT_EQ(steps.size(), kClipCalls.size() + 3) << ::testing::PrintToString(steps);
  EXPECT_EQ(steps[kClipCalls.size()], kAskFillMode);
  std::vector<CRect> parts;
  for (const Shape& shape : TracedShapes(steps)) {
    ASSERT_EQ(shape.size(), 1u);
    const Figure& polygon = shape[0];
    CRect rect;
    ASSERT_EQ(polygon.size(), 4u);
    ASSERT_TRUE(VEPDriver::IsRect(polygon.data(), &rect));
    parts.push_back(rect);
  }
  std::sort(parts.begin(), parts.end(), [](const CRect& a, const CRect& b) { return a.left < b.left; });
  EXPECT_THAT(parts, ElementsAre(CRect(20, 40, 80, 60), CRect(140, 40, 200, 60)));
}

// A part with a hole is drawn as its rings in one PolyPolygon, the hole
// running against the outer ring: the cut by which the region's outline
// reaches the hole is no edge of the figure and is not drawn.
TEST_F(InsideClipSteps, PartWithAHoleIsDrawnAsItsRingsWithoutTheCut) {
  RecordClip({{1, Corners(20, 20, 200, 150)}, {2, Corners(80, 60, 140, 110)}});
  RecordPolygon(Corners(10, 10, 220, 160));
  const Lines steps = PlayedSteps();
  ASSERT_EQ(steps.size(), kClipCalls.size() + 2) << ::testing::PrintToString(steps);
  EXPECT_EQ(CallName(steps.back()), "PolyPolygon");
  const std::vector<Shape> shapes = TracedShapes(steps);
  ASSERT_EQ(shapes.size(), 1u);
  ASSERT_EQ(shapes[0].size(), 2u);
  std::vector<CRect> rings;
  long long areas[2];
  for (int i = 0; i < 2; ++i) {
    const Figure& ring = shapes[0][i];
    ASSERT_EQ(ring.size(), 4u);
    CRect rect;
    ASSERT_TRUE(VEPDriver::IsRect(ring.data(), &rect));
    rings.push_back(rect);
    areas[i] = 0;
    for (size_t a = 0, b = ring.size() - 1; a < ring.size(); b = a++)
      areas[i] += static_cast<long long>(ring[b].x) * ring[a].y - static_cast<long long>(ring[a].x) * ring[b].y;
  }
  std::sort(rings.begin(), rings.end(), [](const CRect& a, const CRect& b) { return a.left < b.left; });
  EXPECT_THAT(rings, ElementsAre(CRect(20, 20, 200, 150), CRect(80, 60, 140, 110)));
  EXPECT_LT(areas[0] * areas[1], 0) << "the hole runs the same way as the outer ring";
}

// While a path is open the figures are collected, not drawn; a fill of an
// empty collection draws nothing and leaves the DC's fill mode.
TEST_F(InsideClipSteps, OpenPathCollectsAndEmptyFillDrawsNothing) {
  RecordRectClip();
  plot::BeginPath(device());
  RecordPolyline({{0, 0}, {100, 100}});
  RecordPolygon({{30, 30}, {60, 30}, {60, 60}});
  RecordPolyBezier({{30, 30}, {40, 50}, {50, 50}, {60, 30}});
  plot::EndPath(device());
  EXPECT_THAT(PlayedSteps(), ElementsAreArray(kClipCalls));
  EXPECT_EQ(job->region.m_end - job->region.m_begin, 3);
  EXPECT_EQ(job->pathOpen, 0);

  Restart();
  RecordRectClip();
  plot::BeginPath(device());
  RecordPolygon({});
  plot::EndPath(device());
  plot::FillPath(device());
  plot::StrokeAndFillPath(device());
  SetPolyFillMode(dc(), WINDING);
  EXPECT_THAT(PlayedSteps(), ElementsAreArray(kClipCalls));
  EXPECT_EQ(GetPolyFillMode(dc()), WINDING);
}

// A five-pointed star whose top point crosses the region's edge: by the
// winding rule its centre is filled, by the alternate rule it is not. The
// recorded mode reaches the DC at once, so the clipped polygon follows it.
TEST_F(InsideClipSteps, ClippedPolygonFollowsTheFillModeTheHostSet) {
  Figure star;
  for (int i = 0; i < 5; ++i) {
    const double angle = -M_PI / 2 + i * 4 * M_PI / 5;  // every second point of a pentagon
    star.push_back({static_cast<LONG>(std::lround(110 + 70 * std::cos(angle))),
                    static_cast<LONG>(std::lround(85 + 70 * std::sin(angle)))});
  }
  ASSERT_LT(star[0].y, 20);  // the top point lies above the region
  for (int mode : {WINDING, ALTERNATE}) {
    SCOPED_TRACE(mode);
    Restart();
    RecordRectClip();
    plot::SetPolyFillMode(device(), mode);
    RecordPolygon(star);
    const Lines steps = PlayedSteps();
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(steps[2], "SetPolyFillMode(mode=" + std::to_string(mode) + ")");
    const std::vector<Shape> drawn = TracedShapes(steps);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(InAny(drawn, 110.5, 85.5), mode == WINDING);
    EXPECT_TRUE(InAny(drawn, 110.5, 40.5));  // inside a point of the star
    for (const Shape& shape : drawn) EXPECT_GE(ShapeBounds(shape).top, 20);
  }
}

// The path tests with a minimal rectangle: a path inside it is drawn as it
// is, one wholly outside the clip box not at all, any other cut to the
// region. The fill mode kept for the path reaches the DC before the fill.
TEST_F(InsideClipSteps, PathFillWithAMinimalRectangle) {
  struct Case {
    const char* name;
    Figure figure;
    bool drawn;
    CRect clipped;  // the bounds of the polygon drawn when cut; empty: drawn as it is
  };
  const Case cases[] = {
      {"inside the minimal rectangle", {{20, 20}, {200, 20}, {200, 150}}, true, CRect()},
      {"wholly right of the clip box", {{200, 30}, {230, 30}, {230, 60}}, false, CRect()},
      {"wholly below the clip box", {{30, 150}, {60, 160}, {30, 170}}, false, CRect()},
      {"wholly left of the clip box", {{0, 30}, {19, 30}, {19, 60}}, false, CRect()},
      {"across the right edge", Corners(150, 40, 230, 80), true, CRect(150, 40, 200, 80)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    RecordRectClip();
    plot::SetPolyFillMode(device(), ALTERNATE);
    plot::BeginPath(device());
    RecordPolygon(c.figure);
    plot::EndPath(device());
    plot::FillPath(device());
    const Lines steps = PlayedSteps();
    const Lines before = After(kClipCalls, {"SetPolyFillMode(mode=1)"});
    if (!c.drawn) {
      EXPECT_THAT(steps, ElementsAreArray(before));
      continue;
    }
    ASSERT_EQ(steps.size(), before.size() + 5) << ::testing::PrintToString(steps);
    EXPECT_EQ(steps[before.size()], "BeginPath()");
    if (c.clipped.IsRectNull()) {
      EXPECT_EQ(steps[before.size() + 1], PolygonCall(c.figure));
    } else {
      EXPECT_EQ(CallName(steps[before.size() + 1]), "Polygon");
      EXPECT_EQ(Bounds(TracedPoints(steps[before.size() + 1])), c.clipped);
    }
    EXPECT_THAT(Lines(steps.end() - 3, steps.end()), ElementsAre("EndPath()", "SetPolyFillMode(mode=1)", "FillPath()"));
  }
}

// StrokeAndFillPath under the inside clip outlines with the thin pen of
// the last pen's colour.
TEST_F(InsideClipSteps, StrokeAndFillPathOutlinesThin) {
  const PenRecord wide = {PS_GEOMETRIC | PS_SOLID, 9, 0, RGB(0, 0, 255), 0, 0, {}};
  plot::SetPen(device(), &wide);
  RecordRectClip();
  plot::BeginPath(device());
  RecordPolygon({{30, 30}, {60, 30}, {60, 60}});
  plot::EndPath(device());
  plot::StrokeAndFillPath(device());
  const std::string widePen = "extpen{style=0x00010000, width=9, brush=0, color=0x00FF0000, hatch=0, entries=[]}";
  EXPECT_THAT(PlayedSteps(),
              ElementsAreArray(After({Select(widePen)},
                                     After(kClipCalls, {"BeginPath()", PolygonCall({{30, 30}, {60, 30}, {60, 60}}),
                                                        "EndPath()", "SetPolyFillMode(mode=0)",
                                                        Select("pen{style=0x00000000, width=0, color=0x00FF0000}"),
                                                        "StrokeAndFillPath()", Select(widePen)}))));
}

// Without a minimal rectangle (a region the library finds none in), the
// winding rule tests the path's box against the region: nothing when they
// do not meet, the path as it is when the region cuts less than 2 units of
// its box each way, else the cut path. Under the alternate rule the path
// is always cut.
class PathWithoutMinimalRect : public InsideClipSteps {
 protected:
  void SetUp() override {
    InsideClipSteps::SetUp();
    // An L: (20, 20)-(200, 150) without (110, 20)-(200, 90).
    job->clipData = VEPDriver::QM_CreateRectRgnData(POINT{20, 20}, POINT{200, 150});
    ASSERT_NE(job->clipData, nullptr);
    job->clipData->next = VEPDriver::QM_CreateRectRgnData(POINT{110, 20}, POINT{200, 90});
    job->clipData->next->mode = 2;
    CRect box;
    ASSERT_FALSE(VEPDriver::QM_StandardClipRgn(job->clipData, &box));
    job->clipRgn = new CWrenRgn(job->clipData);
    job->clipBox = box;
    job->clipIsRect = 0;
    job->hasClipMinRect = 0;
  }
};

TEST_F(PathWithoutMinimalRect, WindingRuleTestsTheBoxAgainstTheRegion) {
  struct Case {
    const char* name;
    int mode;
    CRect figure;
    int drawn;      // 0 nothing, 1 as it is, 2 cut
    CRect clipped;  // bounds of what is drawn when cut
  };
  const Case cases[] = {
      {"winding, inside", WINDING, CRect(30, 30, 100, 140), 1, CRect()},
      {"winding, in the notch", WINDING, CRect(150, 30, 190, 80), 0, CRect()},
      {"winding, one beyond the region", WINDING, CRect(19, 30, 100, 140), 1, CRect()},
      {"winding, two beyond the region", WINDING, CRect(18, 30, 100, 140), 2, CRect(20, 30, 100, 140)},
      {"winding, into the notch", WINDING, CRect(30, 30, 150, 140), 2, CRect(30, 30, 150, 140)},
      {"alternate, inside", ALTERNATE, CRect(30, 30, 100, 140), 2, CRect(30, 30, 100, 140)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    plot::SetPolyFillMode(device(), c.mode);
    plot::BeginPath(device());
    const Figure figure = Corners(c.figure.left, c.figure.top, c.figure.right, c.figure.bottom);
    RecordPolygon(figure);
    plot::EndPath(device());
    plot::FillPath(device());
    const Lines steps = PlayedSteps();
    const std::string mode = "SetPolyFillMode(mode=" + std::to_string(c.mode) + ")";
    if (c.drawn == 0) {
      EXPECT_THAT(steps, ElementsAre(mode));
      continue;
    }
    ASSERT_GE(steps.size(), 6u) << ::testing::PrintToString(steps);
    EXPECT_EQ(steps[1], "BeginPath()");
    EXPECT_THAT(Lines(steps.end() - 3, steps.end()), ElementsAre("EndPath()", mode, "FillPath()"));
    const std::vector<Shape> drawn = TracedShapes(steps);
    if (c.drawn == 1) {
      EXPECT_EQ(steps[2], PolygonCall(figure));
      continue;
    }
    CRect bounds(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    for (const Shape& shape : drawn) {
      const CRect b = ShapeBounds(shape);
      bounds = CRect(std::min(bounds.left, b.left), std::min(bounds.top, b.top), std::max(bounds.right, b.right),
                     std::max(bounds.bottom, b.bottom));
      EXPECT_FALSE(InShape(shape, 150.5, 50.5)) << "drawn in the notch";
    }
    EXPECT_EQ(bounds, c.clipped);
  }
}

// Figures of a cut path are filled together by the path's rule: two
// overlapping squares of the same direction cover their overlap under the
// winding rule and leave it out under the alternate rule. A curve is cut
// as the curve, not as its control polygon.
TEST_F(PathWithoutMinimalRect, CutPathKeepsItsFillRuleAndItsCurves) {
  for (int mode : {WINDING, ALTERNATE}) {
    SCOPED_TRACE(mode);
    Restart();
    plot::SetPolyFillMode(device(), mode);
    plot::BeginPath(device());
    RecordPolygon(Corners(10, 100, 60, 140));  // across the region's left edge
    RecordPolygon(Corners(40, 110, 90, 145));
    plot::EndPath(device());
    plot::FillPath(device());
    const std::vector<Shape> drawn = TracedShapes(PlayedSteps());
    EXPECT_EQ(InAny(drawn, 50.5, 120.5), mode == WINDING);
    EXPECT_TRUE(InAny(drawn, 30.5, 120.5));
    EXPECT_TRUE(InAny(drawn, 80.5, 140.5));
    EXPECT_FALSE(InAny(drawn, 15.5, 120.5));  // outside the region
  }
  // A bulge whose control points reach y = 40 and whose curve peaks at
  // y = 0.75 x 40 + 0.25 x 140 = 65, under the alternate rule (always cut).
  Restart();
  plot::SetPolyFillMode(device(), ALTERNATE);
  plot::BeginPath(device());
  RecordPolyBezier({{30, 140}, {30, 40}, {100, 40}, {100, 140}});
  plot::EndPath(device());
  plot::FillPath(device());
  const std::vector<Shape> drawn = TracedShapes(PlayedSteps());
  ASSERT_EQ(drawn.size(), 1u);
  const CRect bounds = ShapeBounds(drawn[0]);
  EXPECT_GE(bounds.top, 64);
  EXPECT_LE(bounds.top, 66);
  EXPECT_EQ(bounds.bottom, 140);
}

// A curve across the region's edge is cut as the polyline that follows it:
// no PolyBezier of a cut control polygon, every point inside the region,
// and the curve's end kept.
TEST_F(InsideClipSteps, CurveAcrossTheEdgeIsCutAsItsPolyline) {
  RecordRectClip();
  const Figure curve = {{0, 100}, {60, 0}, {120, 200}, {180, 100}};
  RecordPolyBezier(curve);
  const Lines steps = PlayedSteps();
  ASSERT_GT(steps.size(), kClipCalls.size());
  Figure last;
  for (size_t i = kClipCalls.size(); i < steps.size(); ++i) {
    EXPECT_EQ(CallName(steps[i]), "Polyline");
    last = TracedPoints(steps[i]);
    for (const POINT& p : last) {
      EXPECT_TRUE(p.x >= 20 && p.x <= 200 && p.y >= 20 && p.y <= 150) << p.x << "," << p.y;
    }
  }
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back().x, 180);
  EXPECT_EQ(last.back().y, 100);
}

// Before the document's first S_SetClipRgn the inside clip is the page:
// a polygon and a line across its edge are cut to it.
TEST_F(InsideClipSteps, BeforeTheFirstClipRegionFiguresAreCutToThePage) {
  TempFolder folder;
  const std::u16string output = Wide(folder.File("page.png"));
  const DOCINFOW info = {sizeof(DOCINFOW), u"page", output.c_str(), nullptr, 0};
  plot::StartDoc(device(), &info);
  RecordPolygon(Corners(200, 100, 300, 200));
  RecordPolyline({{100, 100}, {300, 100}});
  RecordPolyline({{10, 10}, {50, 60}});
  const Lines steps = PlayedSteps();
  ASSERT_EQ(steps.size(), 7u) << ::testing::PrintToString(steps);
  EXPECT_EQ(CallName(steps[0]), "StartDocW");
  EXPECT_THAT(Lines(steps.begin() + 1, steps.begin() + 4), ElementsAreArray(After(kClipCalls, {kAskFillMode})));
  EXPECT_EQ(CallName(steps[4]), "Polygon");
  EXPECT_EQ(Bounds(TracedPoints(steps[4])), CRect(200, 100, 236, 177));
  EXPECT_EQ(steps[5], PolylineCall({{100, 100}, {236, 100}}));
  EXPECT_EQ(steps[6], PolylineCall({{10, 10}, {50, 60}}));
}

// ApplyInsideClip: nothing without the inside clip; the clip box while the
// region is a rectangle or has no region object; else the region's
// polygons made the DC's clip path.
TEST_F(PathWithoutMinimalRect, ApplyInsideClipCalls) {
  PlaybackState state = {dc(), device(), job, nullptr, 0, nullptr, nullptr, 1};
  Calls();
  ApplyInsideClip(state);
  const Lines calls = Calls();
  ASSERT_EQ(calls.size(), 4u) << ::testing::PrintToString(calls);
  EXPECT_EQ(calls[0], "BeginPath()");
  EXPECT_EQ(CallName(calls[1]), "Polygon");
  EXPECT_EQ(Bounds(TracedPoints(calls[1])), CRect(20, 20, 200, 150));
  EXPECT_THAT(Lines(calls.begin() + 2, calls.end()), ElementsAre("EndPath()", "SelectClipPath(mode=5)"));

  job->clipIsRect = 1;
  ApplyInsideClip(state);
  EXPECT_THAT(Calls(), ElementsAre(ClipRect(20, 20, 200, 150)));
  job->clipIsRect = 0;
  CWrenRgn* region = job->clipRgn;
  job->clipRgn = nullptr;
  ApplyInsideClip(state);
  EXPECT_THAT(Calls(), ElementsAre(ClipRect(20, 20, 200, 150)));
  job->clipRgn = region;
  job->useInsideClip = 0;
  ApplyInsideClip(state);
  EXPECT_THAT(Calls(), IsEmpty());
}

// On paper: after ApplyInsideClip a fill of the whole page reaches the
// pixels of the L by GDI's rule for filled figures (left and top edges in,
// right and bottom edges out), and none when the region is empty.
TEST_F(PathWithoutMinimalRect, ApplyInsideClipConfinesAFillToTheRegion) {
  TempFolder folder;
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty);
    if (empty) {
      delete job->clipRgn;
      job->clipRgn = new CWrenRgn();
    }
    const std::u16string output = Wide(folder.File(empty ? "empty.png" : "l.png"));
    const DOCINFOW info = {sizeof(DOCINFOW), u"clip", output.c_str(), nullptr, 0};
    ASSERT_GT(StartDocW(dc(), &info), 0);
    StartPage(dc());
    const int saved = SaveDC(dc());
    PlaybackState state = {dc(), device(), job, nullptr, 0, nullptr, nullptr, 1};
    ApplyInsideClip(state);
    PatBlt(dc(), 0, 0, 236, 177, BLACKNESS);
    RestoreDC(dc(), saved);
    EndPage(dc());
    EndDoc(dc());
    PngPixels page;
    ASSERT_TRUE(ReadPng(folder.File(std::string(empty ? "empty" : "l") + "-1.png"), page));
    int wrong = 0;
    for (int y = 0; y < page.height; ++y)
      for (int x = 0; x < page.width; ++x) {
        const bool inL = x >= 20 && x < 200 && y >= 20 && y < 150 && !(x >= 110 && y < 90);
        wrong += (page.At(x, y) == 0) != (inL && !empty);
      }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
