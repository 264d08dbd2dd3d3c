// GetDIBits, SetDIBits, CreateBitmapIndirect and GetObjectW of bitmaps on
// a 3 x 2 picture. The bytes expected are written out by hand from the DIB
// layout (rows padded to 4 bytes, a bottom-up DIB's bottom row first,
// RGBQUAD and 24/32-bit pixels stored blue, green, red), the 16 VGA colours
// GDI documents for 4-bit DIBs, and fields cut to their top bits.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "support/scoped_gdi_object.h"
#include "windows.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Top row red, green, blue; bottom row white, black, grey, as 32-bit rows.
const Bytes kPicture = {0x00, 0x00, 0xFF, 0, 0x00, 0xFF, 0x00, 0, 0xFF, 0x00, 0x00, 0,
                        0xFF, 0xFF, 0xFF, 0, 0x00, 0x00, 0x00, 0, 0x80, 0x80, 0x80, 0};

// CreateBitmap reads the top row first, 12 bytes a row here, so the bitmap holds kPicture in the
// same order in which Pixels reads it back. Each call makes a new bitmap, so a test may change its
// own without touching another.
HBITMAP MakePicture() { return CreateBitmap(3, 2, 1, 32, kPicture.data()); }

// A BITMAPINFO with room for 256 colours.
struct Info {
  // The width stays at 3, and a test on another bitmap sets biWidth itself. A positive height asks
  // for a bottom-up DIB, a negative one for top-down. Clearing first leaves zero colours and zero
  // masks, which some tests rely on.
  Info(int bitCount, int height = 2, DWORD compression = BI_RGB) {
    memset(&value, 0, sizeof value);
    value.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    value.bmiHeader.biWidth = 3;
    value.bmiHeader.biHeight = height;
    value.bmiHeader.biPlanes = 1;
    value.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    value.bmiHeader.biCompression = compression;
  }
  // BITMAPINFO declares a single colour, but GetDIBits writes the table of the depth asked for
  // right behind the header: 16 entries at 4 bits. The storage behind this pointer has to be the
  // larger struct.
  BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(&value); }
  // Under BI_BITFIELDS three DWORD masks, red, green and blue, stand where the colour table would
  // begin.
  const DWORD* Masks() const { return reinterpret_cast<const DWORD*>(value.bmiColors); }
  BITMAPINFO256 value;
};

// The 32-bit rows, top row first, of a 3 x 2 bitmap.
Bytes Pixels(HDC dc, HBITMAP bitmap) {
  // The negative height makes the rows come out top first, so the result compares directly with
  // kPicture.
  Info info(32, -2);
  // Two rows of 3 pixels of 4 bytes. The 0xEE fill shows up in the caller's comparison if a byte,
  // the fourth of a pixel included, is left unwritten.
  Bytes out(24, 0xEE);
  EXPECT_EQ(GetDIBits(dc, bitmap, 0, 2, out.data(), info.get(), DIB_RGB_COLORS), 2);
  return out;
}

// A memory DC and a fresh picture for each test. The picture is not selected into the DC here,
// because GetDIBits and SetDIBits refuse a selected bitmap.
class DibBitsTest : public ::testing::Test {
 protected:
  ~DibBitsTest() override { DeleteDC(dc); }
  HDC dc = CreateCompatibleDC(nullptr);
  ScopedGdiObject<HBITMAP> picture{MakePicture()};
};

// One DIB format and both directions of the trip: GetDIBits of the picture must give `rows`, and
// SetDIBits of those rows must give `back`. `back` differs from kPicture where the depth loses
// colour.
struct DepthCase {
  const char* name;
  int bitCount;
  DWORD compression;
  DWORD masks[3];  // asked for with BI_BITFIELDS
  Bytes rows;      // bottom row first
  Bytes back;      // the 32-bit picture after SetDIBits of `rows`, top row first
};

