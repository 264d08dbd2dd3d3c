// Each file format and sample form a FileHostImage reads, with the DIB it
// becomes: depth, row order, transparency, colour entries and every pixel.
// The files are written here from the picture of host_image_check.h; the
// expected DIB bytes follow from the documented DIB layout (rows padded to
// 32 bits, blue before green before red, 1-bit rows with the leftmost
// pixel in the top bit).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/host_image_check.h"
#include "host/image_files.h"
#include "support/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using RowMaker = std::function<Bytes(int width, int y)>;

// A row made pixel by pixel.
RowMaker EachPixel(std::function<Bytes(int x, int y)> pixel) {
  return [pixel](int width, int y) {
    Bytes row;
    for (int x = 0; x < width; ++x) {
      Bytes p = pixel(x, y);
      row.insert(row.end(), p.begin(), p.end());
    }
    return row;
  };
}
const RowMaker kInkBits = [](int width, int y) { return PackBits(width, y, InkAt); };
const RowMaker kRgbBytes = EachPixel([](int x, int y) { return Bytes{RedAt(x, y), GreenAt(x, y), BlueAt(x, y)}; });
const RowMaker kBgrBytes = EachPixel([](int x, int y) { return Bytes{BlueAt(x, y), GreenAt(x, y), RedAt(x, y)}; });
const RowMaker kBgraBytes = EachPixel([](int x, int y) {
  return Bytes{BlueAt(x, y), GreenAt(x, y), RedAt(x, y), AlphaAt(x, y)};
});
const RowMaker kRgbaBytes = EachPixel([](int x, int y) {
  return Bytes{RedAt(x, y), GreenAt(x, y), BlueAt(x, y), AlphaAt(x, y)};
});
const RowMaker kRedBytes = EachPixel([](int x, int y) { return Bytes{RedAt(x, y)}; });
int IndexAt(int x, int y) { return (x + 5 * y) % 16; }
const RowMaker kIndexBytes = EachPixel([](int x, int y) { return Bytes{std::uint8_t(IndexAt(x, y))}; });
const RowMaker kIndexNibbles = [](int width, int y) {
  Bytes row((width + 1) / 2, 0);
  for (int x = 0; x < width; ++x) row[x / 2] |= static_cast<std::uint8_t>(IndexAt(x, y) << (x % 2 ? 0 : 4));
  return row;
};

Rows PictureRows(int width, int height, const RowMaker& make) {
  Rows rows;
  for (int y = 0; y < height; ++y) rows.push_back(make(width, y));
  return rows;
}

RGBQUAD Entry(int blue, int green, int red, int reserved = 0) {
  return RGBQUAD{BYTE(blue), BYTE(green), BYTE(red), BYTE(reserved)};
}
std::vector<RGBQUAD> GreyRamp() {
  std::vector<RGBQUAD> ramp;
  for (int i = 0; i < 256; ++i) ramp.push_back(Entry(i, i, i));
  return ramp;
}
// 16 entries, entry i = (blue i * 16, green 255 - i * 16, red i).
std::vector<RGBQUAD> SixteenColours() {
  std::vector<RGBQUAD> entries;
  for (int i = 0; i < 16; ++i) entries.push_back(Entry(i * 16, 255 - i * 16, i));
  return entries;
}

struct FormatCase {
  const char* name;
  int width;
  int height;
  // Writes the file into the folder and gives its path.
  std::function<std::string(const TempFolder&, int width, int height)> write;
  int bitCount;
  bool topDown;
  bool transparent;
  std::vector<RGBQUAD> colors;  // the entries expected from 0 on; the rest of the table is not checked
  RowMaker expected;            // the used bytes of a picture row in the DIB
};

std::function<std::string(const TempFolder&, int, int)> Png(PngFile form, RowMaker stored) {
  return [form, stored](const TempFolder& folder, int width, int height) {
    PngFile file = form;
    file.width = width;
    file.height = height;
    std::string path = folder.File("image.png");
    EXPECT_TRUE(WritePng(path, file, PictureRows(width, height, stored)));
    return path;
  };
}

