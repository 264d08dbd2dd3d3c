// Rotated and transformed text: the escapement and orientation, the
// alignment along the rotated baseline, mapping modes and world transforms.
//
// These follow Windows' documented behaviour where the reference GDI (Wine)
// departs from it: the OPAQUE cell behind rotated text is the rotated cell;
// alignments other than left and baseline move the run along and across
// the rotated baseline, by its logical extent and metrics; glyphs are stretched by unequal MM_ANISOTROPIC
// scales; under a y-up mapping mode the escapement still turns the text
// counterclockwise as it appears, and the text stays upright (only a world
// transform mirrors it).
#include <gtest/gtest.h>
#include <math.h>

#include <string>
#include <vector>

#include "support/scoped_gdi_object.h"
#include "test_surface.h"
#include "windows.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);

HFONT Arial16(LONG escapement = 0, LONG orientation = 0) {
  return CreateFontW(-16, 0, escapement, orientation, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
}

RECT BoxOf(const TestSurface& s, COLORREF color) {
  RECT box = {s.width(), s.height(), 0, 0};
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.At(x, y) == color) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  if (box.left >= box.right) box = {0, 0, 0, 0};
  return box;
}

// Every pixel that is not white, red or black: none.
bool OnlyInkAndBackground(const TestSurface& s) {
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.At(x, y) != kWhite && s.At(x, y) != kRed && s.At(x, y) != kBlack) return false;
  return true;
}

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// The cell of "HH" (24 wide, 14 + 3 high) drawn at (40, 40), for escapements
// that keep it square to the pixels, and every alignment's corner: the cell
// turns about the reference point with the text.
TEST(TextTransform, RotatedCellsTurnAboutTheReferencePoint) {
  struct Case {
    LONG escapement;
    UINT align;
    RECT cell;
  } cases[] = {
      {0, TA_LEFT | TA_TOP, {40, 40, 64, 57}},
      {900, TA_LEFT | TA_TOP, {40, 16, 57, 40}},       // runs up, its top to the left
      {900, TA_RIGHT | TA_TOP, {40, 40, 57, 64}},      // ends at the reference point
      {900, TA_LEFT | TA_BASELINE, {26, 16, 43, 40}},  // the baseline through the point
      // The turned descent and ascent are a hair off the device's axes, and
      // the offsets are cut to the pixel below or to the left: a pixel
      // along the baseline here, as the reference places the glyphs (its
      // ink: (25,29)-(37,50) and (26,40)-(38,61)).
      {900, TA_CENTER | TA_BOTTOM, {23, 27, 40, 51}},
      {1800, TA_LEFT | TA_TOP, {16, 23, 40, 40}},  // runs left, upside down
      {2700, TA_LEFT | TA_TOP, {23, 39, 40, 63}},  // runs down
      {2700, TA_RIGHT | TA_BOTTOM, {40, 16, 57, 40}},
      {4500, TA_LEFT | TA_TOP, {40, 16, 57, 40}},   // taken modulo 3600
      {-2700, TA_LEFT | TA_TOP, {40, 16, 57, 40}},  // -270 degrees is 90
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("escapement " + std::to_string(c.escapement) + " align " + std::to_string(c.align));
    TestSurface s(80, 80);
    ScopedSelection font(s.dc(), Arial16(c.escapement, c.escapement));
    SetTextAlign(s.dc(), c.align);
    SetBkColor(s.dc(), kRed);
    ASSERT_TRUE(TextOutW(s.dc(), 40, 40, u"HH", 2));
    const RECT red = BoxOf(s, kRed), black = BoxOf(s, kBlack);
    EXPECT_EQ(Describe(red), Describe(c.cell));
    // The ink lies inside the cell.
    EXPECT_GE(black.left, c.cell.left);
    EXPECT_GE(black.top, c.cell.top);
    EXPECT_LE(black.right, c.cell.right);
    EXPECT_LE(black.bottom, c.cell.bottom);
    EXPECT_TRUE(OnlyInkAndBackground(s));
  }
}