const std::vector<DepthCase>& DepthCases() {
  // Rows pad to 4 bytes: 3 pixels take 9 bytes at 24 bits and become 12, 6 become 8 at 16 bits, 2
  // become 4 at 4 bits, and 1 becomes 4 at 1 bit. Grey in 5-6-5 is 10000 100000 10000, or 0x8410,
  // stored as 10 84. Reading back repeats the top bits below: green 100000 gives 10000010, 0x82,
  // while red and blue give 0x84.
  static const std::vector<DepthCase> cases = {
      {"32 bits",
       32,
       BI_RGB,
       {},
       {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0x80, 0x80, 0x80, 0, 0x00, 0x00, 0xFF, 0, 0x00, 0xFF, 0x00, 0, 0xFF, 0, 0, 0},
       kPicture},
      {"32 bits, 8-8-8 masks",
       32,
       BI_BITFIELDS,
       {0x00FF0000, 0x0000FF00, 0x000000FF},
       {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0x80, 0x80, 0x80, 0, 0x00, 0x00, 0xFF, 0, 0x00, 0xFF, 0x00, 0, 0xFF, 0, 0, 0},
       kPicture},
      {"24 bits",
       24,
       BI_RGB,
       {},
       {0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0x80, 0x80, 0, 0, 0, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0, 0, 0, 0, 0},
       kPicture},
      // Grey 0x80 keeps 5 bits 10000, read back as 10000100.
      {"16 bits, 5-5-5",
       16,
       BI_RGB,
       {},
       {0xFF, 0x7F, 0x00, 0x00, 0x10, 0x42, 0, 0, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0},
       {0x00, 0x00, 0xFF, 0, 0x00, 0xFF, 0x00, 0, 0xFF, 0x00, 0x00, 0,
        0xFF, 0xFF, 0xFF, 0, 0,    0,    0,    0, 0x84, 0x84, 0x84, 0}},
      {"16 bits, 5-6-5",
       16,
       BI_BITFIELDS,
       {0xF800, 0x07E0, 0x001F},
       {0xFF, 0xFF, 0x00, 0x00, 0x10, 0x84, 0, 0, 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0},
       {0x00, 0x00, 0xFF, 0, 0x00, 0xFF, 0x00, 0, 0xFF, 0x00, 0x00, 0,
        0xFF, 0xFF, 0xFF, 0, 0,    0,    0,    0, 0x84, 0x82, 0x84, 0}},
      // White 15, black 0, grey 8; red 9, green 10, blue 12.
      {"4 bits", 4, BI_RGB, {}, {0xF0, 0x80, 0, 0, 0x9A, 0xC0, 0, 0}, kPicture},
      // The nearer of black and white: grey is nearer white, the primaries black.
      {"1 bit", 1, BI_RGB, {}, {0xA0, 0, 0, 0, 0x00, 0, 0, 0}, {0,    0,    0,    0, 0, 0, 0, 0, 0,    0,    0,    0,
                                                                0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}},
  };
  return cases;
}

