// Reading packed DIBs: every depth, both row orders, bit fields, colour
// tables and the short header forms give the pixels written out by hand
// here; headers that lie about their sizes, or ask for what is not read,
// are refused with their reason and nothing is read past the bytes given.
// The same pictures seen in place (gdi/dib_view.h) give the same pixels.
#include "gdi/dib_reader.h"

#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gdi/dib_view.h"
#include "support/metafile_bytes.h"

namespace {

using gdi::DibFormat;
using gdi::DibRefusal;

// A BITMAPINFOHEADER's fields; the colour table or masks are appended.
MetafileBytes InfoHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression = BI_RGB,
                         uint32_t clrUsed = 0, uint16_t planes = 1) {
  // The fields add up to exactly the 40 bytes that biSize announces, so whatever a caller appends
  // next, a colour table or three masks, starts at the byte right after the header.
  MetafileBytes b;
  b.Dword(40).Long(width).Long(height).Word(planes).Word(bitCount).Dword(compression);
  // biSizeImage, both resolutions and biClrImportant stay 0. A `clrUsed` of 0 at 8 bits or fewer
  // stands for the full table, 2 to the power of the bit count, so such a header needs that many
  // entries behind it.
  b.Dword(0).Long(0).Long(0).Dword(clrUsed).Dword(0);
  return b;
}

// A run-length header (bottom-up unless `height` is negative) whose
// biSizeImage is `encodedBytes`, with a table of `entries` colours, entry i
// being 0x0000ii.
MetafileBytes RunLengthHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression,
                              uint32_t encodedBytes, int entries = 16) {
  MetafileBytes b;
  b.Dword(40).Long(width).Long(height).Word(1).Word(bitCount).Dword(compression);
  b.Dword(encodedBytes).Long(0).Long(0).Dword(static_cast<uint32_t>(entries)).Dword(0);
  // Blue is the first byte of an entry, so the index goes there and decoded pixels can be compared
  // with plain indices. The index is stored in one byte, which holds up to 256 distinct entries.
  for (int i = 0; i < entries; ++i) b.Byte(static_cast<uint8_t>(i)).Byte(0).Byte(0).Byte(0);
  return b;
}

// Appends one RGBQUAD, stored blue, green, red and a zero byte, from a colour written 0x00RRGGBB.
// It returns the same buffer so calls can nest: the innermost call runs first and therefore writes
// the lowest index.
MetafileBytes& Entry(MetafileBytes& b, uint32_t rgb) {
  return b.Byte(rgb & 0xFF).Byte((rgb >> 8) & 0xFF).Byte((rgb >> 16) & 0xFF).Byte(0);
}

// One DIB with its answer. `info` is the header together with its masks or colour table, and its
// length is also the expected `infoBytes`; `bits` holds the rows in stored order, while `height`
// is positive even where the header's is negative.
struct Picture {
  const char* what;
  MetafileBytes info;
  MetafileBytes bits;
  int width;
  int height;
  std::vector<uint32_t> expected;  // 0x00RRGGBB, rows top to bottom
};

