// Text calls with hostile arguments: each gives GDI's failure value with a
// clear error where GDI documents one, and otherwise draws what can be
// drawn; none crashes or writes outside the surface (the column and row
// kept out of the clip stay white).
#include <gtest/gtest.h>
#include <limits.h>
#include <stdio.h>

#include <functional>
#include <string>
#include <vector>

#include "support/scoped_gdi_object.h"
#include "test_surface.h"
#include "windows.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

LOGFONTW Logfont(LONG height, const char16_t* face = u"Arial") {
  LOGFONTW lf = {};
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  for (int i = 0; face[i] && i < LF_FACESIZE; ++i) lf.lfFaceName[i] = face[i];
  return lf;
}

struct Case {
  const char* name;
  LOGFONTW font;
  std::function<BOOL(HDC)> call;
  BOOL result;
  DWORD error;  // checked when the call fails
};

std::vector<Case> Cases() {
  static const INT farDx[3] = {INT_MAX, INT_MIN, INT_MAX};
  static const INT nearLimits[2] = {INT_MAX - 1, INT_MAX - 1};
  LOGFONTW unterminated = Logfont(-16);
  for (WCHAR& c : unterminated.lfFaceName) c = u'A';
  LOGFONTW turned = Logfont(-16);
  turned.lfEscapement = turned.lfOrientation = 3601;
  LOGFONTW backwards = Logfont(-16);
  backwards.lfEscapement = backwards.lfOrientation = INT_MIN;
  LOGFONTW wide = Logfont(-16);
  wide.lfWidth = INT_MAX;
  LOGFONTW narrow = Logfont(-16);
  narrow.lfWidth = INT_MIN;
  auto text = [](const char16_t* s) { return [s](HDC dc) { return TextOutW(dc, 2, 2, s, 3); }; };
  return {
      {"face name without a terminator", unterminated, text(u"Abc"), TRUE, 0},
      {"unknown face", Logfont(-16, u"No Such Face At All"), text(u"Abc"), TRUE, 0},
      {"height 2^31 - 1", Logfont(INT_MAX), text(u"Abc"), TRUE, 0},
      {"height -2^31 + 1", Logfont(-INT_MAX), text(u"Abc"), TRUE, 0},
      {"height -2^31", Logfont(INT_MIN), text(u"Abc"), TRUE, 0},
      {"height 0", Logfont(0), text(u"Abc"), TRUE, 0},
      {"width 2^31 - 1", wide, text(u"Abc"), TRUE, 0},
      {"width -2^31", narrow, text(u"Abc"), TRUE, 0},
      {"escapement 3601", turned, text(u"Abc"), TRUE, 0},
      {"escapement -2^31", backwards, text(u"Abc"), TRUE, 0},
      {"negative count", Logfont(-16), [](HDC dc) { return TextOutW(dc, 0, 0, u"Abc", -1); }, FALSE,
       ERROR_INVALID_PARAMETER},
      {"huge count", Logfont(-16),
       [](HDC dc) { return ExtTextOutW(dc, 0, 0, 0, nullptr, u"Abc", 0xFFFFFFFFu, nullptr); }, FALSE,
       ERROR_INVALID_PARAMETER},
      {"null string", Logfont(-16), [](HDC dc) { return ExtTextOutW(dc, 0, 0, 0, nullptr, nullptr, 3, nullptr); },
       FALSE, ERROR_INVALID_PARAMETER},
      {"lpDx at the limits", Logfont(-16), [](HDC dc) { return ExtTextOutW(dc, 2, 2, 0, nullptr, u"Abc", 3, farDx); },
       TRUE, 0},
      {"lpDx just inside the limits", Logfont(-16),
       [](HDC dc) { return ExtTextOutW(dc, 2, 2, ETO_OPAQUE, nullptr, u"Ab", 2, nearLimits); }, TRUE, 0},
      {"reference point beyond the device range", Logfont(-16),
       [](HDC dc) { return TextOutW(dc, INT_MAX, INT_MIN, u"Abc", 3); }, FALSE, 0},
      {"opaque rectangle at the limits", Logfont(-16),
       [](HDC dc) {
         const RECT r = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
         return ExtTextOutW(dc, 2, 2, ETO_OPAQUE | ETO_CLIPPED, &r, u"Abc", 3, nullptr);
       },
       TRUE, 0},
      {"inverted rectangle", Logfont(-16),
       [](HDC dc) {
         const RECT r = {10, 10, 2, 2};
         return ExtTextOutW(dc, 2, 2, ETO_OPAQUE | ETO_CLIPPED, &r, u"Abc", 3, nullptr);
       },
       TRUE, 0},
      {"lone surrogates", Logfont(-16),
       [](HDC dc) {
         const char16_t units[3] = {0xDC00, 0xD800, 0xD800};
         return TextOutW(dc, 2, 2, units, 3);
       },
       TRUE, 0},
      {"extent of a negative count", Logfont(-16),
       [](HDC dc) {
         SIZE size;
         return GetTextExtentPoint32W(dc, u"Abc", -5, &size);
       },
       FALSE, ERROR_INVALID_PARAMETER},
      {"extent without a size", Logfont(-16), [](HDC dc) { return GetTextExtentPoint32W(dc, u"Abc", 3, nullptr); },
       FALSE, ERROR_INVALID_PARAMETER},
      {"widths of an inverted range", Logfont(-16),
       [](HDC dc) {
         INT w[2];
         return GetCharWidth32W(dc, 'B', 'A', w);
       },
       FALSE, ERROR_INVALID_PARAMETER},
      {"widths past U+10FFFF", Logfont(-16),
       [](HDC dc) {
         INT w[2] = {0, 0};
         return GetCharWidth32W(dc, 0xFFFFFFFEu, 0xFFFFFFFFu, w) && w[0] > 0 && w[0] == w[1];
       },
       TRUE, 0},
  };
}