// A quarter turn of the glyphs turns their ink box about the glyph's
// origin. (Not pixel for pixel: the face's hinting instructions ask whether
// the glyph is rotated and hint a turned glyph differently.)
TEST(TextTransform, QuarterTurnTurnsTheGlyph) {
  TestSurface upright(30, 30), turned(30, 30);
  ScopedSelection f1(upright.dc(), Arial16()), f2(turned.dc(), Arial16(900, 900));
  SetBkMode(upright.dc(), TRANSPARENT);
  SetBkMode(turned.dc(), TRANSPARENT);
  SetTextAlign(upright.dc(), TA_BASELINE);
  SetTextAlign(turned.dc(), TA_BASELINE);
  ASSERT_TRUE(TextOutW(upright.dc(), 15, 20, u"H", 1));
  ASSERT_TRUE(TextOutW(turned.dc(), 15, 20, u"H", 1));
  const RECT a = BoxOf(upright, kBlack), b = BoxOf(turned, kBlack);
  // Upright, the ink is (1, -12)-(10, 0) from the origin; turned a quarter
  // counterclockwise, (-12, -10)-(0, -1).
  EXPECT_EQ(Describe(a), Describe({16, 8, 25, 20}));
  EXPECT_NEAR(b.left, 15 - 12, 1);
  EXPECT_NEAR(b.right, 15, 1);
  EXPECT_NEAR(b.top, 20 - 10, 1);
  EXPECT_NEAR(b.bottom, 20 - 1, 1);
}

// The reference GDI's images of "H" (Liberation Sans, 16 pixels per em,
// aliased) at the baseline point (14, 14) of a 28 x 28 surface, turned by
// the escapement: rows from `top`, every other row white.
TEST(TextTransform, QuarterTurnsAreTheReferences) {
  struct Case {
    LONG escapement;
    int top;
    std::vector<std::string> rows;
  } cases[] = {
      {900,
       4,
       {"..############..............", "..############..............", ".......#....................",
        ".......#....................", ".......#....................", ".......#....................",
        ".......#....................", "..############..............", "..############.............."}},
      {1800,
       14,
       {"....##.....##...............", "....##.....##...............", "....##.....##...............",
        "....##.....##...............", "....##.....##...............", "....##.....##...............",
        "....#########...............", "....##.....##...............", "....##.....##...............",
        "....##.....##...............", "....##.....##...............", "....##.....##..............."}},
      {2700,
       15,
       {"..............############..", "..............############..", "....................#.......",
        "....................#.......", "....................#.......", "....................#.......",
        "....................#.......", "..............############..", "..............############.."}},
  };
  for (const Case& c : cases) {
    TestSurface s(28, 28);
    ScopedSelection font(s.dc(), Arial16(c.escapement, c.escapement));
    SetBkMode(s.dc(), TRANSPARENT);
    SetTextAlign(s.dc(), TA_BASELINE);
    ASSERT_TRUE(TextOutW(s.dc(), 14, 14, u"H", 1));
    std::vector<std::string> expected(28, std::string(28, '.'));
    for (size_t i = 0; i < c.rows.size(); ++i) expected[c.top + i] = c.rows[i];
    EXPECT_EQ(s.Rows(), expected) << c.escapement << "\n" << Picture(s.Rows());
  }
}

// At 45 degrees the cell is a turned rectangle: its pixels fill the turned
// 24 x 17 box about the reference point, within a pixel of its edges.
TEST(TextTransform, FortyFiveDegrees) {
  TestSurface s(80, 80);
  ScopedSelection font(s.dc(), Arial16(450, 450));
  SetBkColor(s.dc(), kRed);
  ASSERT_TRUE(TextOutW(s.dc(), 20, 50, u"HH", 2));
  const double c = cos(M_PI / 4), sn = sin(M_PI / 4);
  int inside = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) {
      // Coordinates along the baseline (u) and down across it (v) from the
      // reference point, at the pixel's centre.
      const double px = x + 0.5 - 20, py = y + 0.5 - 50;
      const double u = px * c - py * sn, v = px * sn + py * c;
      const bool painted = s.At(x, y) != kWhite;
      if (u > 1 && u < 23 && v > 1 && v < 16) {
        EXPECT_TRUE(painted) << x << "," << y;
      }
      if (u < -1 || u > 25 || v < -1 || v > 18) {
        EXPECT_FALSE(painted) << x << "," << y;
      }
      inside += painted;
    }
  EXPECT_NEAR(inside, 24 * 17, 40);
}

