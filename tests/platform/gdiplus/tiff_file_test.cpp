// Loading TIFF files written by libtiff: each form a baseline reader takes,
// in each compression, byte order and layout, compared with the pixels the
// test states; then the answers for files that are cut short, damaged or
// claim absurd sizes.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdiplus/gdiplus_fixture.h"
#include "platform/gdiplus/test_tiff.h"
#include "support/temp_folder.h"

namespace {

constexpr int kWidth = 20;  // not a multiple of the 16-pixel tiles, so edge tiles are partial
constexpr int kHeight = 18;

struct Form {
  const char* name;
  int bitsPerSample;
  int samplesPerPixel;
  int photometric;
  int extraSample;
  PixelFormat loadedAs;
  // The samples of pixel (x, y), and the colour a reader must give it.
  std::function<std::vector<uint8_t>(int x, int y)> samples;
  std::function<ARGB(int x, int y)> expected;
};

ARGB Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

bool BilevelBit(int x, int y) { return ((x / 3) + y) % 2 == 1; }
uint8_t Grey(int x, int y) { return static_cast<uint8_t>((x * 12 + y * 5) & 0xFF); }
int PaletteIndex(int x, int y) { return (x + 2 * y) % 5; }
uint8_t PaletteRed(int i) { return static_cast<uint8_t>(i * 60); }
uint8_t PaletteGreen(int i) { return static_cast<uint8_t>(255 - i * 50); }
uint8_t PaletteBlue(int i) { return static_cast<uint8_t>(i * 37); }
uint8_t Red(int x, int) { return static_cast<uint8_t>(x * 12); }
uint8_t Green(int, int y) { return static_cast<uint8_t>(y * 12); }
uint8_t Blue(int x, int y) { return static_cast<uint8_t>((x + y) * 6); }
uint8_t FreeAlpha(int x, int y) { return static_cast<uint8_t>((x * 13 + y * 17) & 0xFF); }
// 255, 170 or 0: with colours that are multiples of 3, colour * alpha / 255
// is exact, so associated samples divide back to the colours without loss.
uint8_t SteppedAlpha(int x, int y) {
  static const uint8_t steps[] = {255, 170, 0};
  return steps[(x + y) % 3];
}

const std::vector<Form>& Forms() {
  static const std::vector<Form> forms = {
      {"BilevelMinIsBlack", 1, 1, PHOTOMETRIC_MINISBLACK, -1, PixelFormat32bppARGB,
       [](int x, int y) { return std::vector<uint8_t>{BilevelBit(x, y)}; },
       [](int x, int y) { return BilevelBit(x, y) ? 0xFFFFFFFFu : 0xFF000000u; }},
      {"BilevelMinIsWhite", 1, 1, PHOTOMETRIC_MINISWHITE, -1, PixelFormat32bppARGB,
       [](int x, int y) { return std::vector<uint8_t>{BilevelBit(x, y)}; },
       [](int x, int y) { return BilevelBit(x, y) ? 0xFF000000u : 0xFFFFFFFFu; }},
      {"Grey8", 8, 1, PHOTOMETRIC_MINISBLACK, -1, PixelFormat32bppARGB,
       [](int x, int y) { return std::vector<uint8_t>{Grey(x, y)}; },
       [](int x, int y) { return Argb(255, Grey(x, y), Grey(x, y), Grey(x, y)); }},
      {"Palette8", 8, 1, PHOTOMETRIC_PALETTE, -1, PixelFormat32bppARGB,
       [](int x, int y) { return std::vector<uint8_t>{static_cast<uint8_t>(PaletteIndex(x, y))}; },
       [](int x, int y) {
         int i = PaletteIndex(x, y);
         return Argb(255, PaletteRed(i), PaletteGreen(i), PaletteBlue(i));
       }},
      {"Rgb24", 8, 3, PHOTOMETRIC_RGB, -1, PixelFormat32bppARGB,
       [](int x, int y) {
         return std::vector<uint8_t>{Red(x, y), Green(x, y), Blue(x, y)};
       },
       [](int x, int y) { return Argb(255, Red(x, y), Green(x, y), Blue(x, y)); }},
      {"RgbaUnassociated", 8, 4, PHOTOMETRIC_RGB, EXTRASAMPLE_UNASSALPHA, PixelFormat32bppARGB,
       [](int x, int y) {
         return std::vector<uint8_t>{Red(x, y), Green(x, y), Blue(x, y), FreeAlpha(x, y)};
       },
       [](int x, int y) { return Argb(FreeAlpha(x, y), Red(x, y), Green(x, y), Blue(x, y)); }},
      {"RgbaAssociated", 8, 4, PHOTOMETRIC_RGB, EXTRASAMPLE_ASSOCALPHA, PixelFormat32bppARGB,
       [](int x, int y) {
         uint32_t a = SteppedAlpha(x, y);
         return std::vector<uint8_t>{static_cast<uint8_t>(Red(x, y) * a / 255),
                                     static_cast<uint8_t>(Green(x, y) * a / 255),
                                     static_cast<uint8_t>(Blue(x, y) * a / 255), static_cast<uint8_t>(a)};
       },
       [](int x, int y) {
         uint32_t a = SteppedAlpha(x, y);
         // A fully transparent pixel keeps no colour.
         return a == 0 ? 0u : Argb(a, Red(x, y), Green(x, y), Blue(x, y));
       }},
  };
  return forms;
}

struct Layout {
  const char* name;
  int compression;
  bool bigEndian;
  int tileSize;
  int rowsPerStrip;
};

const Layout kLayouts[] = {
    {"NoneLittleStrips", COMPRESSION_NONE, false, 0, 5},
    {"LzwBigStrips", COMPRESSION_LZW, true, 0, 4},
    {"DeflateLittleTiles", COMPRESSION_ADOBE_DEFLATE, false, 16, 0},
    {"PackBitsBigTiles", COMPRESSION_PACKBITS, true, 16, 0},
    {"LzwLittleOneStrip", COMPRESSION_LZW, false, 0, kHeight},
};

TiffPage PageOf(const Form& form, const Layout& layout, int width, int height) {
  TiffPage page;
  page.width = width;
  page.height = height;
  page.bitsPerSample = form.bitsPerSample;
  page.samplesPerPixel = form.samplesPerPixel;
  page.photometric = form.photometric;
  page.extraSample = form.extraSample;
  page.compression = layout.compression;
  page.bigEndian = layout.bigEndian;
  // Tiles hold whole bytes per pixel in the writer: bilevel pages stay in strips.
  page.tileSize = form.bitsPerSample == 1 ? 0 : layout.tileSize;
  page.rowsPerStrip = layout.rowsPerStrip > 0 ? layout.rowsPerStrip : 5;
  if (form.photometric == PHOTOMETRIC_PALETTE) {
    page.colorMap.assign(3 * 256, 0);
    for (int i = 0; i < 5; ++i) {
      page.colorMap[i] = static_cast<uint16_t>(PaletteRed(i) * 257);
      page.colorMap[256 + i] = static_cast<uint16_t>(PaletteGreen(i) * 257);
      page.colorMap[512 + i] = static_cast<uint16_t>(PaletteBlue(i) * 257);
    }
  }
  const int rowBytes = TiffRowBytes(page);
  page.samples.assign(static_cast<size_t>(rowBytes) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::vector<uint8_t> s = form.samples(x, y);
      if (form.bitsPerSample == 1) {
        if (s[0]) page.samples[static_cast<size_t>(y * rowBytes + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
      } else {
        for (size_t i = 0; i < s.size(); ++i) page.samples[static_cast<size_t>(y * rowBytes) + x * s.size() + i] = s[i];
      }
    }
  }
  return page;
}

class TiffFileTest : public GdiplusTest {
 protected:
  std::string Write(const std::string& name, const std::vector<TiffPage>& pages) {
    std::string path = m_folder.File(name);
    EXPECT_TRUE(WriteTiff(path, pages));
    return path;
  }
  std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  Status LoadStatus(const std::string& path) {
    GpBitmap* bitmap = nullptr;
    Status status = GdipCreateBitmapFromFile(Wide(path).c_str(), &bitmap);
    if (status == Ok) GdipDisposeImage(bitmap);
    return status;
  }

  TempFolder m_folder;
};

class TiffFormTest : public TiffFileTest, public ::testing::WithParamInterface<std::tuple<size_t, size_t>> {};

TEST_P(TiffFormTest, ReadsThePixelsWritten) {
  const Form& form = Forms()[std::get<0>(GetParam())];
  const Layout& layout = kLayouts[std::get<1>(GetParam())];
  std::string path = Write("picture.tif", {PageOf(form, layout, kWidth, kHeight)});

  GpBitmap* bitmap = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromFile(Wide(path).c_str(), &bitmap), Ok);
  UINT width = 0, height = 0;
  PixelFormat format = 0;
  EXPECT_EQ(GdipGetImageWidth(bitmap, &width), Ok);
  EXPECT_EQ(GdipGetImageHeight(bitmap, &height), Ok);
  EXPECT_EQ(GdipGetImagePixelFormat(bitmap, &format), Ok);
  EXPECT_EQ(width, static_cast<UINT>(kWidth));
  EXPECT_EQ(height, static_cast<UINT>(kHeight));
  EXPECT_EQ(format, form.loadedAs);
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      ARGB color = 0;
      ASSERT_EQ(GdipBitmapGetPixel(bitmap, x, y, &color), Ok);
      if (color != form.expected(x, y) && wrong++ < 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << color << " instead of "
                      << form.expected(x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(GdipDisposeImage(bitmap), Ok);
}

INSTANTIATE_TEST_SUITE_P(EveryForm, TiffFormTest,
                         ::testing::Combine(::testing::Range<size_t>(0, 7),
                                            ::testing::Range<size_t>(0, std::size(kLayouts))),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
                           return std::string(Forms()[std::get<0>(info.param)].name) +
                                  kLayouts[std::get<1>(info.param)].name;
                         });

TEST_F(TiffFileTest, ReadsTheFirstPageOfSeveral) {
  const Form& grey = Forms()[2];
  const Form& rgb = Forms()[4];
  std::string path = Write("pages.tif", {PageOf(grey, kLayouts[0], 4, 2), PageOf(rgb, kLayouts[0], 3, 3)});
  GpBitmap* bitmap = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromFile(Wide(path).c_str(), &bitmap), Ok);
  UINT width = 0, height = 0;
  GdipGetImageWidth(bitmap, &width);
  GdipGetImageHeight(bitmap, &height);
  EXPECT_EQ(width, 4u);
  EXPECT_EQ(height, 2u);
  ARGB color = 0;
  EXPECT_EQ(GdipBitmapGetPixel(bitmap, 3, 1, &color), Ok);
  EXPECT_EQ(color, grey.expected(3, 1));
  GdipDisposeImage(bitmap);
}

// A little-endian TIFF of one 8-bit grey strip, written byte by byte, so
// that a test can claim any size and point the strip anywhere.
std::string HandMadeTiff(uint32_t width, uint32_t height, uint32_t stripOffset, uint32_t stripBytes) {
  std::string s = std::string("II*\0", 4);
  auto put16 = [&s](uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8 & 0xFF);
  };
  auto put32 = [&](uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  put32(8);  // the directory follows the header
  const uint32_t entries[][3] = {
      // tag, type (3 SHORT, 4 LONG), value
      {256, 4, width},       {257, 4, height}, {258, 3, 8},      {259, 3, 1},          {262, 3, 1},
      {273, 4, stripOffset}, {277, 3, 1},      {278, 4, height}, {279, 4, stripBytes},
  };
  put16(static_cast<uint32_t>(std::size(entries)));
  for (const auto& e : entries) {
    put16(e[0]);
    put16(e[1]);
    put32(1);
    if (e[1] == 3) {
      put16(e[2]);
      put16(0);
    } else {
      put32(e[2]);
    }
  }
  put32(0);  // no further directory
  return s;
}

TEST_F(TiffFileTest, HandMadeFileReadsAsWritten) {
  // The reference for the damaged forms below: the same header with a
  // strip that is there.
  std::string file = HandMadeTiff(2, 2, 0, 4);
  file = HandMadeTiff(2, 2, static_cast<uint32_t>(file.size()), 4) + std::string("\x00\x40\x80\xFF", 4);
  std::string path = m_folder.Write("hand.tif", file);
  GpBitmap* bitmap = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromFile(Wide(path).c_str(), &bitmap), Ok);
  ARGB color = 0;
  EXPECT_EQ(GdipBitmapGetPixel(bitmap, 1, 1, &color), Ok);
  EXPECT_EQ(color, 0xFFFFFFFFu);
  EXPECT_EQ(GdipBitmapGetPixel(bitmap, 1, 0, &color), Ok);
  EXPECT_EQ(color, 0xFF404040u);
  GdipDisposeImage(bitmap);
}

