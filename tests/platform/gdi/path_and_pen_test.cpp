// Paths (collection, the calls that use them up, GetPath) and geometric
// pens on axis-aligned figures, whose pixels can be counted by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/scoped_gdi_object.h"
#include "test_surface.h"

namespace {

TEST(Paths, DrawingCallsCollectInsteadOfDrawing) {
  TestSurface s(8, 8);
  HDC dc = s.dc();
  EXPECT_FALSE(EndPath(dc));  // no path open
  EXPECT_FALSE(CloseFigure(dc));
  EXPECT_TRUE(BeginPath(dc));
  MoveToEx(dc, 1, 1, nullptr);
  LineTo(dc, 6, 1);
  LineTo(dc, 6, 6);
  CloseFigure(dc);
  EXPECT_FALSE(FillPath(dc));  // not ended yet
  EXPECT_TRUE(EndPath(dc));
  EXPECT_EQ(Picture(s.Rows()), Picture(std::vector<std::string>(8, "........")));  // nothing drawn
  POINT pts[8];
  BYTE types[8];
  ASSERT_EQ(GetPath(dc, nullptr, nullptr, 0), 3);
  ASSERT_EQ(GetPath(dc, pts, types, 8), 3);
  EXPECT_EQ(types[0], PT_MOVETO);
  EXPECT_EQ(types[1], PT_LINETO);
  EXPECT_EQ(types[2], PT_LINETO | PT_CLOSEFIGURE);
  EXPECT_EQ(pts[2].x, 6);
  EXPECT_EQ(pts[2].y, 6);
  EXPECT_TRUE(StrokePath(dc));
  EXPECT_FALSE(StrokePath(dc));  // used up
  EXPECT_EQ(Picture(s.Rows()),
            Picture({"........", ".######.", "..#...#.", "...#..#.", "....#.#.", ".....##.", "......#.", "........"}));
}

TEST(Paths, FillAndStrokeAndFillEndThePath) {
  TestSurface s(8, 4);
  HDC dc = s.dc();
  ScopedSelection red(dc, CreateSolidBrush(RGB(255, 0, 0)));
  BeginPath(dc);
  const POINT box[4] = {{1, 0}, {7, 0}, {7, 3}, {1, 3}};
  Polygon(dc, box, 4);
  EndPath(dc);
  EXPECT_TRUE(StrokeAndFillPath(dc));
  // The outline covers x 1..7 and y 0..3; the fill is what lies inside it.
  EXPECT_EQ(Picture(s.Rows({{RGB(0, 0, 0), '#'}, {RGB(255, 0, 0), 'r'}, {RGB(255, 255, 255), '.'}})),
            Picture({".#######", ".#rrrrr#", ".#rrrrr#", ".#######"}));
  EXPECT_FALSE(FillPath(dc));
  BeginPath(dc);
  Polygon(dc, box, 4);
  EndPath(dc);
  s.Fill(RGB(255, 255, 255));
  EXPECT_TRUE(FillPath(dc));
  EXPECT_EQ(Picture(s.Rows(RGB(255, 0, 0))), Picture({".######.", ".######.", ".######.", "........"}));
  BeginPath(dc);
  Polygon(dc, box, 4);
  EXPECT_TRUE(AbortPath(dc));
  EXPECT_FALSE(EndPath(dc));
}

TEST(Paths, BezierFiguresFlatten) {
  TestSurface s(4, 4);
  HDC dc = s.dc();
  BeginPath(dc);
  const POINT curve[4] = {{0, 0}, {0, 30}, {30, 30}, {30, 0}};
  PolyBezier(dc, curve, 4);
  EndPath(dc);
  BYTE types[4];
  POINT pts[4];
  ASSERT_EQ(GetPath(dc, pts, types, 4), 4);
  EXPECT_EQ(types[1], PT_BEZIERTO);
  EXPECT_TRUE(FlattenPath(dc));
  int n = GetPath(dc, nullptr, nullptr, 0);
  EXPECT_GT(n, 4);
  std::vector<POINT> flat(n);
  std::vector<BYTE> flatTypes(n);
  GetPath(dc, flat.data(), flatTypes.data(), n);
  for (int i = 1; i < n; ++i) EXPECT_EQ(flatTypes[i], PT_LINETO);
  EXPECT_EQ(flat.back().x, 30);
  EXPECT_EQ(flat.back().y, 0);
  for (const POINT& p : flat) EXPECT_LE(p.y, 23);  // the curve's peak: 3/4 of the control points' 30
}

HPEN Geometric(int width, DWORD capAndJoin) {
  LOGBRUSH brush = {BS_SOLID, RGB(0, 0, 0), 0};
  return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | capAndJoin, static_cast<DWORD>(width), &brush, 0, nullptr);
}

