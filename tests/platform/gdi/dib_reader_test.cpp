// Reading packed DIBs: every depth, both row orders, bit fields, colour
// tables and the short header forms give the pixels written out by hand
// here; headers that lie about their sizes, or ask for what is not read,
// are refused with their reason and nothing is read past the bytes given.
#include "gdi/dib_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/metafile_bytes.h"

namespace {

using gdi::DibFormat;
using gdi::DibRefusal;

// A BITMAPINFOHEADER's fields; the colour table or masks are appended.
MetafileBytes InfoHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression = BI_RGB,
                         uint32_t clrUsed = 0, uint16_t planes = 1) {
  MetafileBytes b;
  b.Dword(40).Long(width).Long(height).Word(planes).Word(bitCount).Dword(compression);
  b.Dword(0).Long(0).Long(0).Dword(clrUsed).Dword(0);
  return b;
}

MetafileBytes& Entry(MetafileBytes& b, uint32_t rgb) {
  return b.Byte(rgb & 0xFF).Byte((rgb >> 8) & 0xFF).Byte((rgb >> 16) & 0xFF).Byte(0);
}

struct Picture {
  const char* what;
  MetafileBytes info;
  MetafileBytes bits;
  int width;
  int height;
  std::vector<uint32_t> expected;  // 0x00RRGGBB, rows top to bottom
};

std::vector<Picture> Pictures() {
  std::vector<Picture> out;
  {
    // 3 x 2, rows bottom-up: the bottom row's bits come first.
    MetafileBytes info = InfoHeader(3, 2, 1);
    Entry(Entry(info, 0xFF0000), 0x0000FF);
    MetafileBytes bits;
    bits.Byte(0b10100000).Zeros(3).Byte(0b01000000).Zeros(3);
    out.push_back({"1 bit, bottom-up, two colours",
                   info,
                   bits,
                   3,
                   2,
                   {0xFF0000, 0x0000FF, 0xFF0000, 0x0000FF, 0xFF0000, 0x0000FF}});
  }
  {
    MetafileBytes info = InfoHeader(3, -2, 4, BI_RGB, 3);
    Entry(Entry(Entry(info, 0x000000), 0x102030), 0xFFFFFF);
    MetafileBytes bits;
    bits.Byte(0x12).Byte(0x00).Zeros(2).Byte(0x21).Byte(0x50).Zeros(2);  // index 5 is past the table
    out.push_back({"4 bits, top-down, a short table",
                   info,
                   bits,
                   3,
                   2,
                   {0x102030, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x102030, 0x000000}});
  }
  {
    MetafileBytes info = InfoHeader(2, 2, 8);
    for (uint32_t i = 0; i < 256; ++i) Entry(info, i << 8 | (255 - i));
    MetafileBytes bits;
    bits.Byte(7).Byte(1).Zeros(2).Byte(0).Byte(255).Zeros(2);
    out.push_back(
        {"8 bits, the full table of biClrUsed 0", info, bits, 2, 2, {0x0000FF, 0x00FF00, 0x0007F8, 0x0001FE}});
  }
  {
    MetafileBytes bits;
    bits.Word(0x7C00).Word(0x0010).Word(0x03E0).Zeros(2);
    out.push_back({"16 bits as 5-5-5", InfoHeader(3, 1, 16), bits, 3, 1, {0xFF0000, 0x000084, 0x00FF00}});
  }
  {
    MetafileBytes info = InfoHeader(2, 1, 16, BI_BITFIELDS);
    info.Dword(0xF800).Dword(0x07E0).Dword(0x001F);
    MetafileBytes bits;
    bits.Word(0x07E0).Word(0x0821);
    out.push_back({"16 bits as 5-6-5 bit fields", info, bits, 2, 1, {0x00FF00, 0x080408}});
  }
  {
    MetafileBytes bits;
    bits.Byte(1).Byte(2).Byte(3).Byte(4).Byte(5).Byte(6).Zeros(2);  // bottom row, padded to 8
    bits.Byte(0x10).Byte(0x20).Byte(0x30).Byte(0xFF).Byte(0).Byte(0).Zeros(2);
    out.push_back({"24 bits, rows padded", InfoHeader(2, 2, 24), bits, 2, 2, {0x302010, 0x0000FF, 0x030201, 0x060504}});
  }
  {
    MetafileBytes bits;
    bits.Dword(0xFF123456).Dword(0x00ABCDEF);
    out.push_back(
        {"32 bits, top-down, the fourth byte ignored", InfoHeader(2, -1, 32), bits, 2, 1, {0x123456, 0xABCDEF}});
  }
  {
    MetafileBytes info = InfoHeader(1, 1, 32, BI_BITFIELDS);
    info.Dword(0x000000FF).Dword(0x0000FF00).Dword(0x00FF0000);
    MetafileBytes bits;
    bits.Dword(0x00332211);
    out.push_back({"32 bits with red in the low byte", info, bits, 1, 1, {0x112233}});
  }
  {
    // A BITMAPV5HEADER keeps its masks inside, at byte 40.
    MetafileBytes info;
    info.Dword(124).Long(1).Long(1).Word(1).Word(32).Dword(BI_BITFIELDS).Zeros(20);
    info.Dword(0x0000FF00).Dword(0x00FF0000).Dword(0xFF000000).Dword(0x000000FF).Zeros(124 - 56);
    MetafileBytes bits;
    bits.Dword(0x30201040);
    out.push_back({"a V5 header with its own masks", info, bits, 1, 1, {0x102030}});
  }
  {
    MetafileBytes info;
    info.Dword(12).Word(2).Word(1).Word(1).Word(1);
    info.Byte(0x00).Byte(0x00).Byte(0xFF).Byte(0xFF).Byte(0x00).Byte(0x00);  // RGBTRIPLEs: red, blue
    MetafileBytes bits;
    bits.Byte(0b01000000).Zeros(3);
    out.push_back({"a core header with RGBTRIPLE entries", info, bits, 2, 1, {0xFF0000, 0x0000FF}});
  }
  return out;
}

