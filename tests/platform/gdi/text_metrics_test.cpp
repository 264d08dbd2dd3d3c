// Realising fonts and measuring text: face matching, TEXTMETRICW, extents,
// character widths and face names on a 96 dpi memory DC.
//
// The expected figures are the reference GDI's (Wine 8.0 on a memory DC,
// with the Liberation and DejaVu faces installed and Arial, Times New Roman
// and Courier New replaced by Liberation Sans, Serif and Mono), read with
// GetTextMetricsW, GetTextExtentPoint32W, GetCharWidth32W and GetTextFaceW.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scoped_gdi_object.h"
#include "windows.h"

namespace {

class MemoryDc {
 public:
  MemoryDc() : m_dc(CreateCompatibleDC(nullptr)) {}
  ~MemoryDc() { DeleteDC(m_dc); }
  operator HDC() const { return m_dc; }

 private:
  HDC m_dc;
};

HFONT MakeFont(const char16_t* face, LONG height, LONG weight = FW_NORMAL, BYTE italic = 0, BYTE pitchAndFamily = 0,
               BYTE charSet = DEFAULT_CHARSET, LONG width = 0) {
  return CreateFontW(height, width, 0, 0, weight, italic, 0, 0, charSet, 0, 0, 0, pitchAndFamily, face);
}

std::u16string FaceOf(HDC dc) {
  WCHAR name[LF_FACESIZE] = {};
  int n = GetTextFaceW(dc, LF_FACESIZE, name);
  EXPECT_GT(n, 0);
  return std::u16string(name);
}

int Extent(HDC dc, const std::u16string& text) {
  SIZE size = {-1, -1};
  EXPECT_TRUE(GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size));
  return size.cx;
}

std::vector<int> Widths(HDC dc, const std::u16string& chars) {
  std::vector<int> out;
  for (char16_t c : chars) {
    INT w = -1;
    EXPECT_TRUE(GetCharWidth32W(dc, c, c, &w));
    out.push_back(w);
  }
  return out;
}

struct MetricsCase {
  const char16_t* face;
  LONG height;
  LONG weight;
  BYTE italic;
  BYTE pitchAndFamily;
  // The reference GDI's answers.
  const char16_t* faceName;
  LONG tmHeight, tmAscent, tmDescent, tmInternalLeading, tmExternalLeading, tmAveCharWidth, tmMaxCharWidth;
  BYTE tmPitchAndFamily;
  WCHAR tmLastChar;
  int helloWorld;           // extent of "Hello, World"
  std::vector<int> widths;  // of A W i 1 space g M
};