TEST(GeometricPens, FlatAndSquareCapsOnAHorizontalLine) {
  struct Case {
    DWORD cap;
    const char* row;  // rows 2..5 (y 4 - 2 <= y < 4 + 2) all look like this
  };
  const Case cases[] = {
      {PS_ENDCAP_FLAT, "....########...."},    // x 4..11: the segment's own length
      {PS_ENDCAP_SQUARE, "..############.."},  // half the width more at each end
  };
  for (const Case& c : cases) {
    TestSurface s(16, 8);
    ScopedSelection pen(s.dc(), Geometric(4, c.cap));
    MoveToEx(s.dc(), 4, 4, nullptr);
    LineTo(s.dc(), 12, 4);
    std::vector<std::string> expected(8, std::string(16, '.'));
    for (int y = 2; y < 6; ++y) expected[y] = c.row;
    EXPECT_EQ(Picture(s.Rows()), Picture(expected)) << "cap " << c.cap;
  }
}

// A geometric pen one pixel wide draws its figure as one area: a slanting
// last segment keeps its last point, a point repeated in place makes no
// segment, a dotted pen steps a pixel on and a pixel off and keeps no last
// point, and a pixel that two segments pass takes the ROP2 once, whether
// the ROP2 reads the pixel (R2_NOT turns white black once) or not.
TEST(GeometricPens, OnePixelWideLinesPaintTheirAreaOnce) {
  struct Case {
    const char* name;
    DWORD style;
    int rop2;
    std::vector<POINT> points;
    bool fromCurrentPosition;  // PolylineTo from the first point, else Polyline
    std::vector<std::string> expected;
  };
  const std::vector<std::string> slant = {"........", ".##.....", "...##...", ".....#..", "........"};
  const std::vector<std::string> back = {"........", ".######.", "........", "........", "........"};
  const std::vector<std::string> dots = {"........", ".#.#.#..", "........", "........", "........"};
  const Case cases[] = {
      {"slant", PS_SOLID, R2_COPYPEN, {{1, 1}, {5, 3}}, false, slant},
      {"slant, last point repeated", PS_SOLID, R2_COPYPEN, {{1, 1}, {5, 3}, {5, 3}}, false, slant},
      {"slant from the current position", PS_SOLID, R2_COPYPEN, {{1, 1}, {5, 3}}, true, slant},
      {"slant under R2_NOT", PS_SOLID, R2_NOT, {{1, 1}, {5, 3}}, false, slant},
      {"there and back", PS_SOLID, R2_COPYPEN, {{1, 1}, {6, 1}, {1, 1}}, false, back},
      {"there and back under R2_BLACK", PS_SOLID, R2_BLACK, {{1, 1}, {6, 1}, {1, 1}}, false, back},
      {"there and back under R2_NOT", PS_SOLID, R2_NOT, {{1, 1}, {6, 1}, {1, 1}}, false, back},
      {"there and back from the current position under R2_NOT", PS_SOLID, R2_NOT, {{1, 1}, {6, 1}, {1, 1}}, true, back},
      {"dotted", PS_DOT, R2_COPYPEN, {{1, 1}, {7, 1}}, false, dots},
  };
  for (const Case& c : cases) {
    TestSurface s(8, 5);
    LOGBRUSH brush = {BS_SOLID, RGB(0, 0, 0), 0};
    ScopedSelection pen(s.dc(), ExtCreatePen(PS_GEOMETRIC | c.style, 1, &brush, 0, nullptr));
    SetROP2(s.dc(), c.rop2);
    if (c.fromCurrentPosition) {
      MoveToEx(s.dc(), c.points[0].x, c.points[0].y, nullptr);
      EXPECT_TRUE(PolylineTo(s.dc(), c.points.data() + 1, static_cast<DWORD>(c.points.size() - 1))) << c.name;
    } else {
      EXPECT_TRUE(Polyline(s.dc(), c.points.data(), static_cast<int>(c.points.size()))) << c.name;
    }
    EXPECT_EQ(Picture(s.Rows()), Picture(c.expected)) << c.name;
  }
}

