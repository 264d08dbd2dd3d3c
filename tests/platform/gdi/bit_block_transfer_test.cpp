// BitBlt and StretchBlt on memory DCs. Where the result is more than a copy
// (stretch modes, ternary codes, colour conversion, overlap), the expected
// pixels were observed on a reference GDI (Wine) running a probe program
// that made the same calls on 32-bit top-down DIB sections.
#include <gtest/gtest.h>
#include <stdint.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "support/scoped_gdi_object.h"
#include "test_surface.h"

namespace {

using Pixels = std::vector<std::vector<uint32_t>>;  // rows of 0x00RRGGBB

COLORREF ColorOf(uint32_t v) { return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }
uint32_t ValueOf(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

void Paint(TestSurface& s, const Pixels& rows) {
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) SetPixelV(s.dc(), x, y, ColorOf(rows[y][x]));
}

Pixels Read(const TestSurface& s) {
  Pixels rows(s.height(), std::vector<uint32_t>(s.width()));
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) rows[y][x] = ValueOf(s.At(x, y));
  return rows;
}

// The probe's 6 x 6 source: pixel i (row by row) has red (37 i) mod 256,
// green (91 i) mod 256 and blue (53 i + 17) mod 256.
const Pixels kSource = {{0x000011, 0x255b46, 0x4ab67b, 0x6f11b0, 0x946ce5, 0xb9c71a},
                        {0xde224f, 0x037d84, 0x28d8b9, 0x4d33ee, 0x728e23, 0x97e958},
                        {0xbc448d, 0xe19fc2, 0x06faf7, 0x2b552c, 0x50b061, 0x750b96},
                        {0x9a66cb, 0xbfc100, 0xe41c35, 0x09776a, 0x2ed29f, 0x532dd4},
                        {0x788809, 0x9de33e, 0xc23e73, 0xe799a8, 0x0cf4dd, 0x314f12},
                        {0x56aa47, 0x7b057c, 0xa060b1, 0xc5bbe6, 0xea161b, 0x0f7150}};

constexpr uint32_t kGrey = 0x808080;

struct StretchCase {
  const char* name;
  int mode, sourceWidth, sourceHeight, width, height;
  Pixels expected;  // the destination rectangle
};

class Stretching : public testing::TestWithParam<StretchCase> {};

