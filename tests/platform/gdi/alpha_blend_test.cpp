// AlphaBlend on small 32-bit DIB sections. The expected channels are worked
// out by hand from the documented mix, Dst = Src * A/255 + Dst * (1 - A/255)
// with a constant alpha A, and Dst = Src + Dst * (1 - a/255) with a
// premultiplied source of alpha a (scaled by A first), each product of two
// bytes over 255 rounded to the nearest.
#include <gtest/gtest.h>
#include <stdint.h>

#include <vector>

#include "support/scoped_gdi_object.h"
#include "windows.h"

namespace {

// A top-down 32-bit DIB section in a memory DC whose words (B, G, R, A
// bytes) the test reads and writes directly.
class Surface {
 public:
  Surface(int width, int height, uint32_t fill) : m_width(width) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<uint32_t*>(bits);
    m_old = SelectObject(m_dc, m_bitmap);
    for (int i = 0; i < width * height; ++i) m_bits[i] = fill;
  }
  ~Surface() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  HDC dc() const { return m_dc; }
  uint32_t& At(int x, int y) { return m_bits[y * m_width + x]; }

 private:
  int m_width;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  uint32_t* m_bits = nullptr;
};

constexpr uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

BLENDFUNCTION Blend(BYTE constant, BYTE format) { return BLENDFUNCTION{AC_SRC_OVER, 0, constant, format}; }

struct MixCase {
  const char* name;
  uint32_t source, dest;
  BLENDFUNCTION blend;
  uint32_t expected;
};

class AlphaMix : public testing::TestWithParam<MixCase> {};

TEST_P(AlphaMix, OnePixelByHand) {
  const MixCase& c = GetParam();
  Surface source(1, 1, c.source), dest(3, 1, c.dest);
  ASSERT_TRUE(AlphaBlend(dest.dc(), 1, 0, 1, 1, source.dc(), 0, 0, 1, 1, c.blend));
  EXPECT_EQ(dest.At(1, 0), c.expected) << std::hex << dest.At(1, 0);
  EXPECT_EQ(dest.At(0, 0), c.dest);
  EXPECT_EQ(dest.At(2, 0), c.dest);
}

INSTANTIATE_TEST_SUITE_P(
    AlphaBlend, AlphaMix,
    testing::Values(
        // R (0 * 128 + 200 * 127 + 127) / 255 = 100, G (50 * 128 + 100 * 127 + 127) / 255 = 75,
        // B (255 * 128 + 127) / 255 = 128; the source counts as opaque: A 128.
        MixCase{"ConstantAlpha", Argb(0, 0, 50, 255), Argb(0, 200, 100, 0), Blend(128, 0), Argb(128, 100, 75, 128)},
        MixCase{"ConstantAlphaOpaqueCopies", Argb(0, 1, 2, 3), Argb(0, 200, 100, 0), Blend(255, 0), Argb(255, 1, 2, 3)},
        MixCase{"ConstantAlphaZeroLeavesTheDestination", Argb(0, 1, 2, 3), Argb(0, 200, 100, 0), Blend(0, 0),
                Argb(0, 200, 100, 0)},
        // a 128: R 100 + (200 * 127 + 127) / 255 = 200, G 0 + (100 * 127 + 127) / 255 = 50, B 50, A 128.
        MixCase{"PerPixelAlpha", Argb(128, 100, 0, 50), Argb(0, 200, 100, 0), Blend(255, AC_SRC_ALPHA),
                Argb(128, 200, 50, 50)},
        MixCase{"PerPixelTransparentLeavesTheDestination", Argb(0, 0, 0, 0), Argb(7, 200, 100, 0),
                Blend(255, AC_SRC_ALPHA), Argb(7, 200, 100, 0)},
        MixCase{"PerPixelOpaqueCopies", Argb(255, 9, 8, 7), Argb(0, 200, 100, 0), Blend(255, AC_SRC_ALPHA),
                Argb(255, 9, 8, 7)},
        // Scaled by 128 first: a (128 * 128 + 127) / 255 = 64, R (100 * 128 + 127) / 255 = 50,
        // B (50 * 128 + 127) / 255 = 25; then R 50 + (200 * 191 + 127) / 255 = 200,
        // G (100 * 191 + 127) / 255 = 75, B 25, A 64.
        MixCase{"BothAlphas", Argb(128, 100, 0, 50), Argb(0, 200, 100, 0), Blend(128, AC_SRC_ALPHA),
                Argb(64, 200, 75, 25)}),
    [](const testing::TestParamInfo<MixCase>& info) { return info.param.name; });