// A thin geometric user style counts its dashes and gaps in pixels, and
// runs on from one segment to the next: 2 on and 10 off along 28 pixels of
// a horizontal segment (positions 0 to 27), then on down a vertical one
// (positions 28 to 37), whose dash comes at positions 36 and 37; R2_NOT
// turns the same pixels from white to black.
TEST(GeometricPens, OnePixelWideUserStyleRunsOnInPixels) {
  std::vector<std::string> expected(12, std::string(30, '.'));
  expected[1] = "##..........##..........##....";
  expected[9][28] = '#';
  expected[10][28] = '#';
  for (int rop2 : {R2_COPYPEN, R2_NOT}) {
    TestSurface s(30, 12);
    LOGBRUSH brush = {BS_SOLID, RGB(0, 0, 0), 0};
    const DWORD style[] = {2, 10};
    ScopedSelection pen(s.dc(), ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 1, &brush, 2, style));
    SetROP2(s.dc(), rop2);
    const POINT points[] = {{0, 1}, {28, 1}, {28, 11}};
    EXPECT_TRUE(Polyline(s.dc(), points, 3));
    EXPECT_EQ(Picture(s.Rows()), Picture(expected)) << "ROP2 " << rop2;
  }
}

// Segments coming in from far off the surface (as far as device coordinates
// go): only their rows and columns on it are painted, as a short segment's
// would be. A horizontal 4-pixel pen covers rows y - 2 .. y + 1 and its flat
// ends the columns between the end points (the larger x left out); a
// vertical one columns x - 2 .. x + 1 and the rows between its ends.
TEST(GeometricPens, FlatCappedSegmentsFromFarOff) {
  for (LONG far : {100000000, 134217727}) {
    TestSurface s(16, 16);
    ScopedSelection pen(s.dc(), Geometric(4, PS_ENDCAP_FLAT));
    MoveToEx(s.dc(), -far, 8, nullptr);
    LineTo(s.dc(), 10, 8);
    MoveToEx(s.dc(), 13, far, nullptr);
    LineTo(s.dc(), 13, 3);
    std::vector<std::string> expected(16, std::string(16, '.'));
    for (int y = 3; y < 16; ++y) expected[y].replace(11, 4, "####");
    for (int y = 6; y < 10; ++y) expected[y].replace(0, 10, "##########");
    EXPECT_EQ(Picture(s.Rows()), Picture(expected)) << "from " << far;
  }
}