TEST_P(Stretching, MatchesTheReference) {
  const StretchCase& c = GetParam();
  TestSurface source(6, 6), dest(8, 8, ColorOf(kGrey));
  Paint(source, kSource);
  SetStretchBltMode(dest.dc(), c.mode);
  ASSERT_TRUE(
      StretchBlt(dest.dc(), 1, 1, c.width, c.height, source.dc(), 0, 0, c.sourceWidth, c.sourceHeight, SRCCOPY));
  const Pixels got = Read(dest);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 1 && y >= 1 && x <= c.width && y <= c.height;
      const uint32_t want = inside ? c.expected[y - 1][x - 1] : kGrey;
      EXPECT_EQ(got[y][x], want) << std::hex << "at " << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(BitBlock, Stretching,
                         testing::Values(StretchCase{"HalftoneOneToOneCopiesExactly", HALFTONE, 6, 6, 6, 6, kSource},
                                         StretchCase{"ColorOnColorOneToOne", COLORONCOLOR, 6, 6, 6, 6, kSource},
                                         StretchCase{"ColorOnColorSixToFour",
                                                     COLORONCOLOR,
                                                     6,
                                                     6,
                                                     4,
                                                     4,
                                                     {{0x255b46, 0x4ab67b, 0x946ce5, 0xb9c71a},
                                                      {0xe19fc2, 0x06faf7, 0x50b061, 0x750b96},
                                                      {0xbfc100, 0xe41c35, 0x2ed29f, 0x532dd4},
                                                      {0x7b057c, 0xa060b1, 0xea161b, 0x0f7150}}},
                                         StretchCase{"ColorOnColorSixToFive",
                                                     COLORONCOLOR,
                                                     6,
                                                     6,
                                                     5,
                                                     5,
                                                     {{0x000011, 0x255b46, 0x6f11b0, 0x946ce5, 0xb9c71a},
                                                      {0xde224f, 0x037d84, 0x4d33ee, 0x728e23, 0x97e958},
                                                      {0xbc448d, 0xe19fc2, 0x2b552c, 0x50b061, 0x750b96},
                                                      {0x788809, 0x9de33e, 0xe799a8, 0x0cf4dd, 0x314f12},
                                                      {0x56aa47, 0x7b057c, 0xc5bbe6, 0xea161b, 0x0f7150}}},
                                         StretchCase{"ColorOnColorThreeToSixRepeats",
                                                     COLORONCOLOR,
                                                     3,
                                                     3,
                                                     6,
                                                     6,
                                                     {{0x000011, 0x000011, 0x255b46, 0x255b46, 0x4ab67b, 0x4ab67b},
                                                      {0x000011, 0x000011, 0x255b46, 0x255b46, 0x4ab67b, 0x4ab67b},
                                                      {0xde224f, 0xde224f, 0x037d84, 0x037d84, 0x28d8b9, 0x28d8b9},
                                                      {0xde224f, 0xde224f, 0x037d84, 0x037d84, 0x28d8b9, 0x28d8b9},
                                                      {0xbc448d, 0xbc448d, 0xe19fc2, 0xe19fc2, 0x06faf7, 0x06faf7},
                                                      {0xbc448d, 0xbc448d, 0xe19fc2, 0xe19fc2, 0x06faf7, 0x06faf7}}},
                                         StretchCase{"BlackOnWhiteMergesByAnd",
                                                     BLACKONWHITE,
                                                     6,
                                                     6,
                                                     4,
                                                     4,
                                                     {{0x000000, 0x089039, 0x000020, 0x91c118},
                                                      {0xa00480, 0x06faf7, 0x001020, 0x750b96},
                                                      {0x180000, 0xc01c31, 0x001008, 0x110d10},
                                                      {0x520044, 0xa060b1, 0xc01202, 0x0f7150}}},
                                         StretchCase{"WhiteOnBlackMergesByOr",
                                                     WHITEONBLACK,
                                                     6,
                                                     6,
                                                     3,
                                                     3,
                                                     {{0xff7fdf, 0x6fffff, 0xffefff},
                                                      {0xffffcf, 0xefffff, 0x7fffff},
                                                      {0xffef7f, 0xe7ffff, 0xffffdf}}}),
                         [](const testing::TestParamInfo<StretchCase>& info) { return std::string(info.param.name); });

// HALFTONE onto a colour surface averages the source area each destination
// pixel covers, each source pixel weighed by the share of it that lies
// under the destination pixel. The expected pixels come from a plain
// reference that integrates over the whole source for every destination
// pixel. The reference GDI's pixels for the same calls are kept beside
// them: it interpolates between the two nearest source pixels on each
// axis instead, so the two differ by up to the bound given, which comes of
// the filters' different supports on this source of unrelated neighbours.
struct HalftoneCase {
  const char* name;
  int sourceWidth, sourceHeight, width, height;
  Pixels reference;  // the reference GDI's destination rectangle
  int differingFromReference;
  int maxChannelFromReference;
};

// Destination pixel (x, y) of a w x h stretch of the sw x sh corner of
// kSource: in units of 1/w (1/h) of a source pixel, it spans [x * sw,
// (x + 1) * sw) and source pixel i spans [i * w, (i + 1) * w).
uint32_t AreaAverage(int sw, int sh, int w, int h, int x, int y) {
  long long sums[3] = {0, 0, 0}, total = 0;
  for (int j = 0; j < sh; ++j)
    for (int i = 0; i < sw; ++i) {
      const long long ox =
          std::max(0LL, std::min<long long>((i + 1) * w, (x + 1) * sw) - std::max<long long>(i * w, x * sw));
      const long long oy =
          std::max(0LL, std::min<long long>((j + 1) * h, (y + 1) * sh) - std::max<long long>(j * h, y * sh));
      for (int c = 0; c < 3; ++c) sums[c] += ox * oy * ((kSource[j][i] >> (16 - 8 * c)) & 0xFF);
      total += ox * oy;
    }
  uint32_t out = 0;
  for (long long sum : sums) out = (out << 8) | static_cast<uint32_t>((2 * sum + total) / (2 * total));
  return out;
}

class HalftoneStretching : public testing::TestWithParam<HalftoneCase> {};

TEST_P(HalftoneStretching, AveragesTheCoveredArea) {
  const HalftoneCase& c = GetParam();
  TestSurface source(6, 6), dest(8, 8, ColorOf(kGrey));
  Paint(source, kSource);
  SetStretchBltMode(dest.dc(), HALFTONE);
  ASSERT_TRUE(
      StretchBlt(dest.dc(), 1, 1, c.width, c.height, source.dc(), 0, 0, c.sourceWidth, c.sourceHeight, SRCCOPY));
  const Pixels got = Read(dest);
  int differing = 0, largest = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 1 && y >= 1 && x <= c.width && y <= c.height;
      if (!inside) {
        EXPECT_EQ(got[y][x], kGrey) << "at " << x << ", " << y;
        continue;
      }
      EXPECT_EQ(got[y][x], AreaAverage(c.sourceWidth, c.sourceHeight, c.width, c.height, x - 1, y - 1))
          << std::hex << "at " << x << ", " << y;
      const uint32_t theirs = c.reference[y - 1][x - 1];
      if (got[y][x] != theirs) ++differing;
      for (int shift = 0; shift < 24; shift += 8)
        largest = std::max(largest, std::abs(static_cast<int>((got[y][x] >> shift) & 0xFF) -
                                             static_cast<int>((theirs >> shift) & 0xFF)));
    }
  EXPECT_EQ(differing, c.differingFromReference);
  EXPECT_LE(largest, c.maxChannelFromReference);
}