// A 4 x 4 source whose pixel (x, y) is 16 y + x in blue, opaque.
void PaintIndexed(Surface& s) {
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) s.At(x, y) = Argb(255, 0, 0, static_cast<uint32_t>(16 * y + x));
}

TEST(AlphaBlend, ShrinksByColorOnColorsPixelChoice) {
  // Four to two keeps pixels 1 and 3 of a row (the last of each run) and
  // rows 0 and 2 (the nearest to i * 4 / 2), as StretchBlt does.
  Surface source(4, 4, 0), dest(2, 2, 0);
  PaintIndexed(source);
  ASSERT_TRUE(AlphaBlend(dest.dc(), 0, 0, 2, 2, source.dc(), 0, 0, 4, 4, Blend(255, AC_SRC_ALPHA)));
  EXPECT_EQ(dest.At(0, 0), Argb(255, 0, 0, 1));
  EXPECT_EQ(dest.At(1, 0), Argb(255, 0, 0, 3));
  EXPECT_EQ(dest.At(0, 1), Argb(255, 0, 0, 33));
  EXPECT_EQ(dest.At(1, 1), Argb(255, 0, 0, 35));
}

TEST(AlphaBlend, GrowsByRepeatingPixels) {
  Surface source(4, 4, 0), dest(4, 4, 0);
  PaintIndexed(source);
  ASSERT_TRUE(AlphaBlend(dest.dc(), 0, 0, 4, 4, source.dc(), 1, 1, 2, 2, Blend(255, 0)));
  const uint32_t want[4][4] = {{17, 17, 18, 18}, {17, 17, 18, 18}, {33, 33, 34, 34}, {33, 33, 34, 34}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dest.At(x, y), Argb(255, 0, 0, want[y][x])) << x << ", " << y;
}

TEST(AlphaBlend, StaysInsideTheClipAndTheSurface) {
  Surface source(4, 4, Argb(255, 0, 0, 0)), dest(4, 4, Argb(0, 255, 255, 255));
  IntersectClipRect(dest.dc(), 1, 0, 4, 3);
  // Half the destination rectangle lies left of the surface.
  ASSERT_TRUE(AlphaBlend(dest.dc(), -2, 1, 4, 4, source.dc(), 0, 0, 4, 4, Blend(255, AC_SRC_ALPHA)));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool painted = x == 1 && y >= 1 && y <= 2;
      EXPECT_EQ(dest.At(x, y), painted ? Argb(255, 0, 0, 0) : Argb(0, 255, 255, 255)) << x << ", " << y;
    }
}

TEST(AlphaBlend, MonochromeSourcePaintsItsColourTable) {
  Surface dest(2, 1, Argb(0, 0, 0, 0));
  HDC mono = CreateCompatibleDC(nullptr);
  const BYTE rows[2] = {0x40, 0};  // pixel 0 black (0), pixel 1 white (1)
  ScopedSelection bitmap(mono, CreateBitmap(2, 1, 1, 1, rows));
  ASSERT_TRUE(AlphaBlend(dest.dc(), 0, 0, 2, 1, mono, 0, 0, 2, 1, Blend(255, 0)));
  EXPECT_EQ(dest.At(0, 0), Argb(255, 0, 0, 0));
  EXPECT_EQ(dest.At(1, 0), Argb(255, 255, 255, 255));
  DeleteDC(mono);
}

