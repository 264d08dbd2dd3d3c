// MaskBlt on small surfaces: a monochrome mask picks the foreground ROP3 of
// the ROP4 where its bit is 1 and the background ROP3 where it is 0; the
// expected pictures follow from the two ROP3s' documented meanings.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/scoped_gdi_object.h"
#include "test_surface.h"

namespace {

// Blits a solid red source onto a destination of one colour and reads the result back as letters,
// so each pixel shows which half of the ROP4 painted it. MaskOf turns text rows into the mask
// bitmap. Two parameterized suites hold the accepted masks with their pictures and the masks that
// must be refused, while two plain tests cover the brush and the clip.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kDest = RGB(0x30, 0x20, 0x10);
// Each channel is 0xFF less that of kDest, for example 0xFF - 0x30 = 0xCF.
constexpr COLORREF kInverted = RGB(0xCF, 0xDF, 0xEF);  // kDest under DSTINVERT
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

const std::map<COLORREF, char> kLegend = {{kRed, 'r'}, {kDest, 'd'}, {kInverted, 'i'}, {kWhite, 'w'}, {kBlack, 'k'}};

// A monochrome bitmap from rows of '1' and '0' (at most 16 columns).
HBITMAP MaskOf(const std::vector<std::string>& rows) {
  // The first row sets the width, so there must be at least one row and none may be shorter than
  // it.
  const int width = static_cast<int>(rows[0].size()), height = static_cast<int>(rows.size());
  std::vector<BYTE> bits(static_cast<size_t>(height) * 2, 0);  // rows padded to 16 bits
  // The leftmost pixel is the highest bit of its byte: "1010" sets 0x80 and 0x20, giving 0xA0.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (rows[y][x] == '1') bits[y * 2 + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
  // CreateBitmap copies the bits, so the vector may go; the caller owns the returned handle.
  return CreateBitmap(width, height, 1, 1, bits.data());
}

struct MaskCase {
  const char* name;
  DWORD rop4;
  // When false, the source DC passed is null, which suits only a ROP4 whose two halves read no
  // source.
  bool withSource;
  std::vector<std::string> mask;  // empty: no mask
  // The mask column that lines up with destination column 0.
  int maskX;
  std::vector<std::string> expected;
};

class MaskChoice : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskChoice, PaintsEachPixelByItsMaskBit) {
  const MaskCase& c = GetParam();
  TestSurface source(4, 2, kRed), dest(4, 2, kDest);
  // An empty mask must not reach MaskOf, which reads rows[0]; it becomes a null handle instead.
  ScopedGdiObject<HBITMAP> mask(c.mask.empty() ? nullptr : MaskOf(c.mask));
  ASSERT_TRUE(MaskBlt(dest.dc(), 0, 0, 4, 2, c.withSource ? source.dc() : nullptr, 0, 0, mask, c.maskX, 0, c.rop4));
  EXPECT_EQ(dest.Rows(kLegend), c.expected) << Picture(dest.Rows(kLegend));
}

// With offset 2 the mask row "011100" is read from its third column as "1100", which paints
// "rrii"; "000011" becomes "0011" and paints "iirr".
INSTANTIATE_TEST_SUITE_P(
    MaskBlt, MaskChoice,
    testing::Values(
        MaskCase{
            "CopyWhereSetInvertWhereClear", MAKEROP4(SRCCOPY, DSTINVERT), true, {"1010", "0110"}, 0, {"riri", "irri"}},
        MaskCase{
            "SourceReadOnlyByTheBackground", MAKEROP4(WHITENESS, SRCCOPY), true, {"1100", "0001"}, 0, {"wwrr", "rrrw"}},
        MaskCase{"NoSourceForRopsThatReadNone",
                 MAKEROP4(BLACKNESS, DSTINVERT),
                 false,
                 {"0011", "1000"},
                 0,
                 {"iikk", "kiii"}},
        MaskCase{
            "MaskReadFromItsOffset", MAKEROP4(SRCCOPY, DSTINVERT), true, {"011100", "000011"}, 2, {"rrii", "iirr"}},
        MaskCase{"NullMaskIsBitBltWithTheForeground", MAKEROP4(SRCCOPY, DSTINVERT), true, {}, 0, {"rrrr", "rrrr"}}),
    [](const testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

TEST(MaskBlt, BackgroundRopUsesTheBrush) {
  TestSurface source(4, 1, kRed), dest(4, 1, kDest);
  ScopedGdiObject<HBITMAP> mask(MaskOf({"1001"}));
  // The brush is selected into the destination DC, where PATCOPY takes its pattern from; the two
  // middle mask bits are 0 and so turn black.
  ScopedSelection brush(dest.dc(), CreateSolidBrush(kBlack));
  ASSERT_TRUE(MaskBlt(dest.dc(), 0, 0, 4, 1, source.dc(), 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, PATCOPY)));
  EXPECT_EQ(dest.Rows(kLegend), (std::vector<std::string>{"rkkr"}));
}

TEST(MaskBlt, StaysInsideTheClip) {
  TestSurface source(4, 2, kRed), dest(4, 2, kDest);
  ScopedGdiObject<HBITMAP> mask(MaskOf({"1010", "0101"}));
  // Only columns 1 and 2 of row 0 may change. Their mask bits are 0 and 1, giving "i" and "r"
  // between untouched pixels.
  IntersectClipRect(dest.dc(), 1, 0, 3, 1);
  ASSERT_TRUE(MaskBlt(dest.dc(), 0, 0, 4, 2, source.dc(), 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, DSTINVERT)));
  EXPECT_EQ(dest.Rows(kLegend), (std::vector<std::string>{"dird", "dddd"}));
}

struct MaskRefusal {
  const char* name;
  int maskWidth, maskHeight, maskBits, maskX, maskY;
};

class MaskRefused : public testing::TestWithParam<MaskRefusal> {};

TEST_P(MaskRefused, FailsWithInvalidParameterAndPaintsNothing) {
  const MaskRefusal& c = GetParam();
  TestSurface source(4, 2, kRed), dest(4, 2, kDest);
  // No initial bits are given, so the mask's contents are undefined; only its size and depth
  // matter to a call that must be refused.
  ScopedGdiObject<HBITMAP> mask(CreateBitmap(c.maskWidth, c.maskHeight, 1, c.maskBits, nullptr));
  ASSERT_NE(mask.get(), nullptr);
  // Clears any earlier error, so the code read below comes from MaskBlt.
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(MaskBlt(dest.dc(), 0, 0, 4, 2, source.dc(), 0, 0, mask, c.maskX, c.maskY, MAKEROP4(SRCCOPY, DSTINVERT)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(dest.Rows(kLegend), (std::vector<std::string>{"dddd", "dddd"}));
}

// Each case breaks one condition for a 4 by 2 blit. OffsetPastTheMask has a mask of the right
// size, but offset 1 needs columns 1 to 4 and it ends at 3. NegativeOffset uses a larger 8 by 8
// mask, so that only the -1 can be the cause.
INSTANTIATE_TEST_SUITE_P(MaskBlt, MaskRefused,
                         testing::Values(MaskRefusal{"ColourMask", 4, 2, 32, 0, 0},
                                         MaskRefusal{"MaskTooNarrow", 3, 2, 1, 0, 0},
                                         MaskRefusal{"MaskTooShort", 4, 1, 1, 0, 0},
                                         MaskRefusal{"OffsetPastTheMask", 4, 2, 1, 1, 0},
                                         MaskRefusal{"NegativeOffset", 8, 8, 1, 0, -1}),
                         [](const testing::TestParamInfo<MaskRefusal>& info) { return info.param.name; });

}  // namespace