// A wide polyline is one outline, its segments joined: beside the join it
// takes other pixels than its segments drawn one by one. The counts were
// read from the reference GDI for this 17-pixel pen with round caps: a
// round join is exactly the two segments' union; a bevel join leaves out 61
// pixels of their round caps, a miter join adds 98 beyond them.
TEST(GeometricPens, WidePolylineJoinsAgainstItsSegmentsAlone) {
  struct Case {
    DWORD join;
    int missing;  // pixels of the segments drawn alone that the polyline leaves out
    int added;    // pixels of the polyline in neither segment alone
  };
  const Case cases[] = {{PS_JOIN_ROUND, 0, 0}, {PS_JOIN_BEVEL, 61, 0}, {PS_JOIN_MITER, 0, 98}};
  const POINT line[3] = {{185, 154}, {110, 154}, {164, 100}};
  for (const Case& c : cases) {
    TestSurface joined(220, 200), first(220, 200), second(220, 200);
    {
      ScopedSelection a(joined.dc(), Geometric(17, PS_ENDCAP_ROUND | c.join));
      ScopedSelection b(first.dc(), Geometric(17, PS_ENDCAP_ROUND | c.join));
      ScopedSelection d(second.dc(), Geometric(17, PS_ENDCAP_ROUND | c.join));
      ASSERT_TRUE(Polyline(joined.dc(), line, 3));
      ASSERT_TRUE(Polyline(first.dc(), line, 2));
      ASSERT_TRUE(Polyline(second.dc(), line + 1, 2));
    }
    int missing = 0, added = 0;
    const COLORREF white = RGB(255, 255, 255);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 220; ++x) {
        bool alone = first.At(x, y) != white || second.At(x, y) != white;
        bool inJoined = joined.At(x, y) != white;
        missing += alone && !inJoined;
        added += inJoined && !alone;
      }
    EXPECT_EQ(missing, c.missing) << "join " << c.join;
    EXPECT_EQ(added, c.added) << "join " << c.join;
  }
}

TEST(GeometricPens, MiterJoinFillsTheCornerSquare) {
  TestSurface s(12, 12);
  ScopedSelection pen(s.dc(), Geometric(4, PS_ENDCAP_FLAT | PS_JOIN_MITER));
  SetROP2(s.dc(), R2_NOT);  // each pixel once: the pieces of the stroke must not overlap in the result
  const POINT corner[3] = {{2, 8}, {8, 8}, {8, 2}};
  Polyline(s.dc(), corner, 3);
  EXPECT_EQ(Picture(s.Rows()),
            Picture({"............", "............", "......####..", "......####..", "......####..", "......####..",
                     "..########..", "..########..", "..########..", "..########..", "............", "............"}));
}

// Round caps and joins are pixel dots, as a real GDI paints them: the dot
// of an Ellipse with a null pen in the w x w box around the end pixel. A
// 7-pixel pen on (8, 8)-(20, 8): rows 5..11 reach 1, 2, 3, 3, 3, 2, 1
// pixels beyond each end (its rows 3, 5, 7, 7, 7, 5, 3 long around x 8 and
// x 20). A 5-pixel round join at the top of a V has a dot 3 pixels wide on
// its top row.
TEST(GeometricPens, RoundCapsAndJoinsArePixelDots) {
  {
    TestSurface s(28, 16);
    ScopedSelection pen(s.dc(), Geometric(7, PS_ENDCAP_ROUND | PS_JOIN_ROUND));
    MoveToEx(s.dc(), 8, 8, nullptr);
    LineTo(s.dc(), 20, 8);
    std::vector<std::string> expected(16, std::string(28, '.'));
    expected[5] = expected[11] = ".......###############......";
    expected[6] = expected[10] = "......#################.....";
    expected[7] = expected[8] = expected[9] = ".....###################....";
    EXPECT_EQ(Picture(s.Rows()), Picture(expected));
  }
  {
    TestSurface s(32, 16);
    ScopedSelection pen(s.dc(), Geometric(5, PS_ENDCAP_FLAT | PS_JOIN_ROUND));
    const POINT v[3] = {{4, 13}, {15, 4}, {26, 13}};
    Polyline(s.dc(), v, 3);
    std::vector<std::string> rows = s.Rows();
    EXPECT_EQ(rows[1], std::string(32, '.'));
    EXPECT_EQ(rows[2], "..............###...............");
  }
}