// Shared by the reader and view tests, which depend on two things here: the 1-bit picture has to
// stay first, because the monochrome test takes element 0, and the `what` strings are compared by
// text to pick the pictures that have no view.
std::vector<Picture> Pictures() {
  std::vector<Picture> out;
  {
    // 3 x 2, rows bottom-up: the bottom row's bits come first.
    MetafileBytes info = InfoHeader(3, 2, 1);
    // Index 0 becomes red and index 1 blue.
    Entry(Entry(info, 0xFF0000), 0x0000FF);
    MetafileBytes bits;
    // The leftmost pixel is the highest bit and a row is padded to 4 bytes. The first row, 101, is
    // the bottom one: blue, red, blue. The second, 010, is the top one: red, blue, red.
    bits.Byte(0b10100000).Zeros(3).Byte(0b01000000).Zeros(3);
    out.push_back({"1 bit, bottom-up, two colours",
                   info,
                   bits,
                   3,
                   2,
                   {0xFF0000, 0x0000FF, 0xFF0000, 0x0000FF, 0xFF0000, 0x0000FF}});
  }
  {
    // The negative height makes the first stored row the top one, and biClrUsed 3 gives a table
    // shorter than the 16 entries 4 bits can address.
    MetafileBytes info = InfoHeader(3, -2, 4, BI_RGB, 3);
    Entry(Entry(Entry(info, 0x000000), 0x102030), 0xFFFFFF);
    MetafileBytes bits;
    // The high nibble is the left pixel, so 0x12 0x00 gives indices 1, 2, 0 and 0x21 0x50 gives 2,
    // 1, 5. An index beyond the table is expected to come out black, not to fail the picture.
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
    // Entry i has green i and blue 255 - i, so no two entries are equal and a wrong index shows
    // up. Index 7, for example, is 0x0007F8.
    for (uint32_t i = 0; i < 256; ++i) Entry(info, i << 8 | (255 - i));
    MetafileBytes bits;
    bits.Byte(7).Byte(1).Zeros(2).Byte(0).Byte(255).Zeros(2);
    out.push_back(
        {"8 bits, the full table of biClrUsed 0", info, bits, 2, 2, {0x0000FF, 0x00FF00, 0x0007F8, 0x0001FE}});
  }
  {
    MetafileBytes bits;
    // Five bits have to widen to the full range: 31 becomes 0xFF, and blue 16 becomes 0x84, where
    // a plain shift left by 3 would leave 0x80. The three pixels take 6 bytes, padded to 8.
    bits.Word(0x7C00).Word(0x0010).Word(0x03E0).Zeros(2);
    out.push_back({"16 bits as 5-5-5", InfoHeader(3, 1, 16), bits, 3, 1, {0xFF0000, 0x000084, 0x00FF00}});
  }
  {
    MetafileBytes info = InfoHeader(2, 1, 16, BI_BITFIELDS);
    // With a 40-byte header the red, green and blue masks follow it, making `infoBytes` 52.
    info.Dword(0xF800).Dword(0x07E0).Dword(0x001F);
    MetafileBytes bits;
    // 0x0821 has the lowest bit of each field set. One step of a 5-bit field widens to 8 and one
    // step of the 6-bit green to 4, giving 0x080408, so treating green as 5 bits would show.
    bits.Word(0x07E0).Word(0x0821);
    out.push_back({"16 bits as 5-6-5 bit fields", info, bits, 2, 1, {0x00FF00, 0x080408}});
  }
  {
    MetafileBytes bits;
    // The bytes of a pixel run blue, green, red, so 1, 2, 3 is 0x030201. Both rows hold 6 bytes of
    // pixels, and a reader that ignored the padding would start the top row two bytes early.
    bits.Byte(1).Byte(2).Byte(3).Byte(4).Byte(5).Byte(6).Zeros(2);  // bottom row, padded to 8
    bits.Byte(0x10).Byte(0x20).Byte(0x30).Byte(0xFF).Byte(0).Byte(0).Zeros(2);
    out.push_back({"24 bits, rows padded", InfoHeader(2, 2, 24), bits, 2, 2, {0x302010, 0x0000FF, 0x030201, 0x060504}});
  }
  {
    MetafileBytes bits;
    // The fourth bytes differ, 0xFF and 0x00, yet both expected values have a zero top byte.
    bits.Dword(0xFF123456).Dword(0x00ABCDEF);
    out.push_back(
        {"32 bits, top-down, the fourth byte ignored", InfoHeader(2, -1, 32), bits, 2, 1, {0x123456, 0xABCDEF}});
  }
  {
    MetafileBytes info = InfoHeader(1, 1, 32, BI_BITFIELDS);
    // These masks swap red and blue against the usual 32-bit order, so 0x00332211 reads as red
    // 0x11, green 0x22, blue 0x33. Ignoring them would give 0x332211.
    info.Dword(0x000000FF).Dword(0x0000FF00).Dword(0x00FF0000);
    MetafileBytes bits;
    bits.Dword(0x00332211);
    out.push_back({"32 bits with red in the low byte", info, bits, 1, 1, {0x112233}});
  }
  {
    // A BITMAPV5HEADER keeps its masks inside, at byte 40.
    MetafileBytes info;
    info.Dword(124).Long(1).Long(1).Word(1).Word(32).Dword(BI_BITFIELDS).Zeros(20);
    // Red, green, blue and alpha masks fill bytes 40 to 55, and zeros complete the 124 bytes.
    // Nothing follows the header, so `infoBytes` has to be 124, with no second set of masks
    // counted.
    info.Dword(0x0000FF00).Dword(0x00FF0000).Dword(0xFF000000).Dword(0x000000FF).Zeros(124 - 56);
    MetafileBytes bits;
    // Through those masks red is 0x10, green 0x20 and blue 0x30. The 0x40 under the alpha mask
    // must not reach the result.
    bits.Dword(0x30201040);
    out.push_back({"a V5 header with its own masks", info, bits, 1, 1, {0x102030}});
  }
  {
    MetafileBytes info;
    // The 12-byte core header has 16-bit width, height, planes and bit count, and no field for the
    // number of colours. At 1 bit it has two entries of 3 bytes, so `infoBytes` is 18.
    info.Dword(12).Word(2).Word(1).Word(1).Word(1);
    info.Byte(0x00).Byte(0x00).Byte(0xFF).Byte(0xFF).Byte(0x00).Byte(0x00);  // RGBTRIPLEs: red, blue
    MetafileBytes bits;
    bits.Byte(0b01000000).Zeros(3);
    out.push_back({"a core header with RGBTRIPLE entries", info, bits, 2, 1, {0xFF0000, 0x0000FF}});
  }
  return out;
}