TEST_F(TiffFileTest, RefusesFilesCutShortDamagedOrTooLarge) {
  std::string good = ReadBytes(Write("good.tif", {PageOf(Forms()[4], kLayouts[1], kWidth, kHeight)}));
  ASSERT_GT(good.size(), 200u);
  std::string damaged = good;
  // libtiff writes the image data right after the 8-byte header: codes that
  // are no valid LZW stream.
  for (size_t i = 8; i < 40; ++i) damaged[i] = '\xFF';
  std::string header = HandMadeTiff(1, 1, 0, 1);

  struct Case {
    const char* what;
    std::string bytes;
    Status status;
  } cases[] = {
      {"empty", "", UnknownImageFormat},
      {"header only", good.substr(0, 8), UnknownImageFormat},
      {"cut in half", good.substr(0, good.size() / 2), UnknownImageFormat},
      {"compressed data damaged", damaged, UnknownImageFormat},
      {"strip past the end", HandMadeTiff(2, 2, 4000, 4), UnknownImageFormat},
      {"strip cut short", HandMadeTiff(4, 4, static_cast<uint32_t>(header.size()), 16) + "ab", UnknownImageFormat},
      {"zero width", HandMadeTiff(0, 4, 8, 4), UnknownImageFormat},
      // 100000 x 100000 x 4 bytes is far beyond what a bitmap may hold.
      {"absurd size", HandMadeTiff(100000, 100000, 8, 4), OutOfMemory},
      {"row beyond the limit", HandMadeTiff(0x20000000, 1, 8, 4), OutOfMemory},
      // 16000 x 16000 x 4 bytes fits in a bitmap, but not in a file of 128
      // bytes: refused before the pixels are allocated.
      {"claims more than its bytes hold", HandMadeTiff(16000, 16000, 8, 4), UnknownImageFormat},
  };
  for (const Case& c : cases) {
    std::string path = m_folder.Write("bad.tif", c.bytes);
    EXPECT_EQ(LoadStatus(path), c.status) << c.what;
  }
}

}  // namespace