TEST_F(DibBitsTest, EachDepthWritesTheRowsAndReadsBackWhatItKeeps) {
  for (const DepthCase& c : DepthCases()) {
    SCOPED_TRACE(c.name);
    Info info(c.bitCount, 2, c.compression);
    // The masks go where the colour table starts. For the BI_RGB cases they are zeros, and at 4
    // and 1 bits GetDIBits then fills the table in.
    memcpy(info.value.bmiColors, c.masks, sizeof c.masks);
    // Four spare bytes behind the rows catch a write that runs past the last one.
    Bytes rows(c.rows.size() + 4, 0xEE);
    ASSERT_EQ(GetDIBits(dc, picture, 0, 2, rows.data(), info.get(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(Bytes(rows.begin(), rows.end() - 4), c.rows);
    EXPECT_EQ(Bytes(rows.end() - 4, rows.end()), Bytes(4, 0xEE)) << "written past the rows";
    // The size covers the padded rows without the spare bytes: 16 at 16 bits, 8 at 4 bits and at 1
    // bit.
    EXPECT_EQ(info.value.bmiHeader.biSizeImage, c.rows.size());

    // Made without bits, so the colours checked below have to come from SetDIBits.
    ScopedGdiObject<HBITMAP> copy{CreateBitmap(3, 2, 1, 32, nullptr)};
    // This reuses the info that GetDIBits filled in. At 4 and 1 bits the indexes are decoded
    // through the table written there, so the two calls must stay in this order and share one
    // info.
    ASSERT_EQ(SetDIBits(dc, copy, 0, 2, rows.data(), info.get(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(Pixels(dc, copy), c.back);
  }
}

TEST_F(DibBitsTest, ColourTablesAreTheDocumentedOnes) {
  Info four(4);
  // With null bits the call copies no pixels but still fills in the header and the colour table,
  // as the depth is given.
  ASSERT_NE(GetDIBits(dc, picture, 0, 2, nullptr, four.get(), DIB_RGB_COLORS), 0);
  // The VGA colours as 0x00RRGGBB.
  const uint32_t vga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) {
    const RGBQUAD q = four.value.bmiColors[i];
    // The fields are put together by name because an RGBQUAD is stored blue first. Entry 7 gives
    // 0xC0 << 16 | 0xC0 << 8 | 0xC0, which is 0xC0C0C0.
    EXPECT_EQ(uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue, vga[i]) << "entry " << i;
  }
  // Three 4-bit pixels are 12 bits, padded to 4 bytes, times two rows.
  EXPECT_EQ(four.value.bmiHeader.biSizeImage, 8u);

  Info one(1);
  ASSERT_NE(GetDIBits(dc, picture, 0, 2, nullptr, one.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(one.value.bmiColors[0].rgbRed, 0);
  EXPECT_EQ(one.value.bmiColors[1].rgbRed, 0xFF);
  EXPECT_EQ(one.value.bmiColors[1].rgbBlue, 0xFF);

  // Zero masks ask for 5-6-5 at 16 bits and 8-8-8 at 32.
  Info sixteen(16, 2, BI_BITFIELDS);
  // The constructor left the masks zero, so the values checked next were written by this call.
  ASSERT_NE(GetDIBits(dc, picture, 0, 2, nullptr, sixteen.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(sixteen.Masks()[0], 0xF800u);
  EXPECT_EQ(sixteen.Masks()[1], 0x07E0u);
  EXPECT_EQ(sixteen.Masks()[2], 0x001Fu);
  Info thirtyTwo(32, 2, BI_BITFIELDS);
  ASSERT_NE(GetDIBits(dc, picture, 0, 2, nullptr, thirtyTwo.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(thirtyTwo.Masks()[0], 0x00FF0000u);
  EXPECT_EQ(thirtyTwo.Masks()[2], 0x000000FFu);
}

// The section's table is red and blue, not the black and white a plain bitmap gets at 1 bit.
// Indexes and table must both come back unchanged, since matching the colours to another table
// would alter them.
TEST_F(DibBitsTest, A1BitDibSectionKeepsItsOwnTableAndIndexes) {
  // Laid out as a BITMAPINFO with two colours, the number a 1-bit DIB takes when biClrUsed is 0.
  // Each RGBQUAD lists blue, green, red, so {0, 0, 0xFF, 0} is red.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } info = {{sizeof(BITMAPINFOHEADER), 3, 2, 1, 1, BI_RGB, 0, 0, 0, 0, 0}, {{0, 0, 0xFF, 0}, {0xFF, 0, 0, 0}}};
  void* bits = nullptr;
  ScopedGdiObject<HBITMAP> section{
      CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0)};
  // Stops here on failure, because the next step writes through `bits`.
  ASSERT_NE(section.get(), nullptr);
  const uint8_t rows[8] = {0x60, 0, 0, 0, 0x80, 0, 0, 0};  // bottom row .11, top row 1..
  // Writes straight into the section's memory, two rows of 4 bytes with the bottom row first
  // because the height is positive.
  memcpy(bits, rows, sizeof rows);
  Info out(1);
  uint8_t got[8];
  ASSERT_EQ(GetDIBits(dc, section, 0, 2, got, out.get(), DIB_RGB_COLORS), 2);
  EXPECT_EQ(Bytes(got, got + 8), Bytes(rows, rows + 8));
  EXPECT_EQ(out.value.bmiColors[0].rgbRed, 0xFF);  // red, then blue
  EXPECT_EQ(out.value.bmiColors[1].rgbBlue, 0xFF);
  EXPECT_EQ(out.value.bmiColors[1].rgbRed, 0);
}

// A bit count of 0 with null bits asks for the bitmap's own format instead of a conversion.
TEST_F(DibBitsTest, HeaderQueriesGiveTheBitmapsOwnFormat) {
  ScopedGdiObject<HBITMAP> mono{CreateBitmap(10, 3, 1, 1, nullptr)};
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } dib = {{sizeof(BITMAPINFOHEADER), 5, -4, 1, 1, BI_RGB, 0, 0, 0, 0, 0}, {{0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0}}};
  void* bits = nullptr;
  ScopedGdiObject<HBITMAP> section{
      CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&dib), DIB_RGB_COLORS, &bits, nullptr, 0)};
  // The image sizes follow from rows padded to 4 bytes: 3 pixels at 32 bits are 12 x 2 = 24, 10
  // pixels at 1 bit are 4 x 3 = 12, and 5 pixels at 1 bit are 4 x 4 = 16. The top-down section
  // keeps its negative height.
  struct Row {
    HBITMAP bitmap;
    LONG width, height;
    WORD bitCount;
    DWORD sizeImage;
  } rows[] = {{picture, 3, 2, 32, 24}, {mono, 10, 3, 1, 12}, {section, 5, -4, 1, 16}};
  for (const Row& r : rows) {
    Info info(0);
    // Cleared so that the width and height checked below can't be the constructor's.
    info.value.bmiHeader.biWidth = info.value.bmiHeader.biHeight = 0;
    // A marker in the first entry, which a written colour table would replace.
    info.value.bmiColors[0] = {1, 2, 3, 4};
    ASSERT_NE(GetDIBits(dc, r.bitmap, 0, 0, nullptr, info.get(), DIB_RGB_COLORS), 0);
    const BITMAPINFOHEADER& h = info.value.bmiHeader;
    EXPECT_EQ(h.biSize, sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(h.biWidth, r.width);
    EXPECT_EQ(h.biHeight, r.height);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, r.bitCount);
    EXPECT_EQ(h.biCompression, DWORD(BI_RGB));
    EXPECT_EQ(h.biSizeImage, r.sizeImage);
    EXPECT_EQ(info.value.bmiColors[0].rgbBlue, 1) << "no colour table is written";
  }
}

TEST_F(DibBitsTest, ScanRangesCountFromTheBottomOfABottomUpDib) {
  // `start` counts scan lines in the order the DIB stores them: from the bottom for a positive
  // height, from the top for a negative one. Lines beyond the end are dropped, so 9 lines from
  // scan 1 of 2 copy one.
  struct Range {
    int height;
    UINT start, lines;
    int copied;
    Bytes rows;
  } ranges[] = {
      {2, 1, 1, 1, {0x00, 0x00, 0xFF, 0, 0x00, 0xFF, 0x00, 0, 0xFF, 0, 0, 0}},  // scan 1: the top row
      {2, 1, 9, 1, {0x00, 0x00, 0xFF, 0, 0x00, 0xFF, 0x00, 0, 0xFF, 0, 0, 0}},  // cut to the height
      {-2, 1, 1, 1, {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0x80, 0x80, 0x80, 0}},    // top-down: the bottom row
      {2, 0, 1, 1, {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0x80, 0x80, 0x80, 0}},     // scan 0: the bottom row
  };
  for (const Range& r : ranges) {
    SCOPED_TRACE(testing::Message() << "height " << r.height << " start " << r.start << " lines " << r.lines);
    Info info(32, r.height);
    // Room for one 12-byte row and 4 guard bytes. The row lands at the start of the buffer
    // whatever `start` is.
    Bytes out(16, 0xEE);
    ASSERT_EQ(GetDIBits(dc, picture, r.start, r.lines, out.data(), info.get(), DIB_RGB_COLORS), r.copied);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 12), r.rows);
    EXPECT_EQ(Bytes(out.begin() + 12, out.end()), Bytes(4, 0xEE));
  }
  // SetDIBits of scan line 1 of a bottom-up DIB changes the top row only.
  ScopedGdiObject<HBITMAP> copy{MakePicture()};
  Info info(32, 2);
  const Bytes grey(12, 0x80);
  ASSERT_EQ(SetDIBits(dc, copy, 1, 1, grey.data(), info.get(), DIB_RGB_COLORS), 1);
  Bytes expected = kPicture;
  // The source has 0x80 in the fourth byte of each pixel too, yet that byte reads back as 0.
  for (int i = 0; i < 12; ++i) expected[i] = (i % 4 == 3) ? 0 : 0x80;
  EXPECT_EQ(Pixels(dc, copy), expected);
}

TEST_F(DibBitsTest, BadArgumentsAreRefusedAndWriteNothing) {
  // Each case spoils one argument of an otherwise valid call, so a refusal points at that
  // argument.
  struct Bad {
    const char* name;
    int bitCount;
    DWORD biSize;
    LONG width;
    UINT start, lines;
    UINT usage;
    bool nullInfo;
    bool setDibitsReadsIt = false;  // SetDIBits reads 8-bit DIBs with their own table
  } bads[] = {
      {"null info", 32, 40, 3, 0, 2, DIB_RGB_COLORS, true},
      {"biSize 0", 32, 0, 3, 0, 2, DIB_RGB_COLORS, false},
      {"core header", 32, 12, 3, 0, 2, DIB_RGB_COLORS, false},
      {"start beyond the height", 32, 40, 3, 2, 1, DIB_RGB_COLORS, false},
      {"lines 0", 32, 40, 3, 0, 0, DIB_RGB_COLORS, false},
      {"negative width", 32, 40, -3, 0, 2, DIB_RGB_COLORS, false},
      {"width not the bitmap's", 32, 40, 4, 0, 2, DIB_RGB_COLORS, false},
      {"depth 0 with bits", 0, 40, 3, 0, 2, DIB_RGB_COLORS, false},
      {"depth 3", 3, 40, 3, 0, 2, DIB_RGB_COLORS, false},
      {"depth 64", 64, 40, 3, 0, 2, DIB_RGB_COLORS, false},
      {"depth 8: the halftone table is not published", 8, 40, 3, 0, 2, DIB_RGB_COLORS, false, true},
      {"palette colours", 32, 40, 3, 0, 2, DIB_PAL_COLORS, false},
  };
  for (const Bad& b : bads) {
    SCOPED_TRACE(b.name);
    Info info(b.bitCount);
    info.value.bmiHeader.biSize = b.biSize;
    info.value.bmiHeader.biWidth = b.width;
    // Longer than the rows of any case here, the largest being 3 pixels at 64 bits in two rows, 48
    // bytes. A wrongly accepted call would show as changed bytes rather than an overrun.
    Bytes out(64, 0xEE);
    // Reset for each case, or the error code left by the previous one would satisfy the check.
    SetLastError(0);
    EXPECT_EQ(GetDIBits(dc, picture, b.start, b.lines, out.data(), b.nullInfo ? nullptr : info.get(), b.usage), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(out, Bytes(64, 0xEE));
    if (b.setDibitsReadsIt) continue;
    // A new copy each time, so a change made in one case can't hide or cause a failure in the
    // next.
    ScopedGdiObject<HBITMAP> copy{MakePicture()};
    EXPECT_EQ(SetDIBits(dc, copy, b.start, b.lines, out.data(), b.nullInfo ? nullptr : info.get(), b.usage), 0);
    EXPECT_EQ(Pixels(dc, copy), kPicture) << "SetDIBits changed the bitmap";
  }
  Info info(32);
  EXPECT_EQ(SetDIBits(dc, picture, 0, 2, nullptr, info.get(), DIB_RGB_COLORS), 0) << "null bits";
  // The 1x1 bitmap a zero-sized CreateBitmap gives is every memory DC's first.
  const HBITMAP stock = CreateBitmap(0, 0, 1, 1, nullptr);
  Info one(32, 1);
  // The 1 x 1 header fits the stock bitmap, so the refusal can't come from a size mismatch.
  one.value.bmiHeader.biWidth = 1;
  const uint8_t white[4] = {0xFF, 0xFF, 0xFF, 0};
  EXPECT_EQ(SetDIBits(dc, stock, 0, 1, white, one.get(), DIB_RGB_COLORS), 0) << "the stock bitmap";
}

TEST_F(DibBitsTest, ABitmapSelectedIntoADcIsRefused) {
  ScopedGdiObject<HBITMAP> selected{MakePicture()};
  HGDIOBJ old = SelectObject(dc, selected);
  Info info(32);
  Bytes out(24);
  EXPECT_EQ(GetDIBits(dc, selected, 0, 2, out.data(), info.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(SetDIBits(dc, selected, 0, 2, out.data(), info.get(), DIB_RGB_COLORS), 0);
  // Taken out of the DC first, since Pixels calls GetDIBits, which would refuse it while selected.
  // The comparison then shows that the refused SetDIBits changed nothing.
  SelectObject(dc, old);
  EXPECT_EQ(Pixels(dc, selected), kPicture);
}

TEST_F(DibBitsTest, CreateBitmapIndirectReadsWordAlignedRowsWhateverTheRowLengthSays) {
  // A 10-pixel monochrome row is 2 bytes WORD aligned and 4 DWORD aligned.
  // With bmWidthBytes 4 the bits are still read as 2-byte rows: the second
  // row is bytes 2 and 3. The bits past the tenth pixel read as 0.
  const uint8_t rows[8] = {0xF0, 0x0F, 0xAA, 0x55, 0x11, 0x22, 0x33, 0x44};
  // The same bytes under both row lengths must give the same picture. Reading 4-byte rows would
  // take the second row from 0x11 0x22 instead of 0xAA 0x55.
  for (LONG widthBytes : {2, 4}) {
    BITMAP bm = {0, 10, 2, widthBytes, 1, 1, const_cast<uint8_t*>(rows)};
    ScopedGdiObject<HBITMAP> bitmap{CreateBitmapIndirect(&bm)};
    ASSERT_NE(bitmap.get(), nullptr) << widthBytes;
    Info info(1, -2);
    info.value.bmiHeader.biWidth = 10;
    uint8_t got[8] = {};
    ASSERT_EQ(GetDIBits(dc, bitmap, 0, 2, got, info.get(), DIB_RGB_COLORS), 2);
    // Ten pixels keep the first byte and the top two bits of the second: 0x0F becomes 0x00, and
    // 0x55, 01010101, becomes 0x40. Each row is then padded to 4 bytes.
    EXPECT_EQ(Bytes(got, got + 8), Bytes({0xF0, 0x00, 0, 0, 0xAA, 0x40, 0, 0})) << widthBytes;
  }
  // A 32-bit row is the same length either way.
  BITMAP bm = {0, 3, 2, 12, 1, 32, const_cast<uint8_t*>(kPicture.data())};
  ScopedGdiObject<HBITMAP> bitmap{CreateBitmapIndirect(&bm)};
  ASSERT_NE(bitmap.get(), nullptr);
  EXPECT_EQ(Pixels(dc, bitmap), kPicture);

  Bytes wide(64, 0);
  // Three 32-bit pixels need 12 bytes, so 10 is too short. The 13 below is long enough but odd,
  // and 16 is even and long enough for 33 bits a pixel, which leaves the depth as the reason.
  BITMAP shortRows = {0, 3, 2, 10, 1, 32, wide.data()};
  BITMAP oddRows = {0, 3, 2, 13, 1, 32, wide.data()};
  BITMAP badDepth = {0, 3, 2, 16, 1, 33, wide.data()};
  for (const BITMAP* bad : std::vector<const BITMAP*>{nullptr, &shortRows, &oddRows, &badDepth}) {
    SetLastError(0);
    EXPECT_EQ(CreateBitmapIndirect(bad), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  }
}

TEST_F(DibBitsTest, GetObjectOfBitmapsBySize) {
  BITMAP bm;
  // A null buffer asks for the size needed.
  EXPECT_EQ(GetObjectW(picture, 0, nullptr), int(sizeof(BITMAP)));
  EXPECT_EQ(GetObjectW(picture, 10, &bm), 0) << "too small for a BITMAP";
  ASSERT_EQ(GetObjectW(picture, sizeof bm, &bm), int(sizeof(BITMAP)));
  EXPECT_EQ(bm.bmWidth, 3);
  EXPECT_EQ(bm.bmHeight, 2);
  EXPECT_EQ(bm.bmWidthBytes, 12);
  EXPECT_EQ(bm.bmPlanes, 1);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  // A bitmap from CreateBitmap has no bits the caller can address, unlike the section below.
  EXPECT_EQ(bm.bmBits, nullptr);

  BITMAPINFO info = {{sizeof(BITMAPINFOHEADER), 5, 4, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {{0, 0, 0, 0}}};
  void* bits = nullptr;
  ScopedGdiObject<HBITMAP> section{CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0)};
  DIBSECTION ds;
  // Filled with 0xEE so that the null section handle and zero offset checked below must have been
  // written by the call.
  memset(&ds, 0xEE, sizeof ds);
  ASSERT_EQ(GetObjectW(section, sizeof ds, &ds), int(sizeof(DIBSECTION)));
  EXPECT_EQ(ds.dsBm.bmWidth, 5);
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 20);
  EXPECT_EQ(ds.dsBm.bmBits, bits);
  EXPECT_EQ(ds.dsBmih.biSize, sizeof(BITMAPINFOHEADER));
  EXPECT_EQ(ds.dsBmih.biHeight, 4);
  // The header passed in had 0 here; the answer is worked out as 20 bytes x 4 rows.
  EXPECT_EQ(ds.dsBmih.biSizeImage, 80u);
  EXPECT_EQ(ds.dshSection, nullptr);
  EXPECT_EQ(ds.dsOffset, 0u);
  // With room for just a BITMAP, a section gives its first part, and the bits pointer is still
  // there.
  ASSERT_EQ(GetObjectW(section, sizeof(BITMAP), &bm), int(sizeof(BITMAP)));
  EXPECT_EQ(bm.bmBits, bits);
}

}  // namespace