// Takes each picture through both steps, header to `DibFormat` and then rows to bitmap, and reads
// the result top to bottom. The second step relies on the first having filled `format`, hence the
// ASSERT.
TEST(DibReader, EveryDepthAndRowOrderGivesItsPixels) {
  for (const Picture& p : Pictures()) {
    SCOPED_TRACE(p.what);
    DibFormat format;
    ASSERT_EQ(gdi::ReadDibFormat(p.info.bytes().data(), p.info.size(), DIB_RGB_COLORS, format), DibRefusal::None);
    EXPECT_EQ(format.width, p.width);
    // `format.height` is the number of rows without the sign: the 4-bit picture has -2 in its
    // header and 2 here.
    EXPECT_EQ(format.height, p.height);
    EXPECT_EQ(format.infoBytes, p.info.size());
    DibRefusal refusal;
    auto bitmap = gdi::DibToBitmap(format, format.height, p.bits.bytes().data(), p.bits.size(), false, refusal);
    ASSERT_NE(bitmap, nullptr);
    // Passing false for the monochrome argument gives 32 bits per pixel for the 1-bit and indexed
    // sources too, so GetValue can be compared directly with 0x00RRGGBB colours.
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
  // GetValue now returns table indices, not colours. The stored rows are 101 at the bottom and 010
  // at the top, so (0, 0) and (1, 0) are 0 and 1, and (0, 1) is the first bit of the bottom row.
  EXPECT_EQ(bitmap->GetValue(0, 0), 0u);
  EXPECT_EQ(bitmap->GetValue(1, 0), 1u);
  EXPECT_EQ(bitmap->GetValue(0, 1), 1u);
  // A COLORREF has red in its low byte, the reverse of the table's byte order, so mixing the two
  // up would swap these two colours.
  EXPECT_EQ(bitmap->ColorOf(0), RGB(255, 0, 0));
  EXPECT_EQ(bitmap->ColorOf(1), RGB(0, 0, 255));
}

TEST(DibReader, BadHeadersAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    MetafileBytes info;
    DibRefusal refusal;
    // Only the palette case sets this; the others use the default.
    UINT usage = DIB_RGB_COLORS;
  };
  // Takes the buffer by value, so a temporary header can be passed in and the extended copy
  // returned. The entries are black since only their number matters to the refusals.
  auto withTable = [](MetafileBytes b, int entries) {
    for (int i = 0; i < entries; ++i) Entry(b, 0);
    return b;
  };
  auto withMasks = [](MetafileBytes b, uint32_t r, uint32_t g, uint32_t bl) {
    // The chained calls yield a reference to the parameter, which would be copied on return;
    // std::move lets the result take over its contents.
    return std::move(b.Dword(r).Dword(g).Dword(bl));
  };
  MetafileBytes odd;
  // 44 bytes are present, enough for the 41 claimed, so the refusal has to come from the value
  // itself.
  odd.Dword(41).Zeros(40);
  MetafileBytes zeroSize;
  // Apart from its size field this is a complete 40-byte header for a 1 x 1 picture of 32 bits.
  zeroSize.Dword(0).Long(1).Long(1).Word(1).Word(32).Zeros(24);
  MetafileBytes huge;
  huge.Dword(0x7FFFFFFF).Zeros(36);
  MetafileBytes cut = InfoHeader(1, 1, 32);
  MetafileBytes shortHeader;
  // Keeps 39 of the 40 bytes while the size field still says 40.
  shortHeader.Append(std::vector<uint8_t>(cut.bytes().begin(), cut.bytes().begin() + 39));
  // Several cases also fix the order of the checks. The 1-bit headers with huge extents carry no
  // colour table, yet the reason must be Extent; JPEG has 0 bits per pixel, yet the reason must be
  // Unsupported, not Depth. The tables of 3 and 257 colours are fully present, so it is the count
  // that is refused. 2^30 entries of 4 bytes make 2^32, which would wrap to 0 in 32-bit arithmetic
  // and look like an empty table.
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
      {"a header size of 0", zeroSize, DibRefusal::HeaderSize},
      {"a width of 2^31 - 1", InfoHeader(0x7FFFFFFF, 1, 1), DibRefusal::Extent},
      {"a height of 2^31 - 1", InfoHeader(1, 0x7FFFFFFF, 1), DibRefusal::Extent},
      {"a height of -(2^31 - 1)", InfoHeader(1, -0x7FFFFFFF, 1), DibRefusal::Extent},
      {"run-length 8 at 4 bits", RunLengthHeader(4, 4, 4, BI_RLE8, 8), DibRefusal::Compression},
      {"run-length 4 at 8 bits", RunLengthHeader(4, 4, 8, BI_RLE4, 8), DibRefusal::Compression},
      {"run-length rows top-down", RunLengthHeader(4, -4, 8, BI_RLE8, 8), DibRefusal::Compression},
      {"run-length rows of no length", RunLengthHeader(4, 4, 8, BI_RLE8, 0), DibRefusal::Bits},
      {"an unknown compression", InfoHeader(4, 4, 8, 6), DibRefusal::Compression},
      {"JPEG", InfoHeader(4, 4, 0, BI_JPEG), DibRefusal::Unsupported},
      {"PNG rows", InfoHeader(4, 4, 24, BI_PNG), DibRefusal::Unsupported},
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
  // Three 24-bit pixels are 9 bytes, padded to 12, so three rows need 36 and 35 are given. In the
  // second case a row is 4 bytes: 5 bytes include the last row's only pixel but not its padding,
  // which still counts. In the third the byte count is a multiple of 2^32 and would be 0 in 32-bit
  // arithmetic. Its width of 0x01000000 is accepted, one less than the width refused as an extent
  // above.
  const std::vector<Case> cases = {
      {"one byte short of 3 rows of 24 bits", InfoHeader(3, 3, 24), 3 * 12 - 1},
      {"the last row's padding missing", InfoHeader(1, 2, 8, BI_RGB, 1).Dword(0), 5},
      {"a picture of 2^48 bytes with 4096 given", InfoHeader(0x01000000, -0x01000000, 32), 4096},
  };
  // One buffer serves the three cases; the length passed with it, never more than 4096, is what
  // tells them apart.
  std::vector<uint8_t> bits(4096, 0x55);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DibFormat format;
    // The header alone is acceptable, so the refusal below can only come from the length of the
    // rows.
    ASSERT_EQ(gdi::ReadDibFormat(c.info.bytes().data(), c.info.size(), DIB_RGB_COLORS, format), DibRefusal::None);
    DibRefusal refusal;
    EXPECT_EQ(gdi::DibToBitmap(format, format.height, bits.data(), c.bitsBytes, false, refusal), nullptr);
    EXPECT_EQ(refusal, DibRefusal::Bits);
  }
}