std::function<std::string(const TempFolder&, int, int)> Tiff(TiffFile form, RowMaker stored) {
  return [form, stored](const TempFolder& folder, int width, int height) {
    TiffFile file = form;
    file.width = width;
    file.height = height;
    std::string path = folder.File("image.tif");
    EXPECT_TRUE(WriteTiff(path, file, PictureRows(width, height, stored)));
    return path;
  };
}

// A BMP of `info` whose picture rows, made by `stored` and padded to 32
// bits, are laid bottom-up (positive height) or top-down.
std::function<std::string(const TempFolder&, int, int)> Bmp(std::function<std::string(int, int)> info, int fileBits,
                                                            bool topDown, RowMaker stored) {
  return [=](const TempFolder& folder, int width, int height) {
    const std::size_t stride = (static_cast<std::size_t>(fileBits) * width + 31) / 32 * 4;
    std::string pixels;
    for (int i = 0; i < height; ++i) {
      Bytes row = stored(width, topDown ? i : height - 1 - i);
      row.resize(stride, 0);
      pixels.append(row.begin(), row.end());
    }
    return folder.Write("image.bmp", BmpBytes(info(width, topDown ? -height : height), pixels));
  };
}

std::string Table(const std::vector<RGBQUAD>& entries) {
  std::string out;
  for (const RGBQUAD& e : entries) out += {char(e.rgbBlue), char(e.rgbGreen), char(e.rgbRed), char(e.rgbReserved)};
  return out;
}

PngFile PngForm(int colorType, int bitDepth) {
  PngFile file;
  file.colorType = colorType;
  file.bitDepth = bitDepth;
  return file;
}

PngFile PalettePng(int bitDepth, std::vector<png_color> palette, std::vector<std::uint8_t> alpha) {
  PngFile file = PngForm(PNG_COLOR_TYPE_PALETTE, bitDepth);
  file.palette = std::move(palette);
  file.transAlpha = std::move(alpha);
  return file;
}

PngFile GreyPngWithTrans(int bitDepth, int grey) {
  PngFile file = PngForm(PNG_COLOR_TYPE_GRAY, bitDepth);
  file.hasTransColor = true;
  file.transColor.gray = static_cast<png_uint_16>(grey);
  return file;
}

TiffFile TiffForm(std::uint16_t bits, std::uint16_t samples, std::uint16_t photometric,
                  std::vector<std::uint16_t> extra = {}) {
  TiffFile file;
  file.bitsPerSample = bits;
  file.samplesPerPixel = samples;
  file.photometric = photometric;
  file.extraSamples = std::move(extra);
  return file;
}

// Straight colours of 0 or 255 with alpha 0, 51 or 255, so that their
// premultiplied form (value x alpha / 255) is exact.
std::uint8_t FullOrNothing(int x, int y) { return (x + y) % 2 ? 255 : 0; }
std::uint8_t SteppedAlpha(int x, int y) { return std::uint8_t(std::vector<int>{0, 51, 255}[(x + 2 * y) % 3]); }