TEST(DibReader, EveryDepthAndRowOrderGivesItsPixels) {
  for (const Picture& p : Pictures()) {
    SCOPED_TRACE(p.what);
    DibFormat format;
    ASSERT_EQ(gdi::ReadDibFormat(p.info.bytes().data(), p.info.size(), DIB_RGB_COLORS, format), DibRefusal::None);
    EXPECT_EQ(format.width, p.width);
    EXPECT_EQ(format.height, p.height);
    EXPECT_EQ(format.infoBytes, p.info.size());
    DibRefusal refusal;
    auto bitmap = gdi::DibToBitmap(format, format.height, p.bits.bytes().data(), p.bits.size(), false, refusal);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->bitsPerPixel, 32);
    std::vector<uint32_t> got;
    for (int y = 0; y < bitmap->height; ++y)
      for (int x = 0; x < bitmap->width; ++x) got.push_back(bitmap->GetValue(x, y));
    EXPECT_EQ(got, p.expected);
  }
}

TEST(DibReader, AOneBitDibKeptMonochromeKeepsItsBitsAndColours) {
  const Picture p = Pictures()[0];
  DibFormat format;
  ASSERT_EQ(gdi::ReadDibFormat(p.info.bytes().data(), p.info.size(), DIB_RGB_COLORS, format), DibRefusal::None);
  DibRefusal refusal;
  auto bitmap = gdi::DibToBitmap(format, 2, p.bits.bytes().data(), p.bits.size(), true, refusal);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_EQ(bitmap->bitsPerPixel, 1);
  EXPECT_EQ(bitmap->GetValue(0, 0), 0u);
  EXPECT_EQ(bitmap->GetValue(1, 0), 1u);
  EXPECT_EQ(bitmap->GetValue(0, 1), 1u);
  EXPECT_EQ(bitmap->ColorOf(0), RGB(255, 0, 0));
  EXPECT_EQ(bitmap->ColorOf(1), RGB(0, 0, 255));
}