// A slanted wide line is built on whole pixels: a 7-pixel pen with flat
// caps on (6, 3)-(17, 12) has its sides at offsets (-2, 3) and (3, -3)
// from the points, so its middle rows are 12 pixels long (the exact band
// would give 11), as the reference GDI paints them: row 7 x 6..17, row 8
// x 7..18, row 9 x 8..19. A 7-pixel square cap on (8, 3)-(20, 3) reaches
// three pixels beyond each end, x 5..22, on rows 0..6.
TEST(GeometricPens, WideOutlineCornersLieOnWholePixels) {
  {
    TestSurface s(24, 16);
    ScopedSelection pen(s.dc(), Geometric(7, PS_ENDCAP_FLAT | PS_JOIN_ROUND));
    MoveToEx(s.dc(), 6, 3, nullptr);
    LineTo(s.dc(), 17, 12);
    std::vector<std::string> rows = s.Rows();
    EXPECT_EQ(rows[7], "......############......");
    EXPECT_EQ(rows[8], ".......############.....");
    EXPECT_EQ(rows[9], "........############....");
  }
  {
    TestSurface s(28, 8);
    ScopedSelection pen(s.dc(), Geometric(7, PS_ENDCAP_SQUARE | PS_JOIN_ROUND));
    MoveToEx(s.dc(), 8, 3, nullptr);
    LineTo(s.dc(), 20, 3);
    std::vector<std::string> expected(8, ".....##################.....");
    expected[7] = std::string(28, '.');
    EXPECT_EQ(Picture(s.Rows()), Picture(expected));
  }
}

// A miter tip on device pixels lies where the two outer sides, running
// through whole pixels, meet: for a 5-pixel V of slopes 9/11 turning at
// (15, 4), the rows above the turn are x 14..15, then 13..16, then 12..18
// (as the reference GDI paints them), where the exact miter would leave
// the top row empty.
TEST(GeometricPens, MiterTipMeetsThePixelAlignedSides) {
  TestSurface s(32, 16);
  ScopedSelection pen(s.dc(), Geometric(5, PS_ENDCAP_FLAT | PS_JOIN_MITER));
  const POINT v[3] = {{4, 13}, {15, 4}, {26, 13}};
  Polyline(s.dc(), v, 3);
  std::vector<std::string> rows = s.Rows();
  EXPECT_EQ(rows[0], std::string(32, '.'));
  EXPECT_EQ(rows[1], "..............##................");
  EXPECT_EQ(rows[2], ".............####...............");
  EXPECT_EQ(rows[3], "............#######.............");
}

// A 5-pixel solid pen on an 18 x 18 ellipse reaches two pixels beyond the
// box on every side and three inside it, as in the reference GDI's
// picture: the middle rows ink x 2..6 and 19..23 and fill 7..18 between;
// the top row, two above the box, and the bottom row, two below, ink
// x 9..16.
TEST(GeometricPens, WideEllipseOutlineSpreadsThePenAroundTheOutline) {
  TestSurface s(26, 22);
  ScopedSelection pen(s.dc(), CreatePen(PS_SOLID, 5, RGB(0, 0, 0)));
  ScopedSelection red(s.dc(), CreateSolidBrush(RGB(255, 0, 0)));
  EXPECT_TRUE(Ellipse(s.dc(), 4, 2, 22, 20));
  std::vector<std::string> rows = s.Rows({{RGB(0, 0, 0), '#'}, {RGB(255, 0, 0), 'r'}, {RGB(255, 255, 255), '.'}});
  EXPECT_EQ(rows[0], ".........########.........");
  EXPECT_EQ(rows[10], "..#####rrrrrrrrrrrr#####..");
  EXPECT_EQ(rows[11], "..#####rrrrrrrrrrrr#####..");
  EXPECT_EQ(rows[21], rows[0]);  // two below the box, whose last row is 19
}

// Where a steep segment turns into a horizontal one, the rounded corners of
// the two pieces do not meet; the join must still leave no pixel between
// them unpainted. A 3-pixel mitered corner (28, 12)-(22, 28)-(3, 28):
// row 28 is painted without a gap from x 3 to x 24, as the reference GDI
// paints the same corner.
TEST(GeometricPens, MiterJoinLeavesNoGapBetweenRoundedPieces) {
  TestSurface s(32, 32);
  ScopedSelection pen(s.dc(), Geometric(3, PS_ENDCAP_FLAT | PS_JOIN_MITER));
  const POINT corner[3] = {{28, 12}, {22, 28}, {3, 28}};
  Polyline(s.dc(), corner, 3);
  EXPECT_EQ(s.Rows()[28], "...######################.......");
}

