// Drawing text with ExtTextOutW and TextOutW, unrotated: glyph images, their
// placement by the text alignment, lpDx and the character extra, the opaque
// rectangle and the OPAQUE mode's cell, ETO_CLIPPED and the DC's clip,
// underline and strike-out, TA_UPDATECP, and the surfaces text goes to.
//
// Where a figure comes from the reference GDI (Wine 8.0 with the Liberation
// faces standing in for Arial and Times New Roman), the test says so; the
// rest follows GDI's documented placement: the reference point is the
// cell's top, baseline or bottom and its left, centre or right end, the
// cell being the run's advance wide and ascent + descent high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scoped_gdi_object.h"
#include "test_surface.h"
#include "windows.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);

HFONT Arial16(BYTE quality = DEFAULT_QUALITY) {
  return CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, quality, 0, u"Arial");
}

// The smallest box holding every pixel that is not white; empty when none.
RECT InkBox(const TestSurface& s, COLORREF background = kWhite) {
  RECT box = {s.width(), s.height(), 0, 0};
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.At(x, y) != background) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  if (box.left >= box.right) box = {0, 0, 0, 0};
  return box;
}

::testing::AssertionResult SameRect(const RECT& a, const RECT& b) {
  if (a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.left << "," << a.top << ")-(" << a.right << "," << a.bottom
                                       << ") is not (" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom
                                       << ")";
}

// Liberation Sans at 16 pixels per em, aliased: the reference GDI's image of
// "H" drawn with TA_TOP at (2, 2).
TEST(TextDrawing, GlyphImageIsTheReferences) {
  TestSurface s(14, 20);
  ScopedSelection font(s.dc(), Arial16());
  SetBkMode(s.dc(), TRANSPARENT);
  ASSERT_TRUE(TextOutW(s.dc(), 2, 2, u"H", 1));
  const std::vector<std::string> expected = {
      "..............", "..............", "..............", "..............", "...##.....##..",
      "...##.....##..", "...##.....##..", "...##.....##..", "...##.....##..", "...#########..",
      "...##.....##..", "...##.....##..", "...##.....##..", "...##.....##..", "...##.....##..",
      "...##.....##..", "..............", "..............", "..............", "..............",
  };
  EXPECT_EQ(s.Rows(), expected) << Picture(s.Rows());
}

// The OPAQUE mode's cell, exactly: "H" is 12 wide, the cell 14 + 3 high.
TEST(TextDrawing, AlignmentPlacesTheCell) {
  struct Case {
    UINT align;
    RECT cell;  // for the reference point (30, 20)
  } cases[] = {
      {TA_LEFT | TA_TOP, {30, 20, 42, 37}},      {TA_CENTER | TA_TOP, {24, 20, 36, 37}},
      {TA_RIGHT | TA_TOP, {18, 20, 30, 37}},     {TA_LEFT | TA_BASELINE, {30, 6, 42, 23}},
      {TA_RIGHT | TA_BASELINE, {18, 6, 30, 23}}, {TA_LEFT | TA_BOTTOM, {30, 3, 42, 20}},
      {TA_CENTER | TA_BOTTOM, {24, 3, 36, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    TestSurface s(60, 40);
    ScopedSelection font(s.dc(), Arial16());
    SetTextAlign(s.dc(), c.align);
    SetBkMode(s.dc(), OPAQUE);
    SetBkColor(s.dc(), kRed);
    ASSERT_TRUE(ExtTextOutW(s.dc(), 30, 20, 0, nullptr, u"H", 1, nullptr));
    EXPECT_TRUE(SameRect(InkBox(s), c.cell));
    // Inside the cell: only the background and the glyph's ink.
    for (int y = c.cell.top; y < c.cell.bottom; ++y)
      for (int x = c.cell.left; x < c.cell.right; ++x) EXPECT_TRUE(s.At(x, y) == kRed || s.At(x, y) == kBlack);
  }
}

// The glyph's ink keeps its place in the cell whatever the alignment: H's
// stems start one pixel in, its top is 2 rows below the cell's top (the
// reference's image above).
TEST(TextDrawing, GlyphsSitOnTheBaseline) {
  for (UINT vertical : {UINT(TA_TOP), UINT(TA_BASELINE), UINT(TA_BOTTOM)}) {
    TestSurface s(40, 40);
    ScopedSelection font(s.dc(), Arial16());
    SetBkMode(s.dc(), TRANSPARENT);
    SetTextAlign(s.dc(), vertical | TA_LEFT);
    ASSERT_TRUE(TextOutW(s.dc(), 10, 20, u"H", 1));
    const int baseline = vertical == TA_TOP ? 34 : vertical == TA_BASELINE ? 20 : 17;
    EXPECT_TRUE(SameRect(InkBox(s), {11, baseline - 12, 20, baseline})) << vertical;
  }
}

TEST(TextDrawing, OpaqueRectangleWithoutText) {
  TestSurface s(10, 8);
  SetBkColor(s.dc(), kRed);
  SetBkMode(s.dc(), TRANSPARENT);  // the rectangle is painted whatever the mode
  const RECT r = {2, 1, 7, 4};
  ASSERT_TRUE(ExtTextOutW(s.dc(), 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
  const std::vector<std::string> expected = {
      "..........", "..rrrrr...", "..rrrrr...", "..rrrrr...", "..........", "..........", "..........", "..........",
  };
  EXPECT_EQ(s.Rows({{kRed, 'r'}, {kWhite, '.'}}), expected);
  // A rectangle without ETO_OPAQUE, or ETO_OPAQUE without one, paints nothing.
  s.Fill(kWhite);
  ASSERT_TRUE(ExtTextOutW(s.dc(), 0, 0, 0, &r, nullptr, 0, nullptr));
  ASSERT_TRUE(ExtTextOutW(s.dc(), 0, 0, ETO_OPAQUE, nullptr, nullptr, 0, nullptr));
  EXPECT_TRUE(SameRect(InkBox(s), {0, 0, 0, 0}));
}

TEST(TextDrawing, ClippedToTheRectangle) {
  TestSurface s(40, 30);
  ScopedSelection font(s.dc(), Arial16());
  SetBkMode(s.dc(), OPAQUE);
  SetBkColor(s.dc(), kRed);
  const RECT r = {5, 8, 15, 12};
  ASSERT_TRUE(ExtTextOutW(s.dc(), 2, 2, ETO_CLIPPED, &r, u"HHH", 3, nullptr));
  EXPECT_TRUE(SameRect(InkBox(s), r));  // the cell covers the whole rectangle
  s.Fill(kWhite);
  ASSERT_TRUE(ExtTextOutW(s.dc(), 2, 2, ETO_CLIPPED | ETO_OPAQUE, &r, u"HHH", 3, nullptr));
  EXPECT_TRUE(SameRect(InkBox(s), r));
}

TEST(TextDrawing, ClippedByTheDcClip) {
  TestSurface s(40, 30);
  ScopedSelection font(s.dc(), Arial16());
  SetBkMode(s.dc(), TRANSPARENT);
  ScopedGdiObject<HRGN> clip(CreateRectRgn(0, 0, 8, 30));
  SelectClipRgn(s.dc(), clip);
  ASSERT_TRUE(TextOutW(s.dc(), 2, 2, u"HHH", 3));
  EXPECT_TRUE(SameRect(InkBox(s), {3, 4, 8, 16}));  // H's left part, rows as in the reference's image
}

TEST(TextDrawing, AdvancesFromDxAndTheCharacterExtra) {
  auto stemColumns = [](const TestSurface& s) {  // the columns of row 10 with ink
    std::vector<int> xs;
    for (int x = 0; x < s.width(); ++x)
      if (s.At(x, 10) == kBlack) xs.push_back(x);
    return xs;
  };
  TestSurface plain(80, 20), spaced(80, 20), extra(80, 20);
  for (TestSurface* s : {&plain, &spaced, &extra}) SetBkMode(s->dc(), TRANSPARENT);
  ScopedSelection f1(plain.dc(), Arial16()), f2(spaced.dc(), Arial16()), f3(extra.dc(), Arial16());
  ASSERT_TRUE(TextOutW(plain.dc(), 0, 0, u"HH", 2));
  const INT dx[2] = {30, 5};
  ASSERT_TRUE(ExtTextOutW(spaced.dc(), 0, 0, 0, nullptr, u"HH", 2, dx));
  SetTextCharacterExtra(extra.dc(), 7);
  ASSERT_TRUE(TextOutW(extra.dc(), 0, 0, u"HH", 2));
  // H's stems at 1, 2 and 8, 9 (the reference's image); the second H 11
  // further on (its hinted advance, though GetCharWidth32W answers 12: the
  // reference draws "HH" so), 30 on (lpDx) or 12 + 7 on (the measured
  // advance and the extra).
  EXPECT_EQ(stemColumns(plain), (std::vector<int>{1, 2, 8, 9, 12, 13, 19, 20}));
  EXPECT_EQ(stemColumns(spaced), (std::vector<int>{1, 2, 8, 9, 31, 32, 38, 39}));
  EXPECT_EQ(stemColumns(extra), (std::vector<int>{1, 2, 8, 9, 20, 21, 27, 28}));
  // The OPAQUE cell follows lpDx: 35 wide (its top row has no ink).
  TestSurface box(80, 20);
  ScopedSelection f4(box.dc(), Arial16());
  SetBkColor(box.dc(), kRed);
  ASSERT_TRUE(ExtTextOutW(box.dc(), 0, 0, 0, nullptr, u"HH", 2, dx));
  EXPECT_EQ(box.Rows({{kRed, 'r'}, {kWhite, '.'}})[0], std::string(35, 'r') + std::string(45, '.'));
  EXPECT_EQ(box.At(0, 16), kRed);
  EXPECT_EQ(box.At(0, 17), kWhite);
}

TEST(TextDrawing, UpdateCpDrawsAtAndAdvancesTheCurrentPosition) {
  TestSurface s(60, 20);
  ScopedSelection font(s.dc(), Arial16());
  SetBkColor(s.dc(), kRed);
  SetTextAlign(s.dc(), TA_UPDATECP);
  MoveToEx(s.dc(), 5, 1, nullptr);
  ASSERT_TRUE(TextOutW(s.dc(), 40, 40, u"H", 1));  // x and y are ignored
  ASSERT_TRUE(TextOutW(s.dc(), 40, 40, u"HH", 2));
  POINT p = {};
  GetCurrentPositionEx(s.dc(), &p);
  EXPECT_EQ(p.x, 5 + 36);
  EXPECT_EQ(p.y, 1);
  EXPECT_TRUE(SameRect(InkBox(s), {5, 1, 41, 18}));
  // Right-aligned, the run ends at the position and leaves it at its start.
  SetTextAlign(s.dc(), TA_UPDATECP | TA_RIGHT);
  s.Fill(kWhite);
  ASSERT_TRUE(TextOutW(s.dc(), 0, 0, u"H", 1));
  GetCurrentPositionEx(s.dc(), &p);
  EXPECT_EQ(p.x, 41 - 12);
  EXPECT_TRUE(SameRect(InkBox(s), {29, 1, 41, 18}));
}

TEST(TextDrawing, TextColourIgnoresTheRop2) {
  TestSurface s(20, 20);
  ScopedSelection font(s.dc(), Arial16());
  SetBkMode(s.dc(), TRANSPARENT);
  SetTextColor(s.dc(), RGB(0, 0, 255));
  SetROP2(s.dc(), R2_NOT);
  ASSERT_TRUE(TextOutW(s.dc(), 0, 0, u"H", 1));
  EXPECT_EQ(s.At(1, 10), RGB(0, 0, 255));
  EXPECT_EQ(s.At(5, 10), kWhite);
}

// The reference GDI's underline and strike-out for Liberation Serif at 12
// pixels per em drawn at TA_TOP (2, 4): the baseline is row 15, the
// strike-out one row at 13, the underline one row at 16, both along the
// whole advance of the run.
TEST(TextDrawing, UnderlineAndStrikeOut) {
  TestSurface s(40, 20);
  ScopedSelection font(s.dc(), CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 1, 1, 0, 0, 0, 0, 0, u"Times New Roman"));
  SetBkMode(s.dc(), TRANSPARENT);
  SIZE extent = {};
  ASSERT_TRUE(GetTextExtentPoint32W(s.dc(), u"Hg, Wl", 6, &extent));
  ASSERT_TRUE(TextOutW(s.dc(), 2, 4, u"Hg, Wl", 6));
  const std::vector<std::string> rows = s.Rows();
  const std::string line = std::string(2, '.') + std::string(extent.cx, '#') + std::string(38 - extent.cx, '.');
  EXPECT_EQ(rows[13], line);
  EXPECT_EQ(rows[16], line);
  EXPECT_NE(rows[12], line);
  EXPECT_NE(rows[14], line);
  EXPECT_NE(rows[15], line);
  EXPECT_NE(rows[17], line);
}

TEST(TextDrawing, QualityChoosesAliasedOrAntialiasedGlyphs) {
  for (BYTE quality :
       {BYTE(DEFAULT_QUALITY), BYTE(NONANTIALIASED_QUALITY), BYTE(ANTIALIASED_QUALITY), BYTE(CLEARTYPE_QUALITY)}) {
    TestSurface s(40, 20);
    ScopedSelection font(s.dc(), Arial16(quality));
    SetBkMode(s.dc(), TRANSPARENT);
    ASSERT_TRUE(TextOutW(s.dc(), 0, 0, u"WAs", 3));
    int greys = 0, blacks = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) {
        const COLORREF c = s.At(x, y);
        blacks += c == kBlack;
        greys += c != kBlack && c != kWhite;
      }
    EXPECT_GT(blacks, 10) << int(quality);
    if (quality == ANTIALIASED_QUALITY || quality == CLEARTYPE_QUALITY)
      EXPECT_GT(greys, 10) << int(quality);
    else
      EXPECT_EQ(greys, 0) << int(quality);
  }
}

TEST(TextDrawing, OnAMonochromeBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  ScopedGdiObject<HBITMAP> bitmap(CreateBitmap(20, 20, 1, 1, nullptr));
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, 20, 20, WHITENESS);
  HGDIOBJ oldFont = SelectObject(dc, Arial16(ANTIALIASED_QUALITY));
  SetBkMode(dc, TRANSPARENT);
  ASSERT_TRUE(TextOutW(dc, 2, 2, u"H", 1));
  EXPECT_EQ(GetPixel(dc, 3, 12), kBlack);  // a stem
  EXPECT_EQ(GetPixel(dc, 7, 12), kWhite);
  DeleteObject(SelectObject(dc, oldFont));
  SelectObject(dc, old);
  DeleteDC(dc);
}

TEST(TextDrawing, OnAPrinterPage) {
  DEVMODEW dm = {};
  dm.dmSize = sizeof dm;
  dm.dmSpecVersion = DM_SPECVERSION;
  dm.dmFields = DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PRINTQUALITY;
  dm.dmPaperWidth = 254;  // one inch by one inch at 300 dpi
  dm.dmPaperLength = 254;
  dm.dmPrintQuality = 300;
  HDC dc = CreateDCW(TEXT("WINSPOOL"), TEXT("Virtual Plotter"), nullptr, &dm);
  ASSERT_NE(dc, nullptr);
  DOCINFOW info = {sizeof(DOCINFOW), TEXT("Text"), TEXT("/dev/null"), nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  // 12 points at 300 dpi: an em of 50 pixels.
  HGDIOBJ old = SelectObject(dc, CreateFontW(-50, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial"));
  TEXTMETRICW tm = {};
  ASSERT_TRUE(GetTextMetricsW(dc, &tm));
  EXPECT_EQ(tm.tmDigitizedAspectX, 300);
  EXPECT_EQ(tm.tmHeight, 56);  // as at 50 pixels on any device
  SetBkMode(dc, TRANSPARENT);
  ASSERT_TRUE(TextOutW(dc, 10, 10, u"H", 1));
  int ink = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) ink += GetPixel(dc, x, y) == kBlack;
  EXPECT_GT(ink, 300);
  DeleteObject(SelectObject(dc, old));
  EndPage(dc);
  EndDoc(dc);
  DeleteDC(dc);
}

TEST(TextDrawing, OnAMetafileDcSucceedsWithoutDrawing) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_TRUE(TextOutW(dc, 0, 0, u"H", 1));
  const RECT r = {0, 0, 5, 5};
  EXPECT_TRUE(ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
}

}  // namespace