struct RefusalCase {
  const char* name;
  int x, width, height, sx, sy, sw, sh;
  BLENDFUNCTION blend;
};

class AlphaRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(AlphaRefusal, FailsAndLeavesThePixels) {
  const RefusalCase& c = GetParam();
  Surface source(4, 4, Argb(255, 1, 2, 3)), dest(4, 4, Argb(0, 9, 9, 9));
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(AlphaBlend(dest.dc(), c.x, 0, c.width, c.height, source.dc(), c.sx, c.sy, c.sw, c.sh, c.blend));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dest.At(x, y), Argb(0, 9, 9, 9));
}

INSTANTIATE_TEST_SUITE_P(AlphaBlend, AlphaRefusal,
                         testing::Values(RefusalCase{"BlendOpOtherThanOver", 0, 2, 2, 0, 0, 2, 2, {1, 0, 255, 0}},
                                         RefusalCase{"BlendFlagsSet", 0, 2, 2, 0, 0, 2, 2, {AC_SRC_OVER, 1, 255, 0}},
                                         RefusalCase{
                                             "UnknownAlphaFormat", 0, 2, 2, 0, 0, 2, 2, {AC_SRC_OVER, 0, 255, 2}},
                                         RefusalCase{"NegativeWidth", 2, -2, 2, 0, 0, 2, 2, Blend(255, 0)},
                                         RefusalCase{"NegativeHeight", 0, 2, -2, 0, 0, 2, 2, Blend(255, 0)},
                                         RefusalCase{"NegativeSourceWidth", 0, 2, 2, 2, 0, -2, 2, Blend(255, 0)},
                                         RefusalCase{"SourcePastTheRight", 0, 2, 2, 3, 0, 2, 2, Blend(255, 0)},
                                         RefusalCase{"SourcePastTheBottom", 0, 2, 2, 0, 0, 2, 5, Blend(255, 0)},
                                         RefusalCase{"SourceLeftOfTheSurface", 0, 2, 2, -1, 0, 2, 2, Blend(255, 0)}),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(AlphaBlend, RefusesPerPixelAlphaFromAMonochromeSource) {
  Surface dest(2, 2, 0);
  HDC mono = CreateCompatibleDC(nullptr);
  ScopedSelection bitmap(mono, CreateBitmap(2, 2, 1, 1, nullptr));
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(AlphaBlend(dest.dc(), 0, 0, 2, 2, mono, 0, 0, 2, 2, Blend(255, AC_SRC_ALPHA)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  DeleteDC(mono);
}

TEST(AlphaBlend, RefusesOverlappingRectanglesOfOneSurface) {
  Surface s(4, 4, Argb(255, 1, 2, 3));
  EXPECT_FALSE(AlphaBlend(s.dc(), 1, 1, 2, 2, s.dc(), 0, 0, 2, 2, Blend(255, 0)));
  // Apart, they blend.
  s.At(0, 0) = Argb(255, 7, 7, 7);
  EXPECT_TRUE(AlphaBlend(s.dc(), 2, 2, 1, 1, s.dc(), 0, 0, 1, 1, Blend(255, 0)));
  EXPECT_EQ(s.At(2, 2), Argb(255, 7, 7, 7));
}

TEST(AlphaBlend, RefusesAMirroringTransform) {
  Surface source(2, 2, 0), dest(4, 4, Argb(0, 9, 9, 9));
  SetMapMode(dest.dc(), MM_ANISOTROPIC);
  SetViewportExtEx(dest.dc(), -1, 1, nullptr);
  EXPECT_FALSE(AlphaBlend(dest.dc(), 3, 0, 2, 2, source.dc(), 0, 0, 2, 2, Blend(255, 0)));
  EXPECT_EQ(dest.At(2, 0), Argb(0, 9, 9, 9));
}

}  // namespace