// Run-length rows decoded by the documented encoding: pairs of a count and
// an index (two alternating indices at 4 bits), or an escape (0 then 0 end
// of line, 1 end of bitmap, 2 a delta of right and up, 3 or more an
// absolute run padded to 16 bits). Rows run bottom-up; skipped pixels carry
// kSkippedPixel. The colour of index i is 0x0000ii, so each expected pixel
// is its index; -1 marks a skipped one.
TEST(DibReader, RunLengthRowsDecodeByTheEncoding) {
  struct Case {
    const char* what;
    int width, height, bitCount;
    std::vector<uint8_t> bits;
    std::vector<std::vector<int>> expected;  // rows top to bottom
  };
  // In the delta case the cursor stands at x 1 of the bottom row after its first pixel; moving 2
  // right and 1 up puts the 8 at x 3 of the middle row. A run of 5 in a row of 3 loses two pixels
  // instead of wrapping into the next row. The last 4-bit absolute run needs its padding byte
  // skipped, or the pair 1, 0xF0 would be read out of step.
  const std::vector<Case> cases = {
      {"8 bits: runs, end of line, end of bitmap",
       4,
       2,
       8,
       {2, 5, 2, 7, 0, 0, 4, 9, 0, 1},
       {{9, 9, 9, 9}, {5, 5, 7, 7}}},
      {"8 bits: an absolute run of 3, padded", 4, 1, 8, {0, 3, 1, 2, 3, 0, 1, 4, 0, 1}, {{1, 2, 3, 4}}},
      {"8 bits: a delta skips pixels and rows",
       4,
       3,
       8,
       {1, 6, 0, 2, 2, 1, 1, 8, 0, 1},
       {{-1, -1, -1, -1}, {-1, -1, -1, 8}, {6, -1, -1, -1}}},
      {"8 bits: a run past the row's end is cut there", 3, 2, 8, {5, 3, 0, 0, 1, 4, 0, 1}, {{4, -1, -1}, {3, 3, 3}}},
      {"8 bits: past the top row without an end of bitmap", 2, 1, 8, {2, 1, 0, 0}, {{1, 1}}},
      {"4 bits: an encoded run alternates its two indices", 5, 1, 4, {5, 0x3A, 0, 1}, {{3, 10, 3, 10, 3}}},
      {"4 bits: an absolute run of 5 takes 3 bytes, padded to 4",
       6,
       1,
       4,
       {0, 5, 0x12, 0x34, 0x50, 0, 1, 0xF0, 0, 1},
       {{1, 2, 3, 4, 5, 15}}},
      {"4 bits: a delta up to the top row", 2, 2, 4, {0, 2, 1, 1, 1, 0x70, 0, 1}, {{-1, 7}, {-1, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The bit count selects the matching compression, and biSizeImage is the true length. The
    // default 16 colours cover the highest index used, 15.
    const MetafileBytes info =
        RunLengthHeader(c.width, c.height, static_cast<uint16_t>(c.bitCount), c.bitCount == 8 ? BI_RLE8 : BI_RLE4,
                        static_cast<uint32_t>(c.bits.size()));
    DibFormat format;
    ASSERT_EQ(gdi::ReadDibFormat(info.bytes().data(), info.size(), DIB_RGB_COLORS, format), DibRefusal::None);
    DibRefusal refusal;
    const auto bitmap = gdi::DibToBitmap(format, format.height, c.bits.data(), c.bits.size(), false, refusal);
    ASSERT_NE(bitmap, nullptr);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        uint32_t word;
        // Compares the whole stored word, top byte included, because a skipped pixel is recognised
        // by its full value. Row 0 is the top row here although the encoding starts at the bottom.
        memcpy(&word, bitmap->Row(y) + 4 * x, 4);
        const int want = c.expected[y][x];
        EXPECT_EQ(word, want < 0 ? gdi::kSkippedPixel : static_cast<uint32_t>(want)) << "at " << x << ", " << y;
      }
  }
}

// Encodings that end before the picture does, or whose runs need more bytes
// than they have, are refused, and nothing past them is read (the bits sit
// at the end of their own block, for the sanitizers to see).
TEST(DibReader, RunLengthRowsThatRunOutAreRefused) {
  struct Case {
    const char* what;
    int bitCount;
    std::vector<uint8_t> bits;
  };
  // The first encoding is accepted above for a picture one row high; with two rows nothing is left
  // for the second. In the last case six 4-bit pixels need 3 bytes, padded to 4, and only 2 follow
  // the escape.
  const std::vector<Case> cases = {
      {"no bytes for the second row", 8, {2, 1, 0, 0}},
      {"a pair cut in half", 8, {2}},
      {"an absolute run past the bytes", 8, {0, 4, 1, 2}},
      {"a delta without its offsets", 8, {0, 2, 1}},
      {"an absolute run of 4 bits past the bytes", 4, {0, 6, 0x12, 0x34}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MetafileBytes info =
        RunLengthHeader(2, 2, static_cast<uint16_t>(c.bitCount), c.bitCount == 8 ? BI_RLE8 : BI_RLE4, 64);
    DibFormat format;
    ASSERT_EQ(gdi::ReadDibFormat(info.bytes().data(), info.size(), DIB_RGB_COLORS, format), DibRefusal::None);
    const std::unique_ptr<uint8_t[]> block(new uint8_t[c.bits.size()]);
    memcpy(block.get(), c.bits.data(), c.bits.size());
    DibRefusal refusal;
    EXPECT_EQ(gdi::DibToBitmap(format, format.height, block.get(), c.bits.size(), false, refusal), nullptr);
    EXPECT_EQ(refusal, DibRefusal::Bits);
  }
}

// Every picture whose layout a surface stores is seen in place, and its
// pixels, taken as their own colours, are the ones written out above; the
// others (masks no surface has) have no view.
TEST(DibView, PicturesOfASurfaceLayoutGiveTheirPixelsInPlace) {
  // These must match the `what` texts in Pictures() exactly. The 5-6-5 picture is not among them:
  // its bit fields are a layout that can be viewed.
  const std::vector<std::string> withoutView = {"32 bits with red in the low byte", "a V5 header with its own masks"};
  for (const Picture& p : Pictures()) {
    SCOPED_TRACE(p.what);
    DibFormat format;
    ASSERT_EQ(gdi::ReadDibFormat(p.info.bytes().data(), p.info.size(), DIB_RGB_COLORS, format), DibRefusal::None);
    DibRefusal refusal;
    auto view = gdi::MakeDibView(format, format.height, p.bits.bytes().data(), p.bits.size(), refusal);
    if (std::find(withoutView.begin(), withoutView.end(), p.what) != withoutView.end()) {
      EXPECT_FALSE(gdi::HasDibView(format));
      EXPECT_EQ(view, nullptr);
      EXPECT_EQ(refusal, DibRefusal::Compression);
      continue;
    }
    ASSERT_TRUE(gdi::HasDibView(format));
    ASSERT_NE(view, nullptr);
    // A view keeps the source depth, unlike DibToBitmap, which gave 32 bits for the same pictures.
    EXPECT_EQ(view->bitsPerPixel, format.bitCount);
    // The pointer is the first byte given for bottom-up pictures as well, so the row order has to
    // be handled when a pixel is looked up. The view depends on `p.bits` staying alive while it is
    // read.
    EXPECT_EQ(view->bits, p.bits.bytes().data()) << "the rows are not copied";
    std::vector<uint32_t> got;
    for (int y = 0; y < view->height; ++y)
      for (int x = 0; x < view->width; ++x) {
        // GetValue gives a table index or a raw pixel depending on the depth, and ColorOf turns
        // either into a COLORREF. Red and blue are then put back in 0x00RRGGBB order to match the
        // expected list.
        const COLORREF c = view->ColorOf(view->GetValue(x, y));
        got.push_back((uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c));
      }
    EXPECT_EQ(got, p.expected);
  }
}

TEST(DibView, RowsShortOfTheViewAndRunLengthRowsHaveNone) {
  MetafileBytes info = InfoHeader(2, 3, 24);
  DibFormat format;
  ASSERT_EQ(gdi::ReadDibFormat(info.bytes().data(), info.size(), DIB_RGB_COLORS, format), DibRefusal::None);
  // Two 24-bit pixels take 6 bytes, padded to 8, so this is one byte short of three rows.
  const std::vector<uint8_t> rows(8 * 3 - 1, 0);
  DibRefusal refusal;
  EXPECT_EQ(gdi::MakeDibView(format, 3, rows.data(), rows.size(), refusal), nullptr);
  EXPECT_EQ(refusal, DibRefusal::Bits);
  EXPECT_NE(gdi::MakeDibView(format, 2, rows.data(), rows.size(), refusal), nullptr) << "two rows are all there";
  // Four rows exceed the header's three and are also longer than the bytes given. Extent is the
  // expected reason, so the row count is judged before the length.
  EXPECT_EQ(gdi::MakeDibView(format, 4, rows.data(), rows.size(), refusal), nullptr);
  EXPECT_EQ(refusal, DibRefusal::Extent);

  MetafileBytes encoded = RunLengthHeader(2, 1, 8, BI_RLE8, 4);
  ASSERT_EQ(gdi::ReadDibFormat(encoded.bytes().data(), encoded.size(), DIB_RGB_COLORS, format), DibRefusal::None);
  // A run of two pixels of index 1, then the end of the bitmap.
  const uint8_t runs[] = {2, 1, 0, 1};
  EXPECT_FALSE(gdi::HasDibView(format));
  EXPECT_EQ(gdi::MakeDibView(format, 1, runs, sizeof runs, refusal), nullptr);
  EXPECT_EQ(refusal, DibRefusal::Compression);
  // DibSourceBitmap takes the same arguments as MakeDibView but still yields a bitmap where no
  // view exists. Index 1 has the colour 0x000001 in the table from RunLengthHeader, which is the
  // value checked below.
  auto decoded = gdi::DibSourceBitmap(format, 1, runs, sizeof runs, refusal);
  ASSERT_NE(decoded, nullptr) << "run-length rows are decoded instead";
  EXPECT_EQ(decoded->GetValue(1, 0), 0x000001u);
}

}  // namespace