// The reference GDI's figures for the three replaced faces, the faces named
// as they are, and an empty or unknown name, at em sizes of 12, 16, 50 and
// 200 pixels, a cell height of 20 and the default height (0).
const MetricsCase kMetricsCases[] = {
    {u"Arial", -12, 400, 0, 0, u"Arial", 14, 11, 3, 1, 0, 7, 22, 0x27, 65532, 67, {8, 11, 3, 7, 3, 7, 10}},
    {u"Arial", -16, 400, 0, 0, u"Arial", 17, 14, 3, 2, 1, 9, 30, 0x27, 65532, 88, {11, 15, 4, 9, 4, 9, 13}},
    {u"Arial", -50, 400, 0, 0, u"Arial", 56, 45, 11, 6, 2, 29, 92, 0x27, 65532, 273, {33, 47, 11, 28, 14, 28, 42}},
    {u"Arial", 20, 400, 0, 0, u"Arial", 20, 16, 4, 2, 1, 10, 33, 0x27, 65532, 98, {12, 17, 4, 10, 5, 10, 15}},
    {u"Arial", 0, 400, 0, 0, u"Arial", 16, 13, 3, 2, 0, 8, 26, 0x27, 65532, 77, {9, 13, 3, 8, 4, 8, 12}},
    {u"Arial",
     -200,
     400,
     0,
     0,
     u"Arial",
     223,
     181,
     42,
     23,
     7,
     116,
     369,
     0x27,
     65532,
     1088,
     {133, 189, 44, 111, 56, 111, 167}},
    {u"Times New Roman",
     -12,
     400,
     0,
     0,
     u"Times New Roman",
     14,
     11,
     3,
     1,
     1,
     7,
     22,
     0x17,
     65532,
     62,
     {9, 11, 3, 6, 3, 6, 11}},
    {u"Times New Roman",
     -16,
     400,
     0,
     0,
     u"Times New Roman",
     17,
     14,
     3,
     2,
     1,
     9,
     29,
     0x17,
     65532,
     83,
     {12, 15, 4, 8, 4, 8, 14}},
    {u"Times New Roman",
     -50,
     400,
     0,
     0,
     u"Times New Roman",
     56,
     45,
     11,
     5,
     2,
     27,
     91,
     0x17,
     65532,
     265,
     {36, 47, 14, 25, 13, 25, 44}},
    {u"Times New Roman",
     20,
     400,
     0,
     0,
     u"Times New Roman",
     20,
     16,
     4,
     2,
     1,
     10,
     33,
     0x17,
     65532,
     96,
     {13, 17, 5, 9, 5, 9, 16}},
    {u"Times New Roman",
     0,
     400,
     0,
     0,
     u"Times New Roman",
     15,
     12,
     3,
     2,
     1,
     8,
     26,
     0x17,
     65532,
     75,
     {10, 13, 4, 7, 4, 7, 12}},
    {u"Courier New", -12, 400, 0, 0, u"Courier New", 14, 10, 4, 2, 0, 7, 15, 0x36, 65059, 84, {7, 7, 7, 7, 7, 7, 7}},
    {u"Courier New",
     -16,
     400,
     0,
     0,
     u"Courier New",
     18,
     13,
     5,
     2,
     0,
     10,
     20,
     0x36,
     65059,
     120,
     {10, 10, 10, 10, 10, 10, 10}},
    {u"Courier New",
     -200,
     400,
     0,
     0,
     u"Courier New",
     227,
     167,
     60,
     27,
     0,
     120,
     245,
     0x36,
     65059,
     1440,
     {120, 120, 120, 120, 120, 120, 120}},
    {u"Liberation Sans",
     -16,
     400,
     0,
     0,
     u"Liberation Sans",
     17,
     14,
     3,
     2,
     1,
     9,
     30,
     0x27,
     65532,
     88,
     {11, 15, 4, 9, 4, 9, 13}},
    {u"DejaVu Sans", -12, 400, 0, 0, u"DejaVu Sans", 14, 11, 3, 2, 0, 6, 34, 0x27, 65535, 72, {8, 12, 3, 8, 4, 8, 10}},
    {u"DejaVu Sans",
     -16,
     400,
     0,
     0,
     u"DejaVu Sans",
     19,
     15,
     4,
     3,
     0,
     8,
     45,
     0x27,
     65535,
     97,
     {11, 16, 4, 10, 5, 10, 14}},
    {u"DejaVu Sans",
     20,
     400,
     0,
     0,
     u"DejaVu Sans",
     20,
     16,
     4,
     3,
     0,
     9,
     48,
     0x27,
     65535,
     103,
     {12, 17, 5, 11, 5, 11, 15}},
    {u"DejaVu Sans",
     -200,
     400,
     0,
     0,
     u"DejaVu Sans",
     233,
     186,
     47,
     33,
     0,
     101,
     563,
     0x27,
     65535,
     1220,
     {137, 198, 56, 127, 64, 127, 173}},
    {u"DejaVu Sans Mono",
     -16,
     400,
     0,
     0,
     u"DejaVu Sans Mono",
     19,
     15,
     4,
     3,
     0,
     10,
     20,
     0x36,
     65535,
     120,
     {10, 10, 10, 10, 10, 10, 10}},
    {u"", -16, 400, 0, 0, u"Liberation Sans", 17, 14, 3, 2, 1, 9, 30, 0x27, 65532, 88, {11, 15, 4, 9, 4, 9, 13}},
    {u"NoSuchFace",
     -50,
     400,
     0,
     0,
     u"Liberation Sans",
     56,
     45,
     11,
     6,
     2,
     29,
     92,
     0x27,
     65532,
     273,
     {33, 47, 11, 28, 14, 28, 42}},
    {u"",
     -16,
     400,
     0,
     FF_ROMAN,
     u"Liberation Serif",
     17,
     14,
     3,
     2,
     1,
     9,
     29,
     0x17,
     65532,
     83,
     {12, 15, 4, 8, 4, 8, 14}},
    {u"",
     -16,
     400,
     0,
     FIXED_PITCH | FF_MODERN,
     u"Liberation Mono",
     18,
     13,
     5,
     2,
     0,
     10,
     20,
     0x36,
     65059,
     120,
     {10, 10, 10, 10, 10, 10, 10}},
    {u"NoSuchFace",
     -16,
     400,
     0,
     FF_ROMAN,
     u"Liberation Serif",
     17,
     14,
     3,
     2,
     1,
     9,
     29,
     0x17,
     65532,
     83,
     {12, 15, 4, 8, 4, 8, 14}},
    // Bold and italic faces of the family.
    {u"Arial", -16, 700, 0, 0, u"Arial", 17, 14, 3, 2, 1, 10, 29, 0x27, 65532, 92, {12, 15, 4, 9, 4, 10, 13}},
    {u"Arial", -16, 400, 1, 0, u"Arial", 17, 14, 3, 2, 1, 9, 32, 0x27, 65532, 88, {11, 15, 4, 9, 4, 9, 13}},
    {u"Arial", -50, 700, 1, 0, u"Arial", 56, 45, 11, 6, 2, 30, 92, 0x27, 65532, 293, {36, 47, 14, 28, 14, 31, 42}},
    {u"Times New Roman",
     -50,
     700,
     0,
     0,
     u"Times New Roman",
     56,
     45,
     11,
     5,
     2,
     29,
     94,
     0x17,
     65532,
     279,
     {36, 50, 14, 25, 13, 25, 47}},
    {u"Courier New",
     -50,
     700,
     0,
     0,
     u"Courier New",
     57,
     42,
     15,
     7,
     0,
     30,
     59,
     0x36,
     65059,
     360,
     {30, 30, 30, 30, 30, 30, 30}},
};