TEST(DibReader, BadHeadersAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    MetafileBytes info;
    DibRefusal refusal;
    UINT usage = DIB_RGB_COLORS;
  };
  auto withTable = [](MetafileBytes b, int entries) {
    for (int i = 0; i < entries; ++i) Entry(b, 0);
    return b;
  };
  auto withMasks = [](MetafileBytes b, uint32_t r, uint32_t g, uint32_t bl) {
    return std::move(b.Dword(r).Dword(g).Dword(bl));
  };
  MetafileBytes odd;
  odd.Dword(41).Zeros(40);
  MetafileBytes huge;
  huge.Dword(0x7FFFFFFF).Zeros(36);
  MetafileBytes cut = InfoHeader(1, 1, 32);
  MetafileBytes shortHeader;
  shortHeader.Append(std::vector<uint8_t>(cut.bytes().begin(), cut.bytes().begin() + 39));
  const std::vector<Case> cases = {
      {"a header size of no header", odd, DibRefusal::HeaderSize},
      {"a header size past the bytes", huge, DibRefusal::HeaderSize},
      {"a header one byte short", shortHeader, DibRefusal::HeaderSize},
      {"two planes", InfoHeader(1, 1, 32, BI_RGB, 0, 2), DibRefusal::Planes},
      {"0 bits per pixel", InfoHeader(1, 1, 0), DibRefusal::Depth},
      {"3 bits per pixel", InfoHeader(1, 1, 3), DibRefusal::Depth},
      {"64 bits per pixel", InfoHeader(1, 1, 64), DibRefusal::Depth},
      {"width 0", InfoHeader(0, 1, 32), DibRefusal::Extent},
      {"a negative width", InfoHeader(-4, 1, 32), DibRefusal::Extent},
      {"height 0", InfoHeader(1, 0, 32), DibRefusal::Extent},
      {"height INT_MIN", InfoHeader(1, INT32_MIN, 32), DibRefusal::Extent},
      {"a width past the limit", InfoHeader(0x01000001, 1, 32), DibRefusal::Extent},
      {"run-length 8", InfoHeader(4, 4, 8, BI_RLE8), DibRefusal::Compression},
      {"run-length 4", InfoHeader(4, 4, 4, BI_RLE4), DibRefusal::Compression},
      {"JPEG", InfoHeader(4, 4, 0, BI_JPEG), DibRefusal::Depth},
      {"PNG rows", InfoHeader(4, 4, 24, BI_PNG), DibRefusal::Compression},
      {"bit fields at 24 bits", InfoHeader(4, 4, 24, BI_BITFIELDS), DibRefusal::Compression},
      {"bit fields with no masks", InfoHeader(4, 4, 32, BI_BITFIELDS), DibRefusal::Masks},
      {"a mask of two runs", withMasks(InfoHeader(4, 4, 32, BI_BITFIELDS), 0xF0F0, 0xFF0000, 0xFF), DibRefusal::Masks},
      {"a zero mask", withMasks(InfoHeader(4, 4, 32, BI_BITFIELDS), 0, 0xFF00, 0xFF), DibRefusal::Masks},
      {"a mask past 16 bits", withMasks(InfoHeader(4, 4, 16, BI_BITFIELDS), 0x1F0000, 0x7E0, 0x1F), DibRefusal::Masks},
      {"3 colours for 1 bit", withTable(InfoHeader(4, 4, 1, BI_RGB, 3), 3), DibRefusal::ColorTable},
      {"257 colours for 8 bits", withTable(InfoHeader(4, 4, 8, BI_RGB, 257), 257), DibRefusal::ColorTable},
      {"a full table cut short", withTable(InfoHeader(4, 4, 8), 16), DibRefusal::ColorTable},
      {"a table of 2^30 entries", InfoHeader(4, 4, 8, BI_RGB, 0x40000000), DibRefusal::ColorTable},
      {"palette indices", withTable(InfoHeader(4, 4, 1), 2), DibRefusal::PaletteColors, DIB_PAL_COLORS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DibFormat format;
    EXPECT_EQ(gdi::ReadDibFormat(c.info.bytes().data(), c.info.size(), c.usage, format), c.refusal);
  }
}

TEST(DibReader, RowsShorterThanTheHeaderSaysAreRefused) {
  struct Case {
    const char* what;
    MetafileBytes info;
    uint64_t bitsBytes;
  };
  const std::vector<Case> cases = {
      {"one byte short of 3 rows of 24 bits", InfoHeader(3, 3, 24), 3 * 12 - 1},
      {"the last row's padding missing", InfoHeader(1, 2, 8, BI_RGB, 1).Dword(0), 5},
      {"a picture of 2^48 bytes with 4096 given", InfoHeader(0x01000000, -0x01000000, 32), 4096},
  };
  std::vector<uint8_t> bits(4096, 0x55);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DibFormat format;
    ASSERT_EQ(gdi::ReadDibFormat(c.info.bytes().data(), c.info.size(), DIB_RGB_COLORS, format), DibRefusal::None);
    DibRefusal refusal;
    EXPECT_EQ(gdi::DibToBitmap(format, format.height, bits.data(), c.bitsBytes, false, refusal), nullptr);
    EXPECT_EQ(refusal, DibRefusal::Bits);
  }
}

}  // namespace