TEST(TextBadInput, FailsCleanlyOrDrawsWhatCanBeDrawn) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    TestSurface s(24, 24);
    ScopedSelection font(s.dc(), CreateFontIndirectW(&c.font));
    ASSERT_NE(font.get(), nullptr);
    ScopedGdiObject<HRGN> clip(CreateRectRgn(1, 1, 24, 24));
    SelectClipRgn(s.dc(), clip);
    SetBkColor(s.dc(), RGB(255, 0, 0));
    SetLastError(0);
    const BOOL result = c.call(s.dc());
    EXPECT_EQ(result, c.result);
    if (!result && c.error) {
      EXPECT_EQ(GetLastError(), c.error);
    }
    for (int i = 0; i < 24; ++i) {
      EXPECT_EQ(s.At(0, i), kWhite) << "row " << i;
      EXPECT_EQ(s.At(i, 0), kWhite) << "column " << i;
    }
    // The font still measures, whatever it was made from.
    TEXTMETRICW tm = {};
    ASSERT_TRUE(GetTextMetricsW(s.dc(), &tm));
    EXPECT_GT(tm.tmHeight, 0);
    EXPECT_GE(tm.tmAscent, 0);
    EXPECT_GE(tm.tmDescent, 0);
    WCHAR name[LF_FACESIZE + 1];
    name[LF_FACESIZE] = u'x';
    const int n = GetTextFaceW(s.dc(), LF_FACESIZE, name);
    EXPECT_GT(n, 1);
    EXPECT_LE(n, LF_FACESIZE);
    EXPECT_EQ(name[n - 1], 0);
    EXPECT_EQ(name[LF_FACESIZE], u'x');
  }
}

// An escapement is taken modulo 3600: 3601 and -3599 draw what 1 draws.
TEST(TextBadInput, EscapementsWrapAround) {
  std::vector<std::vector<std::string>> pictures;
  for (LONG escapement : {1L, 3601L, -3599L, 36001L}) {
    TestSurface s(40, 40);
    ScopedSelection font(s.dc(),
                         CreateFontW(-16, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial"));
    ASSERT_TRUE(TextOutW(s.dc(), 5, 5, u"Ab", 2));
    pictures.push_back(s.Rows());
  }
  for (size_t i = 1; i < pictures.size(); ++i) EXPECT_EQ(pictures[i], pictures[0]) << i;
}

// A face name filling all 32 units is cut to 31 when the font is made; the
// font realised is the one the cut name gives.
TEST(TextBadInput, UnterminatedFaceNameIsCut) {
  LOGFONTW lf = Logfont(-16);
  const std::u16string name = u"Liberation Serif";
  for (int i = 0; i < LF_FACESIZE; ++i) lf.lfFaceName[i] = i < int(name.size()) ? name[i] : u' ';
  HFONT font = CreateFontIndirectW(&lf);
  LOGFONTW back = {};
  ASSERT_EQ(GetObjectW(font, sizeof back, &back), int(sizeof back));
  EXPECT_EQ(back.lfFaceName[LF_FACESIZE - 1], 0);
  DeleteObject(font);
}

}  // namespace

// A mapping that stretches the glyphs some 27,000 times more along one axis
// than the other leaves a font a pixel or so across and tens of thousands of
// pixels long, whose outline FreeType's rasterizer takes minutes to draw (a
// metafile found by fuzzing: a reference device of 150,996,864 pixels
// across 508 mm, a font of height 1,195,787,504 and width 762,081,897).
// Such a font is not realised: its text draws nothing, at once, and the DC
// goes on drawing.
TEST(TextBadInput, GlyphsStretchedBeyondTheRasterizersRangeDrawNothing) {
  FILE* file = fopen(VEP_METAFILE_CORPUS_DIR "/glyphs_stretched_27000_to_1.emf", "rb");
  ASSERT_NE(file, nullptr);
  std::vector<uint8_t> bytes(4096);
  bytes.resize(fread(bytes.data(), 1, bytes.size(), file));
  fclose(file);
  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  ASSERT_NE(metafile, nullptr);
  TestSurface s(48, 32);
  const RECT rect = {0, 0, 48, 32};
  PlayEnhMetaFile(s.dc(), metafile, &rect);
  EXPECT_TRUE(Rectangle(s.dc(), 0, 0, 4, 4));
  EXPECT_EQ(s.At(0, 0), RGB(0, 0, 0));
  DeleteEnhMetaFile(metafile);
}