TEST(TextMetrics, MatchTheReferenceForCommonFaces) {
  MemoryDc dc;
  for (const MetricsCase& c : kMetricsCases) {
    SCOPED_TRACE(std::string(c.face, c.face + std::char_traits<char16_t>::length(c.face)) + " height " +
                 std::to_string(c.height) + " weight " + std::to_string(c.weight) + " italic " +
                 std::to_string(c.italic) + " pitch/family " + std::to_string(c.pitchAndFamily));
    ScopedSelection font(dc, MakeFont(c.face, c.height, c.weight, c.italic, c.pitchAndFamily));
    EXPECT_EQ(FaceOf(dc), c.faceName);
    TEXTMETRICW tm = {};
    ASSERT_TRUE(GetTextMetricsW(dc, &tm));
    EXPECT_EQ(tm.tmHeight, c.tmHeight);
    EXPECT_EQ(tm.tmAscent, c.tmAscent);
    EXPECT_EQ(tm.tmDescent, c.tmDescent);
    EXPECT_EQ(tm.tmInternalLeading, c.tmInternalLeading);
    EXPECT_EQ(tm.tmExternalLeading, c.tmExternalLeading);
    EXPECT_EQ(tm.tmAveCharWidth, c.tmAveCharWidth);
    EXPECT_EQ(tm.tmMaxCharWidth, c.tmMaxCharWidth);
    EXPECT_EQ(tm.tmWeight, c.weight);
    EXPECT_EQ(tm.tmOverhang, 0);
    EXPECT_EQ(tm.tmDigitizedAspectX, 96);
    EXPECT_EQ(tm.tmDigitizedAspectY, 96);
    EXPECT_EQ(tm.tmFirstChar, 32);
    EXPECT_EQ(tm.tmLastChar, c.tmLastChar);
    EXPECT_EQ(tm.tmDefaultChar, 31);
    EXPECT_EQ(tm.tmBreakChar, 32);
    EXPECT_EQ(tm.tmItalic, c.italic ? 255 : 0);
    EXPECT_EQ(tm.tmUnderlined, 0);
    EXPECT_EQ(tm.tmStruckOut, 0);
    EXPECT_EQ(tm.tmPitchAndFamily, c.tmPitchAndFamily);
    EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
    EXPECT_EQ(Extent(dc, u"Hello, World"), c.helloWorld);
    EXPECT_EQ(Widths(dc, u"AWi1 gM"), c.widths);
    SIZE size = {};
    ASSERT_TRUE(GetTextExtentPoint32W(dc, u"AWi1 gM", 7, &size));
    EXPECT_EQ(size.cy, c.tmHeight);
  }
}