TEST(GeometricPens, CreatePenWiderThanOnePixelIsSolidWhateverItsStyle) {
  TestSurface s(12, 4);
  ScopedSelection pen(s.dc(), CreatePen(PS_DOT, 2, RGB(0, 0, 0)));
  SetROP2(s.dc(), R2_NOT);
  MoveToEx(s.dc(), 2, 2, nullptr);
  LineTo(s.dc(), 10, 2);
  // Rows 1 and 2 (y 2 - 1 <= y < 2 + 1); round caps of radius 1 add no
  // whole pixel centre beyond the ends at this size.
  std::vector<std::string> rows = s.Rows();
  for (int x = 2; x < 10; ++x) {
    EXPECT_EQ(rows[1][x], '#') << x;
    EXPECT_EQ(rows[2][x], '#') << x;
  }
  EXPECT_EQ(rows[0], "............");
  EXPECT_EQ(rows[3], "............");
}

}  // namespace

namespace {

// Wide pens on Rectangle, Ellipse and RoundRect. The expected pictures are the pixels
// a reference GDI painted for the same calls ('#' pen, 'r' brush).
struct WideOutlineCase {
  const char* name;
  int penStyle;  // with PS_GEOMETRIC, an ExtCreatePen pen
  int penWidth;
  enum { kRectangle, kEllipse, kRoundRect } shape;
  RECT box;        // as passed, corners in any order
  SIZE corner;     // the corner ellipse of a RoundRect
  int viewScale;   // device pixels per logical unit
  bool insideBox;  // an inside-frame pen: nothing may land outside the box
  std::vector<std::string> expected;
};

class WideOutlines : public ::testing::TestWithParam<WideOutlineCase> {};

TEST_P(WideOutlines, PaintTheReferencePixels) {
  const WideOutlineCase& c = GetParam();
  TestSurface s(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size()));
  HDC dc = s.dc();
  if (c.viewScale != 1) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, c.viewScale, c.viewScale, nullptr);
  }
  LOGBRUSH ink = {BS_SOLID, RGB(0, 0, 0), 0};
  HPEN made = (c.penStyle & PS_GEOMETRIC) ? ExtCreatePen(c.penStyle, c.penWidth, &ink, 0, nullptr)
                                          : CreatePen(c.penStyle, c.penWidth, RGB(0, 0, 0));
  ScopedSelection pen(dc, made);
  ScopedSelection red(dc, CreateSolidBrush(RGB(255, 0, 0)));
  const RECT& b = c.box;
  bool drawn = c.shape == WideOutlineCase::kEllipse ? Ellipse(dc, b.left, b.top, b.right, b.bottom)
               : c.shape == WideOutlineCase::kRoundRect
                   ? RoundRect(dc, b.left, b.top, b.right, b.bottom, c.corner.cx, c.corner.cy)
                   : Rectangle(dc, b.left, b.top, b.right, b.bottom);
  EXPECT_TRUE(drawn);
  std::vector<std::string> rows = s.Rows({{RGB(0, 0, 0), '#'}, {RGB(255, 0, 0), 'r'}, {RGB(255, 255, 255), '.'}});
  EXPECT_EQ(Picture(rows), Picture(c.expected));
  if (c.insideBox) {
    int left = std::min(b.left, b.right) * c.viewScale, right = std::max(b.left, b.right) * c.viewScale;
    int top = std::min(b.top, b.bottom) * c.viewScale, bottom = std::max(b.top, b.bottom) * c.viewScale;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
      for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
        if (x < left || x >= right || y < top || y >= bottom) {
          EXPECT_EQ(rows[y][x], '.') << x << "," << y;
        }
  }
}