std::vector<FormatCase> Cases() {
  const png_color red{255, 0, 0}, blue{0, 0, 255};
  std::vector<png_color> sixteen;
  for (int i = 0; i < 16; ++i) sixteen.push_back(png_color{BYTE(i), BYTE(255 - i * 16), BYTE(i * 16)});
  std::vector<std::uint16_t> tiffPalette(3 * 256, 0);
  for (int i = 0; i < 16; ++i) {
    tiffPalette[i] = std::uint16_t(i * 257);                     // red
    tiffPalette[256 + i] = std::uint16_t((255 - i * 16) * 257);  // green
    tiffPalette[512 + i] = std::uint16_t(i * 16 * 257);          // blue
  }
  const auto v40 = [](int bits, std::uint32_t compression = 0, std::uint32_t used = 0, std::string tail = "") {
    return [=](int w, int h) { return InfoHeader(w, h, bits, compression, used) + tail; };
  };
  const std::vector<RGBQUAD> twoColours = {Entry(10, 20, 30), Entry(200, 210, 220)};

  return {
      // PNG
      {"PngGrey1",
       13,
       3,
       Png(PngForm(PNG_COLOR_TYPE_GRAY, 1), kInkBits),
       1,
       false,
       false,
       {Entry(0, 0, 0), Entry(255, 255, 255)},
       kInkBits},
      {"PngGrey1TransparentWhite",
       13,
       3,
       Png(GreyPngWithTrans(1, 1), kInkBits),
       1,
       false,
       true,
       {Entry(0, 0, 0, 0), Entry(255, 255, 255, 255)},
       kInkBits},
      {"PngPalette1TransparentFirst",
       13,
       3,
       Png(PalettePng(1, {red, blue}, {0}), kInkBits),
       1,
       false,
       true,
       {Entry(0, 0, 255, 255), Entry(255, 0, 0, 0)},
       kInkBits},
      {"PngPalette1HalfAlphaIsArgb",
       13,
       3,
       Png(PalettePng(1, {red, blue}, {128}), kInkBits),
       32,
       true,
       true,
       {},
       EachPixel([](int x, int y) {
         return InkAt(x, y) ? Bytes{255, 0, 0, 255} : Bytes{0, 0, 255, 128};
       })},
      {"PngPalette4", 7, 3, Png(PalettePng(4, sixteen, {}), kIndexNibbles), 8, true, false, SixteenColours(),
       kIndexBytes},
      {"PngPalette8", 7, 3, Png(PalettePng(8, sixteen, {}), kIndexBytes), 8, true, false, SixteenColours(),
       kIndexBytes},
      {"PngGrey8", 5, 3, Png(PngForm(PNG_COLOR_TYPE_GRAY, 8), kRedBytes), 8, true, false, GreyRamp(), kRedBytes},
      {"PngGrey16", 5, 3, Png(PngForm(PNG_COLOR_TYPE_GRAY, 16), EachPixel([](int x, int y) {
                                return Bytes{RedAt(x, y), GreenAt(x, y)};
                              })),
       8, true, false, GreyRamp(), kRedBytes},
      {"PngRgb", 5, 3, Png(PngForm(PNG_COLOR_TYPE_RGB, 8), kRgbBytes), 24, true, false, {}, kBgrBytes},
      {"PngRgbInterlaced",
       9,
       9,
       Png(
           [] {
             PngFile f = PngForm(PNG_COLOR_TYPE_RGB, 8);
             f.interlaced = true;
             return f;
           }(),
           kRgbBytes),
       24,
       true,
       false,
       {},
       kBgrBytes},
      {"PngRgba", 5, 3, Png(PngForm(PNG_COLOR_TYPE_RGBA, 8), kRgbaBytes), 32, true, true, {}, kBgraBytes},
      {"PngRgba16",
       5,
       3,
       Png(PngForm(PNG_COLOR_TYPE_RGBA, 16), EachPixel([](int x, int y) {
             return Bytes{RedAt(x, y), 1, GreenAt(x, y), 2, BlueAt(x, y), 3, AlphaAt(x, y), 4};
           })),
       32,
       true,
       true,
       {},
       kBgraBytes},
      {"PngGreyAlpha",
       5,
       3,
       Png(PngForm(PNG_COLOR_TYPE_GRAY_ALPHA, 8), EachPixel([](int x, int y) {
             return Bytes{RedAt(x, y), AlphaAt(x, y)};
           })),
       32,
       true,
       true,
       {},
       EachPixel([](int x, int y) {
         return Bytes{RedAt(x, y), RedAt(x, y), RedAt(x, y), AlphaAt(x, y)};
       })},
      {"PngGrey8WithTransparentLevel",
       5,
       3,
       Png(GreyPngWithTrans(8, 0), kRedBytes),
       32,
       true,
       true,
       {},
       EachPixel([](int x, int y) {
         const std::uint8_t v = RedAt(x, y);
         return Bytes{v, v, v, std::uint8_t(v == 0 ? 0 : 255)};
       })},
      {"PngRgbWithTransparentColour",
       5,
       3,
       Png(
           [] {
             PngFile f = PngForm(PNG_COLOR_TYPE_RGB, 8);
             f.hasTransColor = true;  // the colour of pixel 0, 0: black
             return f;
           }(),
           kRgbBytes),
       32,
       true,
       true,
       {},
       EachPixel([](int x, int y) {
         const bool clear = RedAt(x, y) == 0 && GreenAt(x, y) == 0 && BlueAt(x, y) == 0;
         return Bytes{BlueAt(x, y), GreenAt(x, y), RedAt(x, y), std::uint8_t(clear ? 0 : 255)};
       })},
      // BMP
      {"Bmp1BottomUp", 13, 3, Bmp(v40(1, 0, 2, Table(twoColours)), 1, false, kInkBits), 1, false, false, twoColours,
       kInkBits},
      {"Bmp1TopDownBecomesBottomUp", 13, 3, Bmp(v40(1, 0, 2, Table(twoColours)), 1, true, kInkBits), 1, false, false,
       twoColours, kInkBits},
      {"Bmp4ShortTable",
       7,
       3,
       Bmp(v40(4, 0, 3, Table({Entry(1, 2, 3), Entry(4, 5, 6), Entry(7, 8, 9)})), 4, false, kIndexNibbles),
       4,
       false,
       false,
       {Entry(1, 2, 3), Entry(4, 5, 6), Entry(7, 8, 9), Entry(0, 0, 0), Entry(0, 0, 0)},
       kIndexNibbles},
      {"Bmp8TopDown", 7, 3, Bmp(v40(8, 0, 16, Table(SixteenColours())), 8, true, kIndexBytes), 8, true, false,
       SixteenColours(), kIndexBytes},
      {"Bmp8CoreHeader", 7, 3,
       Bmp(
           [](int w, int h) {
             std::string entries;
             for (const RGBQUAD& e : SixteenColours()) entries += {char(e.rgbBlue), char(e.rgbGreen), char(e.rgbRed)};
             entries.append(3 * 240, '\0');
             return Le32(12) + Le16(w) + Le16(h) + Le16(1) + Le16(8) + entries;
           },
           8, false, kIndexBytes),
       8, false, false, SixteenColours(), kIndexBytes},
      // 5-bit fields 0, 16 and 31 widen to 0, 132 and 255 (the nearest of v x 255 / 31).
      {"Bmp16Rgb555",
       3,
       2,
       Bmp(v40(16), 16, false, EachPixel([](int x, int y) {
             const std::uint16_t fields[3][3] = {{0, 16, 31}, {31, 0, 16}, {16, 31, 0}};
             const auto& f = fields[(x + y) % 3];
             const std::uint16_t v = std::uint16_t(f[0] << 10 | f[1] << 5 | f[2]);
             return Bytes{std::uint8_t(v), std::uint8_t(v >> 8)};
           })),
       24,
       false,
       false,
       {},
       EachPixel([](int x, int y) {
         const std::uint8_t levels[3][3] = {{0, 132, 255}, {255, 0, 132}, {132, 255, 0}};
         const auto& l = levels[(x + y) % 3];
         return Bytes{l[2], l[1], l[0]};
       })},
      // 5-6-5 fields in a 108-byte header: 6-bit 63 and 32 widen to 255 and 130.
      {"Bmp16Bitfields565InV4Header",
       2,
       2,
       Bmp(
           [](int w, int h) {
             std::string v4 = InfoHeader(w, h, 16, BI_BITFIELDS);
             v4.replace(0, 4, Le32(108));
             return v4 + Le32(0xF800) + Le32(0x07E0) + Le32(0x001F) + Le32(0) + std::string(52, '\0');
           },
           16, true, EachPixel([](int x, int) {
             const std::uint16_t v =
                 x == 0 ? std::uint16_t(31 << 11 | 32 << 5 | 0) : std::uint16_t(0 << 11 | 63 << 5 | 31);
             return Bytes{std::uint8_t(v), std::uint8_t(v >> 8)};
           })),
       24,
       true,
       false,
       {},
       EachPixel([](int x, int) {
         return x == 0 ? Bytes{0, 130, 255} : Bytes{255, 255, 0};
       })},
      {"Bmp24BottomUp", 5, 3, Bmp(v40(24), 24, false, kBgrBytes), 24, false, false, {}, kBgrBytes},
      {"Bmp24TopDown", 5, 3, Bmp(v40(24), 24, true, kBgrBytes), 24, true, false, {}, kBgrBytes},
      {"Bmp32Rgb", 5, 3, Bmp(v40(32), 32, false, kBgraBytes), 32, false, false, {}, kBgraBytes},
      // Red in bits 8-15, green 16-23, blue 24-31: the DIB gets blue, green, red and a zero fourth byte.
      {"Bmp32BitfieldsReordered",
       5,
       3,
       Bmp(v40(32, BI_BITFIELDS, 0, Le32(0x0000FF00) + Le32(0x00FF0000) + Le32(0xFF000000)), 32, false,
           EachPixel([](int x, int y) {
             return Bytes{AlphaAt(x, y), RedAt(x, y), GreenAt(x, y), BlueAt(x, y)};
           })),
       32,
       false,
       false,
       {},
       EachPixel([](int x, int y) {
         return Bytes{BlueAt(x, y), GreenAt(x, y), RedAt(x, y), 0};
       })},
      // TIFF
      {"TiffBilevelBlackIsZero",
       13,
       5,
       Tiff(TiffForm(1, 1, PHOTOMETRIC_MINISBLACK), kInkBits),
       1,
       false,
       false,
       {Entry(0, 0, 0), Entry(255, 255, 255)},
       kInkBits},
      {"TiffBilevelWhiteIsZero",
       13,
       5,
       Tiff(TiffForm(1, 1, PHOTOMETRIC_MINISWHITE), kInkBits),
       1,
       false,
       false,
       {Entry(255, 255, 255), Entry(0, 0, 0)},
       kInkBits},
      {"TiffBilevelTiled",
       40,
       20,
       Tiff(
           [] {
             TiffFile f = TiffForm(1, 1, PHOTOMETRIC_MINISBLACK);
             f.tileWidth = 16;
             f.tileLength = 16;
             return f;
           }(),
           kInkBits),
       1,
       false,
       false,
       {Entry(0, 0, 0), Entry(255, 255, 255)},
       kInkBits},
      {"TiffGrey8", 5, 3, Tiff(TiffForm(8, 1, PHOTOMETRIC_MINISBLACK), kRedBytes), 8, true, false, GreyRamp(),
       kRedBytes},
      {"TiffPalette8", 7, 3,
       Tiff(
           [&] {
             TiffFile f = TiffForm(8, 1, PHOTOMETRIC_PALETTE);
             f.colormap = tiffPalette;
             return f;
           }(),
           kIndexBytes),
       8, true, false, SixteenColours(), kIndexBytes},
      {"TiffRgbStrips", 5, 9, Tiff(TiffForm(8, 3, PHOTOMETRIC_RGB), kRgbBytes), 24, true, false, {}, kBgrBytes},
      {"TiffRgbDeflate",
       5,
       9,
       Tiff(
           [] {
             TiffFile f = TiffForm(8, 3, PHOTOMETRIC_RGB);
             f.compression = COMPRESSION_ADOBE_DEFLATE;
             return f;
           }(),
           kRgbBytes),
       24,
       true,
       false,
       {},
       kBgrBytes},
      {"TiffRgbTiledPartialTiles",
       40,
       20,
       Tiff(
           [] {
             TiffFile f = TiffForm(8, 3, PHOTOMETRIC_RGB);
             f.tileWidth = 16;
             f.tileLength = 16;
             return f;
           }(),
           kRgbBytes),
       24,
       true,
       false,
       {},
       kBgrBytes},
      {"TiffRgbUnmarkedFourthSampleDropped",
       5,
       3,
       Tiff(TiffForm(8, 4, PHOTOMETRIC_RGB, {EXTRASAMPLE_UNSPECIFIED}), kRgbaBytes),
       24,
       true,
       false,
       {},
       kBgrBytes},
      {"TiffRgbaStraight",
       5,
       3,
       Tiff(TiffForm(8, 4, PHOTOMETRIC_RGB, {EXTRASAMPLE_UNASSALPHA}), kRgbaBytes),
       32,
       true,
       true,
       {},
       kBgraBytes},
      {"TiffRgbaPremultiplied",
       5,
       3,
       Tiff(TiffForm(8, 4, PHOTOMETRIC_RGB, {EXTRASAMPLE_ASSOCALPHA}), EachPixel([](int x, int y) {
              const std::uint8_t c = std::uint8_t(FullOrNothing(x, y) * SteppedAlpha(x, y) / 255);
              return Bytes{c, 0, std::uint8_t(255 * SteppedAlpha(x, y) / 255), SteppedAlpha(x, y)};
            })),
       32,
       true,
       true,
       {},
       EachPixel([](int x, int y) {
         const std::uint8_t a = SteppedAlpha(x, y);
         // A fully transparent pixel keeps no colour.
         return a == 0 ? Bytes{0, 0, 0, 0} : Bytes{255, 0, FullOrNothing(x, y), a};
       })},
      {"TiffGreyAlpha",
       5,
       3,
       Tiff(TiffForm(8, 2, PHOTOMETRIC_MINISBLACK, {EXTRASAMPLE_UNASSALPHA}), EachPixel([](int x, int y) {
              return Bytes{RedAt(x, y), AlphaAt(x, y)};
            })),
       32,
       true,
       true,
       {},
       EachPixel([](int x, int y) {
         return Bytes{RedAt(x, y), RedAt(x, y), RedAt(x, y), AlphaAt(x, y)};
       })},
  };
}

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FileHostImageFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FileHostImageFormat, GivesTheDibItsReaderStates) {
  const FormatCase& c = GetParam();
  TempFolder folder;
  ImageRef image(Open(c.write(folder, c.width, c.height)));
  ASSERT_TRUE(image);
  const BITMAPINFO256 info = InfoOf(image.get());
  const BITMAPINFOHEADER& h = info.bmiHeader;
  EXPECT_EQ(h.biSize, 40u);
  EXPECT_EQ(h.biWidth, c.width);
  EXPECT_EQ(h.biHeight, c.topDown ? -c.height : c.height);
  EXPECT_EQ(h.biPlanes, 1);
  EXPECT_EQ(h.biBitCount, c.bitCount);
  EXPECT_EQ(h.biCompression, DWORD(BI_RGB));
  EXPECT_EQ(image->IsTransparent() != 0, c.transparent);
  EXPECT_FALSE(image->IsBanded());
  for (std::size_t i = 0; i < c.colors.size(); ++i) {
    const RGBQUAD& got = info.bmiColors[i];
    EXPECT_TRUE(SameEntry(got, c.colors[i])) << "entry " << i << ": " << int(got.rgbBlue) << " " << int(got.rgbGreen)
                                             << " " << int(got.rgbRed) << " " << int(got.rgbReserved);
  }
  const void* bits = image->GetBits();
  ASSERT_NE(bits, nullptr);
  for (int y = 0; y < c.height; ++y) {
    EXPECT_EQ(PictureRow(info, bits, y), c.expected(c.width, y)) << "picture row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryForm, FileHostImageFormat, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

}  // namespace