INSTANTIATE_TEST_SUITE_P(
    BitBlock, HalftoneStretching,
    testing::Values(
        HalftoneCase{"SixToFour",
                     6,
                     6,
                     4,
                     4,
                     {{0x000011, 0x388961, 0x6f11b0, 0xa79a80},
                      {0xcd336e, 0x45bcbe, 0x3c448d, 0x748d5d},
                      {0x9a66cb, 0xd26f1b, 0x09776a, 0x4180ba},
                      {0x679928, 0x9f6278, 0xd6aac7, 0x4e7357}},
                     16,
                     104},
        HalftoneCase{"SixToFive",
                     6,
                     6,
                     5,
                     5,
                     {{0x000011, 0x2c6d51, 0x597490, 0x8548d0, 0xb2b543},
                      {0xd7295b, 0x2c969b, 0x309dc6, 0x5c716c, 0x89b559},
                      {0xae52a6, 0xbcaa7f, 0x458881, 0x339a65, 0x603aa4},
                      {0x867a57, 0xb2b430, 0xb5546f, 0x48c2af, 0x386274},
                      {0x5da33b, 0x89397b, 0xb67dba, 0xc3707e, 0x386243}},
                     25,
                     36},
        HalftoneCase{
            "SixToThreeByTwo", 6, 6, 3, 2, {{0x000011, 0x4ab67b, 0x946ce5}, {0x9a66cb, 0xe41c35, 0x2ed29f}}, 6, 125},
        HalftoneCase{"TwoToFive",
                     2,
                     2,
                     5,
                     5,
                     {{0x000011, 0x0f2426, 0x1e493b, 0x255b46, 0x255b46},
                      {0x590e2a, 0x3f323f, 0x255754, 0x17695f, 0x17695f},
                      {0xb21b43, 0x6e3f58, 0x2c646d, 0x0a7678, 0x0a7678},
                      {0xde224f, 0x864664, 0x2f6b79, 0x037d84, 0x037d84},
                      {0xde224f, 0x864664, 0x2f6b79, 0x037d84, 0x037d84}},
                     16,
                     89}),
    [](const testing::TestParamInfo<HalftoneCase>& info) { return std::string(info.param.name); });