// An inside-frame pen strokes the box shrunk by half its width (width / 2
// from the left and top, (width - 1) / 2 from the last column and row) with
// its own joins, so the frame reaches the box's edges and round joins round
// its corners; an ellipse's outline is stroked as the polygon through the
// pixels of its one-pixel outline, and so is a rounded rectangle's.
const WideOutlineCase kWideOutlineCases[] = {
    {"InsideFrameRectangleOddWidth",
     PS_INSIDEFRAME,
     3,
     WideOutlineCase::kRectangle,
     {1, 1, 9, 8},
     {0, 0},
     1,
     true,
     {"..........", "..######..", ".########.", ".########.", ".###rr###.", ".########.", ".########.", "..######..",
      ".........."}},
    {"InsideFrameRectangleEvenWidth",
     PS_INSIDEFRAME,
     4,
     WideOutlineCase::kRectangle,
     {1, 1, 11, 11},
     {0, 0},
     1,
     true,
     {"............", "..########..", ".##########.", ".##########.", ".##########.", ".####rr####.", ".####rr####.",
      ".##########.", ".##########.", ".##########.", "..########..", "............"}},
    {"InsideFrameEllipseCornersReversed",
     PS_INSIDEFRAME,
     3,
     WideOutlineCase::kEllipse,
     {13, 9, 1, 1},
     {0, 0},
     1,
     true,
     {"..............", "....########..", "..###########.", ".###########..", ".#####rrr####.", ".#####rrr####.",
      ".###########..", "..###########.", "....########..", ".............."}},
    {"InsideFrameEllipseUnderViewportScale",
     PS_INSIDEFRAME,
     2,
     WideOutlineCase::kEllipse,
     {1, 1, 7, 6},
     {0, 0},
     2,
     true,
     {"................", "................", ".....######.....", "....#########...", "...###########..",
      "..############..", "..######rr####..", "..#####rrr####..", "..############..", "...##########...",
      "....##########..", ".....########..."}},
    {"SolidEllipse",
     PS_SOLID,
     4,
     WideOutlineCase::kEllipse,
     {3, 2, 13, 10},
     {0, 0},
     1,
     false,
     {".....#####......", "...#########....", "..############..", ".#############..", ".#######r#####..",
      ".#####rrrr####..", ".#####rrr#####..", ".#############..", "..###########...", "...###########..",
      ".....#######....", "................"}},
    {"MiterJoinedEllipse",
     PS_GEOMETRIC | PS_JOIN_MITER,
     4,
     WideOutlineCase::kEllipse,
     {1, 1, 13, 11},
     {0, 0},
     1,
     false,
     {"...#########..", "..###########.", ".#############", "#######r######", "#####rrrrr####", "####rrrrrr####",
      "####rrrrrr####", "######rrr#####", "##############", ".#############", "..###########.", "....#######..."}},
    {"SolidRoundRect",
     PS_SOLID,
     3,
     WideOutlineCase::kRoundRect,
     {2, 2, 14, 12},
     {6, 5},
     1,
     false,
     {"................", "...############.", ".#############..", ".##############.", ".####rrrrrrr###.",
      ".###rrrrrrrr###.", ".###rrrrrrrr###.", ".###rrrrrrrr###.", ".###rrrrrrrr###.", ".####rrrrrrr###.",
      ".##############.", ".#############..", "...############.", "................"}},
    {"InsideFrameRoundRect",
     PS_INSIDEFRAME,
     4,
     WideOutlineCase::kRoundRect,
     {1, 1, 15, 13},
     {8, 6},
     1,
     true,
     {"................", "....########....", "...###########..", "..#############.", ".##############.",
      ".######rrrr####.", ".#####rrrrr####.", ".####rrrrrr####.", ".#####rrrrr####.", ".##############.",
      "..############..", "...############.", "....##########..", "................"}},
};

INSTANTIATE_TEST_SUITE_P(GeometricPens, WideOutlines, ::testing::ValuesIn(kWideOutlineCases),
                         [](const ::testing::TestParamInfo<WideOutlineCase>& info) { return info.param.name; });

}  // namespace