TEST(TextMetrics, UnderlineStrikeOutAndCharSetAreReported) {
  MemoryDc dc;
  ScopedSelection font(dc, CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 1, 1, SYMBOL_CHARSET, 0, 0, 0, 0, u"Arial"));
  TEXTMETRICW tm = {};
  ASSERT_TRUE(GetTextMetricsW(dc, &tm));
  EXPECT_EQ(tm.tmUnderlined, 255);
  EXPECT_EQ(tm.tmStruckOut, 255);
  // Liberation Sans has no symbol encoding: the reference realises it as
  // ANSI and names the real face rather than the one replaced.
  EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
  EXPECT_EQ(FaceOf(dc), u"Liberation Sans");
}

TEST(TextMetrics, ExtentsAddTheCharacterExtra) {
  MemoryDc dc;
  ScopedSelection font(dc, MakeFont(u"Arial", -16));
  SetTextCharacterExtra(dc, 3);
  SIZE size = {};
  ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Hello", 5, &size));
  EXPECT_EQ(size.cx, 53);  // the reference: 38 of advances and 5 x 3
  EXPECT_EQ(size.cy, 17);
  // No characters: nothing across and nothing down, the extra spacing or
  // not (the reference answers 0 x 0 for "Hello" with a count of 0).
  size = {-1, -1};
  ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Hello", 0, &size));
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
}

TEST(TextMetrics, FaceNameIsCutToTheBuffer) {
  MemoryDc dc;
  ScopedSelection font(dc, MakeFont(u"Arial", -16));
  WCHAR name[8] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x', u'x'};
  EXPECT_EQ(GetTextFaceW(dc, 3, name), 3);  // the reference: 3 and "Ar"
  EXPECT_EQ(std::u16string(name), u"Ar");
  EXPECT_EQ(name[3], u'x');
  EXPECT_EQ(GetTextFaceW(dc, 0, nullptr), 6);  // the length with the terminator
  EXPECT_EQ(GetTextFaceW(dc, 0, name), 0);
}

TEST(TextMetrics, FaceNamesAreMatchedWithoutCase) {
  MemoryDc dc;
  ScopedSelection font(dc, MakeFont(u"liberation serif", -16));
  EXPECT_EQ(FaceOf(dc), u"Liberation Serif");
  TEXTMETRICW tm = {};
  ASSERT_TRUE(GetTextMetricsW(dc, &tm));
  EXPECT_EQ(tm.tmPitchAndFamily, 0x17);
}

// Characters the face lacks come from a face that has them; an unpaired
// surrogate is the replacement character; a pair is one character. (The
// reference gives every character Liberation Sans lacks the width of its
// missing-glyph box, 12 at this size, with no fallback; Windows links other
// faces in, as this does.)
TEST(TextMetrics, MissingCharactersComeFromAnotherFace) {
  MemoryDc dc;
  ScopedSelection font(dc, MakeFont(u"Arial", -16));
  ScopedSelection dejaVu(dc, MakeFont(u"DejaVu Sans", -16));
  const int snowman = Extent(dc, u"\u2603"), replacement = Extent(dc, u"\uFFFD");
  const int mathA = Extent(dc, u"\U0001D400");
  SelectObject(dc, font.get());
  EXPECT_EQ(Extent(dc, u"\u2603"), snowman);
  EXPECT_EQ(Extent(dc, u"\uFFFD"), replacement);
  EXPECT_EQ(Extent(dc, u"\U0001D400"), mathA);
  const char16_t lone[] = {0xD800, u'A', 0};
  EXPECT_EQ(Extent(dc, lone), replacement + 11);
  const char16_t reversed[] = {0xDC00, 0xD835, 0};  // two unpaired surrogates
  EXPECT_EQ(Extent(dc, reversed), 2 * replacement);
  INT width = 0;
  ASSERT_TRUE(GetCharWidth32W(dc, 0x2603, 0x2603, &width));
  EXPECT_EQ(width, snowman);
  SelectObject(dc, dejaVu.get());
}

}  // namespace