// SRCCOPY between two surfaces goes row by row; within one surface (read
// from a copy of it) pixel by pixel. Both must give the same pixels, in
// every stretch mode, growing, shrinking, mirrored, reaching past the
// source and cut by a clip region of several spans a row.
TEST(BitBlock, RowByRowCopiesMatchThePixelByPixelTransfer) {
  constexpr int kHalf = 40, kHeight = 40;
  auto picture = [](int x, int y) {
    return RGB((x * 37 + y * 11) & 0xFF, (y * 29 + x * x) & 0xFF, (x ^ y) * 5 & 0xFF);
  };
  struct Case {
    int x, y, width, height, sx, sy, sw, sh;
  };
  const Case cases[] = {
      {0, 0, 40, 40, 0, 0, 17, 13},  {3, 2, 31, 29, 2, 1, 37, 38},     {0, 0, 40, 40, 0, 0, 40, 40},
      {39, 0, -37, 33, 5, 5, 11, 9}, {1, 38, 30, -35, 39, 0, -29, 31}, {2, 2, 35, 36, -6, -4, 20, 22},
      {0, 5, 40, 7, 0, 0, 40, 40},   {5, 0, 9, 40, 3, 3, 34, 5},
  };
  const int modes[4] = {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR, HALFTONE};
  for (int mode : modes)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " to " << c.x << "," << c.y << " " << c.width << "x"
                                      << c.height << " from " << c.sx << "," << c.sy << " " << c.sw << "x" << c.sh);
      TestSurface self(2 * kHalf, kHeight, ColorOf(kGrey)), source(kHalf, kHeight),
          other(2 * kHalf, kHeight, ColorOf(kGrey));
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kHalf; ++x) {
          SetPixelV(self.dc(), x, y, picture(x, y));
          SetPixelV(source.dc(), x, y, picture(x, y));
          SetPixelV(other.dc(), x, y, picture(x, y));
        }
      // A clip of two boxes side by side with a gap, over the right half.
      for (const TestSurface* s : {&self, &other}) {
        HRGN a = CreateRectRgn(kHalf + 2, 1, kHalf + 19, 37), b = CreateRectRgn(kHalf + 23, 4, kHalf + 39, 40);
        CombineRgn(a, a, b, RGN_OR);
        SelectClipRgn(s->dc(), a);
        DeleteObject(a);
        DeleteObject(b);
        SetStretchBltMode(s->dc(), mode);
      }
      ASSERT_TRUE(
          StretchBlt(self.dc(), kHalf + c.x, c.y, c.width, c.height, self.dc(), c.sx, c.sy, c.sw, c.sh, SRCCOPY));
      ASSERT_TRUE(
          StretchBlt(other.dc(), kHalf + c.x, c.y, c.width, c.height, source.dc(), c.sx, c.sy, c.sw, c.sh, SRCCOPY));
      EXPECT_EQ(Read(other), Read(self));
    }
}