// GM_ADVANCED: the orientation turns the glyphs, the escapement the
// baseline; here the run climbs while the glyphs stay upright.
TEST(TextTransform, OrientationApartFromEscapementInAdvancedMode) {
  TestSurface s(60, 60);
  SetGraphicsMode(s.dc(), GM_ADVANCED);
  ScopedSelection font(s.dc(), Arial16(900, 0));
  SetBkMode(s.dc(), TRANSPARENT);
  SetTextAlign(s.dc(), TA_BASELINE);
  ASSERT_TRUE(TextOutW(s.dc(), 10, 50, u"HH", 2));
  // Two upright H's, the second 12 pixels above the first.
  TestSurface one(60, 60);
  ScopedSelection f1(one.dc(), Arial16());
  SetBkMode(one.dc(), TRANSPARENT);
  SetTextAlign(one.dc(), TA_BASELINE);
  ASSERT_TRUE(TextOutW(one.dc(), 10, 50, u"H", 1));
  ASSERT_TRUE(TextOutW(one.dc(), 10, 38, u"H", 1));
  EXPECT_EQ(s.Rows(), one.Rows()) << Picture(s.Rows());
  // In GM_COMPATIBLE the orientation is ignored: the glyphs turn with the
  // escapement.
  TestSurface compatible(60, 60);
  ScopedSelection f2(compatible.dc(), Arial16(900, 0));
  SetBkMode(compatible.dc(), TRANSPARENT);
  SetTextAlign(compatible.dc(), TA_BASELINE);
  ASSERT_TRUE(TextOutW(compatible.dc(), 10, 50, u"HH", 2));
  EXPECT_NE(compatible.Rows(), one.Rows());
}

// A world transform that turns everything a quarter turn counterclockwise
// draws what the escapement 900 draws at the same device point.
TEST(TextTransform, WorldRotationMatchesTheEscapement) {
  TestSurface world(60, 60), escaped(60, 60);
  SetGraphicsMode(world.dc(), GM_ADVANCED);
  const XFORM turn = {0, -1, 1, 0, 10, 50};  // (x, y) -> (10 + y, 50 - x)
  ASSERT_TRUE(SetWorldTransform(world.dc(), &turn));
  ScopedSelection f1(world.dc(), Arial16()), f2(escaped.dc(), Arial16(900, 900));
  SetBkColor(world.dc(), kRed);
  SetBkColor(escaped.dc(), kRed);
  ASSERT_TRUE(TextOutW(world.dc(), 0, 0, u"HH", 2));
  ASSERT_TRUE(TextOutW(escaped.dc(), 10, 50, u"HH", 2));
  EXPECT_EQ(world.Rows({{kRed, 'r'}, {kBlack, '#'}, {kWhite, '.'}}),
            escaped.Rows({{kRed, 'r'}, {kBlack, '#'}, {kWhite, '.'}}))
      << Picture(world.Rows());
}

// Under a world transform that turns the text, TA_RIGHT ends the run at the
// reference point: the run starts its logical extent back along the turned
// baseline (the reference moves it back by a shorter extent of its own).
TEST(TextTransform, RightAlignedUnderAWorldTurnEndsAtThePoint) {
  TestSurface right(60, 100), left(60, 100);
  const XFORM turn = {0, -1, 1, 0, 10, 50};  // (x, y) -> (10 + y, 50 - x)
  for (TestSurface* s : {&right, &left}) {
    SetGraphicsMode(s->dc(), GM_ADVANCED);
    ASSERT_TRUE(SetWorldTransform(s->dc(), &turn));
    SetBkColor(s->dc(), kRed);
  }
  ScopedSelection f1(right.dc(), Arial16()), f2(left.dc(), Arial16());
  SIZE extent = {};
  ASSERT_TRUE(GetTextExtentPoint32W(left.dc(), u"HH", 2, &extent));
  EXPECT_EQ(extent.cx, 24);
  SetTextAlign(right.dc(), TA_RIGHT | TA_TOP);
  ASSERT_TRUE(TextOutW(right.dc(), 0, 0, u"HH", 2));
  ASSERT_TRUE(TextOutW(left.dc(), -extent.cx, 0, u"HH", 2));
  EXPECT_EQ(right.Rows({{kRed, 'r'}, {kBlack, '#'}, {kWhite, '.'}}),
            left.Rows({{kRed, 'r'}, {kBlack, '#'}, {kWhite, '.'}}))
      << Picture(right.Rows());
  // The cell: logical x from -24 to 0 and y from 0 to 17, turned.
  EXPECT_EQ(Describe(BoxOf(right, kRed)), Describe(RECT{10, 50, 27, 74}));
}