TEST(BitBlock, CopiesExactlyAndLeavesWhatLiesOutsideSourceOrClip) {
  TestSurface source(6, 6), dest(8, 8, ColorOf(kGrey));
  Paint(source, kSource);
  // Past the source's lower right corner: only the 2 x 2 on the surface.
  ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 4, 4, source.dc(), 4, 4, SRCCOPY));
  Pixels got = Read(dest);
  EXPECT_EQ(got[0][0], kSource[4][4]);
  EXPECT_EQ(got[1][1], kSource[5][5]);
  EXPECT_EQ(got[0][2], kGrey);
  EXPECT_EQ(got[2][0], kGrey);
  // Before the source's upper left corner: the destination from (2, 2).
  dest.Fill(ColorOf(kGrey));
  ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 4, 4, source.dc(), -2, -2, SRCCOPY));
  got = Read(dest);
  EXPECT_EQ(got[1][1], kGrey);
  EXPECT_EQ(got[2][2], kSource[0][0]);
  EXPECT_EQ(got[3][3], kSource[1][1]);
  // The destination's clip and its surface edge cut the copy.
  dest.Fill(ColorOf(kGrey));
  IntersectClipRect(dest.dc(), 0, 0, 7, 3);
  ASSERT_TRUE(BitBlt(dest.dc(), 3, -2, 6, 6, source.dc(), 0, 0, SRCCOPY));
  got = Read(dest);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 3 && x < 7 && y < 3;
      EXPECT_EQ(got[y][x], inside ? kSource[y + 2][x - 3] : kGrey) << x << ", " << y;
    }
}

TEST(BitBlock, MapsThroughBothDcsTransforms) {
  TestSurface source(6, 6), dest(8, 8, ColorOf(kGrey));
  Paint(source, kSource);
  SetWindowOrgEx(source.dc(), 10, 20, nullptr);   // source logical (10, 20) is its pixel (0, 0)
  SetViewportOrgEx(dest.dc(), -100, 5, nullptr);  // destination logical (100, -5) is its pixel (0, 0)
  ASSERT_TRUE(BitBlt(dest.dc(), 101, -4, 2, 2, source.dc(), 13, 22, SRCCOPY));
  const Pixels got = Read(dest);
  EXPECT_EQ(got[1][1], kSource[2][3]);
  EXPECT_EQ(got[2][2], kSource[3][4]);
  EXPECT_EQ(got[1][3], kGrey);
  // A destination scaled by two doubles the source's pixels.
  TestSurface big(8, 8, ColorOf(kGrey));
  SetMapMode(big.dc(), MM_ANISOTROPIC);
  SetViewportExtEx(big.dc(), 2, 2, nullptr);
  SetStretchBltMode(big.dc(), COLORONCOLOR);
  ASSERT_TRUE(BitBlt(big.dc(), 0, 0, 2, 2, source.dc(), 10, 20, SRCCOPY));
  const Pixels twice = Read(big);
  EXPECT_EQ(twice[1][1], kSource[0][0]);
  EXPECT_EQ(twice[3][2], kSource[1][1]);
  EXPECT_EQ(twice[4][4], kGrey);
}

TEST(BitBlock, NegativeExtentsCoverBackwardsAndMirrorWhenOpposite) {
  TestSurface source(6, 6), dest(8, 8, ColorOf(kGrey));
  Paint(source, kSource);
  // BitBlt: one pair of extents for both sides, so no mirror: x 1..3 take
  // source x 1..3.
  ASSERT_TRUE(BitBlt(dest.dc(), 3, 0, -3, 2, source.dc(), 3, 0, SRCCOPY));
  Pixels got = Read(dest);
  EXPECT_EQ(got[0][0], kGrey);
  EXPECT_EQ(got[0][1], kSource[0][1]);
  EXPECT_EQ(got[1][3], kSource[1][3]);
  EXPECT_EQ(got[0][4], kGrey);
  // StretchBlt with the destination running left: x 2..4 mirrored.
  dest.Fill(ColorOf(kGrey));
  ASSERT_TRUE(StretchBlt(dest.dc(), 4, 0, -3, 2, source.dc(), 0, 0, 3, 2, SRCCOPY));
  got = Read(dest);
  EXPECT_EQ(got[0][2], kSource[0][2]);
  EXPECT_EQ(got[0][4], kSource[0][0]);
  EXPECT_EQ(got[1][3], kSource[1][1]);
  EXPECT_EQ(got[0][1], kGrey);
  // The source running left and up: both axes mirrored.
  dest.Fill(ColorOf(kGrey));
  ASSERT_TRUE(StretchBlt(dest.dc(), 1, 1, 3, 2, source.dc(), 3, 2, -3, -2, SRCCOPY));
  got = Read(dest);
  EXPECT_EQ(got[1][1], 0x2b552cu);
  EXPECT_EQ(got[1][3], 0xe19fc2u);
  EXPECT_EQ(got[2][1], 0x4d33eeu);
  EXPECT_EQ(got[2][3], 0x037d84u);
}