// A world transform that scales by 2 draws what a font twice the size draws.
TEST(TextTransform, WorldScaleMatchesALargerFont) {
  TestSurface scaled(60, 40), large(60, 40);
  SetGraphicsMode(scaled.dc(), GM_ADVANCED);
  const XFORM twice = {2, 0, 0, 2, 0, 0};
  ASSERT_TRUE(SetWorldTransform(scaled.dc(), &twice));
  ScopedSelection f1(scaled.dc(), Arial16());
  ScopedSelection f2(large.dc(), CreateFontW(-32, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial"));
  SetTextAlign(scaled.dc(), TA_CENTER | TA_BASELINE);
  SetTextAlign(large.dc(), TA_CENTER | TA_BASELINE);
  SetBkMode(scaled.dc(), TRANSPARENT);
  SetBkMode(large.dc(), TRANSPARENT);
  ASSERT_TRUE(TextOutW(scaled.dc(), 15, 15, u"Hi", 2));
  ASSERT_TRUE(TextOutW(large.dc(), 30, 30, u"Hi", 2));
  EXPECT_EQ(scaled.Rows(), large.Rows()) << Picture(scaled.Rows());
}

// MM_ANISOTROPIC with x scaled twice as much as y stretches the glyphs.
TEST(TextTransform, UnequalScalesStretchTheGlyphs) {
  TestSurface plain(60, 30), stretched(60, 30);
  ScopedSelection f1(plain.dc(), Arial16()), f2(stretched.dc(), Arial16());
  SetMapMode(stretched.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(stretched.dc(), 1, 1, nullptr);
  SetViewportExtEx(stretched.dc(), 2, 1, nullptr);
  SetBkMode(plain.dc(), TRANSPARENT);
  SetBkMode(stretched.dc(), TRANSPARENT);
  ASSERT_TRUE(TextOutW(plain.dc(), 0, 0, u"H", 1));
  ASSERT_TRUE(TextOutW(stretched.dc(), 0, 0, u"H", 1));
  const RECT a = BoxOf(plain, kBlack), b = BoxOf(stretched, kBlack);
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.bottom, b.bottom);
  EXPECT_NEAR(b.right - b.left, 2 * (a.right - a.left), 2);
  // Measured in logical units, the stretched font is the plain one, but for
  // the rounding of its advances, whole pixels of the doubled width.
  SIZE sa = {}, sb = {};
  ASSERT_TRUE(GetTextExtentPoint32W(plain.dc(), u"Hello", 5, &sa));
  ASSERT_TRUE(GetTextExtentPoint32W(stretched.dc(), u"Hello", 5, &sb));
  EXPECT_NEAR(sa.cx, sb.cx, 1);
  EXPECT_EQ(sa.cy, sb.cy);
}

// MM_LOMETRIC: y grows upwards, but the text stays upright: the bar of a T
// is at the top of its ink, the descender of a g at the bottom.
TEST(TextTransform, YUpMappingKeepsTextUpright) {
  for (int mode : {GM_COMPATIBLE, GM_ADVANCED}) {
    TestSurface s(60, 60);
    SetGraphicsMode(s.dc(), mode);
    SetMapMode(s.dc(), MM_LOMETRIC);
    // 40 tenths of a millimetre: about 15 pixels at 96 dpi.
    ScopedSelection font(s.dc(), CreateFontW(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial"));
    SetBkMode(s.dc(), TRANSPARENT);
    SetTextAlign(s.dc(), TA_LEFT | TA_TOP);
    ASSERT_TRUE(TextOutW(s.dc(), 10, -10, u"T", 1));  // device (4, 4)
    const RECT box = BoxOf(s, kBlack);
    ASSERT_GT(box.bottom - box.top, 6) << mode;
    auto inkIn = [&](int y) {
      int n = 0;
      for (int x = 0; x < 60; ++x) n += s.At(x, y) == kBlack;
      return n;
    };
    EXPECT_GT(inkIn(box.top), 3 * inkIn(box.bottom - 1)) << mode << Picture(s.Rows());
    // The escapement still turns the run counterclockwise as it appears.
    TestSurface up(60, 60);
    SetGraphicsMode(up.dc(), mode);
    SetMapMode(up.dc(), MM_LOMETRIC);
    ScopedSelection f2(up.dc(), CreateFontW(-40, 0, 900, 900, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial"));
    SetBkColor(up.dc(), kRed);
    ASSERT_TRUE(TextOutW(up.dc(), 10, -150, u"HH", 2));  // device (4, 57)
    const RECT cell = BoxOf(up, kRed);
    EXPECT_LE(cell.bottom, 57) << mode;  // above the reference point
    EXPECT_GE(cell.left, 4) << mode;     // its top to the left of the run
    EXPECT_GT(cell.bottom - cell.top, cell.right - cell.left) << mode;
  }
}

}  // namespace