TEST(BitBlock, OverlappingCopiesInOneDcReadTheSourceAsItWas) {
  struct Case {
    int x, y, sourceX, sourceY;
    std::vector<uint32_t> expected;  // the 6 x 6 surface, values 0..35 before the copy
  };
  const Case cases[] = {
      {1, 1, 0, 0, {0,  1,  2,  3,  4,  5,  6,  0,  1,  2,  3,  11, 12, 6,  7,  8,  9,  17,
                    18, 12, 13, 14, 15, 23, 24, 18, 19, 20, 21, 29, 30, 31, 32, 33, 34, 35}},
      {0, 0, 1, 1, {7,  8,  9,  10, 4,  5,  13, 14, 15, 16, 10, 11, 19, 20, 21, 22, 16, 17,
                    25, 26, 27, 28, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35}},
  };
  for (const Case& c : cases) {
    TestSurface s(6, 6);
    Pixels start(6, std::vector<uint32_t>(6));
    for (int i = 0; i < 36; ++i) start[i / 6][i % 6] = static_cast<uint32_t>(i);
    Paint(s, start);
    ASSERT_TRUE(BitBlt(s.dc(), c.x, c.y, 4, 4, s.dc(), c.sourceX, c.sourceY, SRCCOPY));
    const Pixels got = Read(s);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(got[i / 6][i % 6], c.expected[i]) << "pixel " << i << " of " << c.x;
  }
}

TEST(BitBlock, TernaryCodesActBitwiseOnPatternSourceAndDestination) {
  struct Case {
    DWORD rop;
    uint32_t expected;
  };
  // Destination 0xCC3C0F, source 0xF0AA55, brush 0x0F33CC.
  const Case cases[] = {{SRCCOPY, 0xf0aa55},    {SRCPAINT, 0xfcbe5f},   {SRCAND, 0xc02805},    {SRCINVERT, 0x3c965a},
                        {NOTSRCCOPY, 0x0f55aa}, {BLACKNESS, 0},         {WHITENESS, 0xffffff}, {PATCOPY, 0x0f33cc},
                        {DSTINVERT, 0x33c3f0},  {0x00B8074A, 0xcf398d}, {0x00123456, 0x030582}};
  TestSurface source(2, 1, ColorOf(0xF0AA55));
  for (const Case& c : cases) {
    TestSurface dest(3, 1, ColorOf(0xCC3C0F));
    ScopedSelection brush(dest.dc(), CreateSolidBrush(ColorOf(0x0F33CC)));
    ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 2, 1, source.dc(), 0, 0, c.rop)) << std::hex << c.rop;
    EXPECT_EQ(ValueOf(dest.At(0, 0)), c.expected) << std::hex << c.rop;
    EXPECT_EQ(ValueOf(dest.At(2, 0)), 0xCC3C0Fu);
  }
  // A code that reads no source takes no source DC; one that does fails
  // without it.
  TestSurface dest(2, 1);
  ScopedSelection brush(dest.dc(), CreateSolidBrush(ColorOf(0x0F33CC)));
  EXPECT_TRUE(BitBlt(dest.dc(), 0, 0, 2, 1, nullptr, 0, 0, PATCOPY));
  EXPECT_EQ(ValueOf(dest.At(1, 0)), 0x0F33CCu);
  EXPECT_FALSE(BitBlt(dest.dc(), 0, 0, 2, 1, nullptr, 0, 0, SRCCOPY));
}

TEST(BitBlock, PatternsAlignToTheBrushOrigin) {
  TestSurface dest(8, 2);
  ScopedSelection brush(dest.dc(), CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 0)));
  SetBrushOrgEx(dest.dc(), 2, 0, nullptr);
  ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 8, 2, nullptr, 0, 0, PATCOPY));
  // HS_VERTICAL's line is column 4 of its cell, moved by the origin to 6.
  EXPECT_EQ(dest.Rows(), (std::vector<std::string>{"......#.", "......#."}));
}

TEST(BitBlock, MonochromeAndColourConvertByTextAndBackgroundColours) {
  HDC mono = CreateCompatibleDC(nullptr);
  ScopedGdiObject<HBITMAP> bits(CreateBitmap(8, 1, 1, 1, nullptr));
  HGDIOBJ old = SelectObject(mono, bits);
  PatBlt(mono, 0, 0, 8, 1, WHITENESS);
  PatBlt(mono, 0, 0, 4, 1, BLACKNESS);
  TestSurface colour(8, 1);
  SetTextColor(colour.dc(), RGB(255, 0, 0));
  SetBkColor(colour.dc(), RGB(0, 0, 255));
  ASSERT_TRUE(BitBlt(colour.dc(), 0, 0, 8, 1, mono, 0, 0, SRCCOPY));
  EXPECT_EQ(colour.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(colour.At(7, 0), RGB(0, 0, 255));
  // Colour to monochrome: the source's background colour gives 1.
  for (int x = 0; x < 8; ++x) SetPixelV(colour.dc(), x, 0, x < 3 ? RGB(0, 255, 0) : RGB(0x12, 0x34, 0x56));
  SetBkColor(colour.dc(), RGB(0, 255, 0));
  ASSERT_TRUE(BitBlt(mono, 0, 0, 8, 1, colour.dc(), 0, 0, SRCCOPY));
  ASSERT_TRUE(BitBlt(colour.dc(), 0, 0, 8, 1, mono, 0, 0, SRCCOPY));
  EXPECT_EQ(colour.At(2, 0), RGB(0, 255, 0));
  EXPECT_EQ(colour.At(3, 0), RGB(255, 0, 0));
  SelectObject(mono, old);
  DeleteDC(mono);
}

TEST(BitBlock, CopiesOntoAndFromThePrintersPage) {
  DEVMODEW dm = {};
  dm.dmSize = sizeof(DEVMODEW);
  dm.dmFields = DM_PAPERSIZE | DM_PRINTQUALITY;
  dm.dmPaperSize = DMPAPER_A4;
  dm.dmPrintQuality = 72;
  HDC printer = CreateDCW(TEXT("WINSPOOL"), TEXT("Printer"), nullptr, &dm);
  ASSERT_NE(printer, nullptr);
  TestSurface tile(4, 4, RGB(10, 20, 30));
  // Between pages there is nothing to copy to.
  EXPECT_FALSE(BitBlt(printer, 0, 0, 4, 4, tile.dc(), 0, 0, SRCCOPY));
  const DOCINFOW doc = {sizeof(DOCINFOW), u"blit", u"/dev/null", nullptr, 0};
  ASSERT_GT(StartDocW(printer, &doc), 0);
  ASSERT_GT(StartPage(printer), 0);
  SetStretchBltMode(printer, HALFTONE);
  ASSERT_TRUE(StretchBlt(printer, 100, 50, 4, 4, tile.dc(), 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(GetPixel(printer, 100, 50), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(printer, 103, 53), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(printer, 104, 53), RGB(255, 255, 255));
  TestSurface back(2, 1);
  ASSERT_TRUE(BitBlt(back.dc(), 0, 0, 2, 1, printer, 103, 53, SRCCOPY));
  EXPECT_EQ(back.At(0, 0), RGB(10, 20, 30));
  EXPECT_EQ(back.At(1, 0), RGB(255, 255, 255));
  AbortDoc(printer);
  DeleteDC(printer);
}

}  // namespace
