// DIB sections and bitmaps of every depth as drawing surfaces: their
// layout in memory (rows padded to 4 bytes, bottom-up for a positive
// height, 16-bit words and 24-bit pixels little-endian), how colours map to
// stored values and back, ROP2 codes acting on stored values, drawing,
// transfers between depths, colour tables, and refused formats. Expected
// values are worked out by hand from the DIB layout and from what the
// reference GDI stores and reads back: the nearest table entry by squared
// RGB distance with the first of equal ones, 16-bit channels cut to their
// top bits and widened by repeating them.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "support/scoped_gdi_object.h"
#include "windows.h"

namespace {

struct SectionInfo {
  BITMAPINFOHEADER header;
  union {
    RGBQUAD colors[256];
    DWORD masks[3];
  };
};

// A DIB section of `bitCount` bits, `width` x `height` (negative: top-down)
// selected into its own memory DC.
class Section {
 public:
  Section(int bitCount, int width, int height, DWORD compression = BI_RGB, std::vector<DWORD> masks = {},
          std::vector<RGBQUAD> table = {}) {
    memset(&m_info, 0, sizeof m_info);
    m_info.header = {
        sizeof(BITMAPINFOHEADER),         width, height, 1, static_cast<WORD>(bitCount), compression, 0, 0, 0,
        static_cast<DWORD>(table.size()), 0};
    for (size_t i = 0; i < masks.size(); ++i) m_info.masks[i] = masks[i];
    for (size_t i = 0; i < table.size(); ++i) m_info.colors[i] = table[i];
    m_bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&m_info), DIB_RGB_COLORS, &m_bits, nullptr, 0);
    m_old = SelectObject(m_dc, m_bitmap);
  }
  ~Section() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  Section(const Section&) = delete;
  Section& operator=(const Section&) = delete;

  HDC dc() const { return m_dc; }
  HBITMAP bitmap() const { return m_bitmap; }
  uint8_t* bits() const { return static_cast<uint8_t*>(m_bits); }
  int Stride() const { return ((m_info.header.biWidth * m_info.header.biBitCount + 31) / 32) * 4; }
  // The first byte of picture row y (0 at the top).
  uint8_t* Row(int y) const {
    const int height = m_info.header.biHeight;
    return bits() + static_cast<size_t>(height > 0 ? height - 1 - y : y) * Stride();
  }
  // The stored value of pixel (x, y), read from the bits by the DIB layout.
  uint32_t Value(int x, int y) const {
    const uint8_t* row = Row(y);
    switch (m_info.header.biBitCount) {
      case 1:
        return (row[x / 8] >> (7 - x % 8)) & 1;
      case 4:
        return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
      case 8:
        return row[x];
      case 16:
        return row[2 * x] | (row[2 * x + 1] << 8);
      case 24:
        return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
      default:
        return row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16) | (uint32_t{row[4 * x + 3]} << 24);
    }
  }
  // The picture as rows of `on` where the value is `value`, '.' elsewhere.
  std::vector<std::string> Rows(uint32_t value) const {
    std::vector<std::string> rows;
    const int height = m_info.header.biHeight < 0 ? -m_info.header.biHeight : m_info.header.biHeight;
    for (int y = 0; y < height; ++y) {
      std::string row;
      for (int x = 0; x < m_info.header.biWidth; ++x) row += Value(x, y) == value ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }

 private:
  SectionInfo m_info;
  HDC m_dc = CreateCompatibleDC(nullptr);
  HBITMAP m_bitmap = nullptr;
  void* m_bits = nullptr;
  HGDIOBJ m_old = nullptr;
};

RGBQUAD Entry(int r, int g, int b) { return RGBQUAD{BYTE(b), BYTE(g), BYTE(r), 0}; }

// Black, red 100, green 100, blue 100: colours half way between two are
// equally near both.
const std::vector<RGBQUAD> kFourColours = {Entry(0, 0, 0), Entry(100, 0, 0), Entry(0, 100, 0), Entry(0, 0, 100)};

struct LayoutCase {
  const char* name;
  int bitCount;
  DWORD compression;
  std::vector<DWORD> masks;
  int width;
  int stride;         // bytes per row, padded to 4
  DWORD fields[3];    // dsBitfields
  COLORREF color;     // painted with FillRect
  uint32_t value;     // the value stored for it
  COLORREF readBack;  // what GetPixel gives for it
};

TEST(SurfaceDepth, EveryDepthStoresColoursInItsOwnLayoutBothRowOrders) {
  const LayoutCase cases[] = {
      {"1 bit", 1, BI_RGB, {}, 9, 4, {0, 0, 0}, RGB(90, 10, 10), 1, RGB(100, 0, 0)},
      {"4 bits", 4, BI_RGB, {}, 9, 8, {0, 0, 0}, RGB(10, 10, 90), 3, RGB(0, 0, 100)},
      {"8 bits", 8, BI_RGB, {}, 5, 8, {0, 0, 0}, RGB(10, 60, 10), 2, RGB(0, 100, 0)},
      {"16 bits 5-5-5",
       16,
       BI_RGB,
       {},
       3,
       8,
       {0x7C00, 0x03E0, 0x001F},
       RGB(0x0F, 0x87, 0xF8),
       0x061F,
       RGB(0x08, 0x84, 0xFF)},
      {"16 bits 5-5-5 fields",
       16,
       BI_BITFIELDS,
       {0x7C00, 0x03E0, 0x001F},
       3,
       8,
       {0x7C00, 0x03E0, 0x001F},
       RGB(0x0F, 0x87, 0xF8),
       0x061F,
       RGB(0x08, 0x84, 0xFF)},
      {"16 bits 5-6-5 fields",
       16,
       BI_BITFIELDS,
       {0xF800, 0x07E0, 0x001F},
       3,
       8,
       {0xF800, 0x07E0, 0x001F},
       RGB(0x0F, 0x87, 0xF8),
       0x0C3F,
       RGB(0x08, 0x86, 0xFF)},
      {"24 bits", 24, BI_RGB, {}, 3, 12, {0xFF0000, 0xFF00, 0xFF}, RGB(1, 2, 3), 0x010203, RGB(1, 2, 3)},
      {"32 bits", 32, BI_RGB, {}, 3, 12, {0xFF0000, 0xFF00, 0xFF}, RGB(1, 2, 3), 0x010203, RGB(1, 2, 3)},
      {"32 bits fields",
       32,
       BI_BITFIELDS,
       {0xFF0000, 0xFF00, 0xFF},
       3,
       12,
       {0xFF0000, 0xFF00, 0xFF},
       RGB(1, 2, 3),
       0x010203,
       RGB(1, 2, 3)},
  };
  for (const LayoutCase& c : cases) {
    for (int height : {3, -3}) {
      SCOPED_TRACE(std::string(c.name) + (height > 0 ? " bottom-up" : " top-down"));
      const std::vector<RGBQUAD> table = c.bitCount <= 8 ? kFourColours : std::vector<RGBQUAD>{};
      Section s(c.bitCount, c.width, height, c.compression, c.masks, table);
      ASSERT_NE(s.bitmap(), nullptr);
      DIBSECTION ds = {};
      ASSERT_EQ(GetObjectW(s.bitmap(), sizeof ds, &ds), int(sizeof(DIBSECTION)));
      EXPECT_EQ(ds.dsBm.bmWidth, c.width);
      EXPECT_EQ(ds.dsBm.bmHeight, 3);
      EXPECT_EQ(ds.dsBm.bmWidthBytes, c.stride);
      EXPECT_EQ(ds.dsBm.bmBitsPixel, c.bitCount);
      EXPECT_EQ(ds.dsBm.bmBits, s.bits());
      EXPECT_EQ(ds.dsBmih.biHeight, height);
      EXPECT_EQ(ds.dsBmih.biCompression, c.compression);
      EXPECT_EQ(ds.dsBmih.biSizeImage, DWORD(c.stride * 3));
      for (int i = 0; i < 3; ++i) EXPECT_EQ(ds.dsBitfields[i], c.fields[i]) << i;
      BITMAP bm = {};
      ASSERT_EQ(GetObjectW(s.bitmap(), sizeof bm, &bm), int(sizeof(BITMAP)));
      EXPECT_EQ(bm.bmBits, s.bits());

      // The middle row painted: the top and bottom rows keep value 0. (A
      // black background makes a 1-bit brush paint the nearest entry too.)
      SetBkColor(s.dc(), RGB(0, 0, 0));
      ScopedGdiObject<HBRUSH> brush{CreateSolidBrush(c.color)};
      RECT middle = {0, 1, c.width, 2};
      FillRect(s.dc(), &middle, brush);
      for (int x = 0; x < c.width; ++x) {
        EXPECT_EQ(s.Value(x, 0), 0u) << x;
        EXPECT_EQ(s.Value(x, 1), c.value) << x;
        EXPECT_EQ(s.Value(x, 2), 0u) << x;
      }
      EXPECT_EQ(GetPixel(s.dc(), c.width - 1, 1), c.readBack);
      // A pixel written straight into the bits reads back through GDI.
      memset(s.Row(2), 0, static_cast<size_t>(c.stride));
      EXPECT_EQ(SetPixel(s.dc(), 0, 2, c.color), c.readBack);
      EXPECT_EQ(s.Value(0, 2), c.value);
    }
  }
}

TEST(SurfaceDepth, PaletteColoursMapToTheNearestEntryTheFirstOfEquallyNearOnes) {
  struct {
    COLORREF color;
    uint32_t index;
  } cases[] = {
      {RGB(50, 0, 0), 0},       // as near black as red: the first
      {RGB(51, 0, 0), 1},       // nearer red
      {RGB(50, 50, 0), 0},      // black, red and green equally near
      {RGB(60, 60, 0), 1},      // red and green equally near, black further
      {RGB(200, 200, 200), 1},  // red, green and blue equally near
      {RGB(0, 0, 100), 3},      // exact
  };
  for (int bitCount : {4, 8}) {
    Section s(bitCount, 2, 1, BI_RGB, {}, kFourColours);
    for (const auto& c : cases) {
      SetPixelV(s.dc(), 1, 0, c.color);
      EXPECT_EQ(s.Value(1, 0), c.index) << bitCount << " bits, colour " << std::hex << c.color;
    }
  }
  // Two entries: red and blue. Purple, black and white are equally near both.
  Section mono(1, 8, 1, BI_RGB, {}, {Entry(255, 0, 0), Entry(0, 0, 255)});
  const COLORREF colours[] = {RGB(0, 0, 255), RGB(128, 0, 128), RGB(0, 0, 0), RGB(255, 255, 255), RGB(10, 0, 200)};
  const uint32_t expected[] = {1, 0, 0, 0, 1};
  for (int i = 0; i < 5; ++i) {
    SetPixelV(mono.dc(), i, 0, colours[i]);
    EXPECT_EQ(mono.Value(i, 0), expected[i]) << i;
  }
}

TEST(SurfaceDepth, BrushesOnAOneBitSectionPaintColoursOffItsTableApartFromTheBackground) {
  // White (0) and red (1). A colour of the table paints its entry; the
  // background colour paints the entry nearest to it; any other colour the
  // other entry. SetPixel takes the nearest entry.
  struct {
    COLORREF color, background;
    uint32_t brush, pixel;
  } cases[] = {
      {RGB(0, 220, 240), RGB(255, 255, 255), 1, 0},
      {RGB(0, 220, 240), RGB(250, 200, 200), 1, 0},
      {RGB(0, 220, 240), RGB(0, 0, 0), 0, 0},
      {RGB(0, 0, 0), RGB(255, 255, 255), 1, 1},
      {RGB(0, 0, 0), RGB(0, 0, 0), 1, 1},
      {RGB(250, 200, 200), RGB(250, 200, 200), 0, 0},
      {RGB(250, 200, 200), RGB(255, 255, 255), 1, 0},
      {RGB(255, 255, 255), RGB(0, 0, 0), 0, 0},
      {RGB(200, 40, 40), RGB(200, 40, 40), 1, 1},
      {RGB(100, 100, 100), RGB(0, 0, 0), 0, 1},
  };
  Section s(1, 8, 1, BI_RGB, {}, {Entry(255, 255, 255), Entry(200, 40, 40)});
  for (const auto& c : cases) {
    SetBkColor(s.dc(), c.background);
    ScopedGdiObject<HBRUSH> brush{CreateSolidBrush(c.color)};
    RECT all = {0, 0, 8, 1};
    FillRect(s.dc(), &all, brush);
    EXPECT_EQ(s.Value(5, 0), c.brush) << std::hex << c.color << " on " << c.background;
    SetPixelV(s.dc(), 5, 0, c.color);
    EXPECT_EQ(s.Value(5, 0), c.pixel) << std::hex << c.color << " on " << c.background;
  }
}

TEST(SurfaceDepth, SixteenBitValuesWidenEachChannelByRepeatingItsTopBits) {
  struct {
    DWORD compression;
    std::vector<DWORD> masks;
    uint32_t value;
    COLORREF color;
  } cases[] = {
      {BI_RGB, {}, 0x7FFF, RGB(255, 255, 255)},
      {BI_RGB, {}, 0x4210, RGB(0x84, 0x84, 0x84)},
      {BI_RGB, {}, 0x8421, RGB(0x08, 0x08, 0x08)},  // the top bit is not a channel's
      {BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, 0x7FFF, RGB(0x7B, 0xFF, 0xFF)},
      {BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, 0x4210, RGB(0x42, 0x41, 0x84)},
      {BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, 0x8421, RGB(0x84, 0x86, 0x08)},
  };
  for (const auto& c : cases) {
    Section s(16, 1, 1, c.compression, c.masks);
    s.bits()[0] = static_cast<uint8_t>(c.value);
    s.bits()[1] = static_cast<uint8_t>(c.value >> 8);
    EXPECT_EQ(GetPixel(s.dc(), 0, 0), c.color) << std::hex << c.value;
  }
}

TEST(SurfaceDepth, Rop2CodesCombineStoredValues) {
  // 4 bits: a table of 16 greys; the pixel holds index 10 (1010), the pen
  // is entry 6 (0110).
  std::vector<RGBQUAD> greys;
  for (int i = 0; i < 16; ++i) greys.push_back(Entry(i * 17, i * 17, i * 17));
  struct {
    int rop2;
    uint32_t index;
  } cases[] = {{R2_XORPEN, 12}, {R2_NOT, 5}, {R2_MERGEPEN, 14}, {R2_MASKPEN, 2}, {R2_NOTCOPYPEN, 9}, {R2_WHITE, 15}};
  for (const auto& c : cases) {
    Section s(4, 4, 1, BI_RGB, {}, greys);
    memset(s.bits(), 0xAA, 2);
    ScopedGdiObject<HPEN> pen{CreatePen(PS_SOLID, 1, RGB(102, 102, 102))};
    ScopedSelection use(s.dc(), pen);
    SetROP2(s.dc(), c.rop2);
    MoveToEx(s.dc(), 0, 0, nullptr);
    LineTo(s.dc(), 3, 0);
    EXPECT_EQ(s.Rows(c.index), std::vector<std::string>{"###."}) << c.rop2;
  }
  // 16 bits: the pen's word 0x061F over 0x7FFF.
  Section s(16, 2, 1);
  memset(s.bits(), 0xFF, 4);
  s.bits()[1] = s.bits()[3] = 0x7F;
  ScopedGdiObject<HBRUSH> brush{CreateSolidBrush(RGB(0x0F, 0x87, 0xF8))};
  SetROP2(s.dc(), R2_XORPEN);
  ScopedSelection use(s.dc(), brush);
  ScopedSelection noPen(s.dc(), GetStockObject(NULL_PEN));
  Rectangle(s.dc(), 0, 0, 3, 2);
  EXPECT_EQ(s.Value(0, 0), 0x79E0u);
  EXPECT_EQ(s.Value(1, 0), 0x79E0u);
}

TEST(SurfaceDepth, LinesHatchesAndPatternsDrawOnPaletteSurfaces) {
  {
    Section s(8, 6, 5, BI_RGB, {}, kFourColours);  // bottom-up
    ScopedGdiObject<HPEN> pen{CreatePen(PS_SOLID, 1, RGB(0, 0, 100))};
    ScopedSelection use(s.dc(), pen);
    MoveToEx(s.dc(), 0, 0, nullptr);
    LineTo(s.dc(), 5, 5);
    MoveToEx(s.dc(), 5, 0, nullptr);
    LineTo(s.dc(), 5, 3);
    EXPECT_EQ(s.Rows(3), (std::vector<std::string>{"#....#", ".#...#", "..#..#", "...#..", "....#."}));
  }
  {
    // HS_CROSS: the line on row 3 and column 4 of each 8 x 8 cell, the
    // background in opaque mode.
    Section s(4, 9, -5, BI_RGB, {}, kFourColours);
    ScopedGdiObject<HBRUSH> hatch{CreateHatchBrush(HS_CROSS, RGB(100, 0, 0))};
    SetBkColor(s.dc(), RGB(0, 100, 0));
    RECT all = {0, 0, 9, 5};
    FillRect(s.dc(), &all, hatch);
    EXPECT_EQ(s.Rows(1), (std::vector<std::string>{"....#....", "....#....", "....#....", "#########", "....#...."}));
    EXPECT_EQ(s.Rows(2), (std::vector<std::string>{"####.####", "####.####", "####.####", ".........", "####.####"}));
  }
  {
    // A monochrome pattern brush paints 0 in the text colour, 1 in the
    // background colour, on a 16-bit surface.
    const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    ScopedGdiObject<HBITMAP> bits{CreateBitmap(8, 8, 1, 1, pattern)};
    ScopedGdiObject<HBRUSH> brush{CreatePatternBrush(bits)};
    Section s(16, 4, 2, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F});
    SetTextColor(s.dc(), RGB(255, 0, 0));
    SetBkColor(s.dc(), RGB(0, 0, 255));
    RECT all = {0, 0, 4, 2};
    FillRect(s.dc(), &all, brush);
    EXPECT_EQ(s.Rows(0xF800), (std::vector<std::string>{"#.#.", ".#.#"}));
    EXPECT_EQ(s.Rows(0x001F), (std::vector<std::string>{".#.#", "#.#."}));
  }
}

TEST(SurfaceDepth, TransfersConvertBetweenDepthsThroughColours) {
  Section palette(8, 4, 1, BI_RGB, {}, kFourColours);
  palette.bits()[0] = 0, palette.bits()[1] = 1, palette.bits()[2] = 2, palette.bits()[3] = 3;
  // 8 bits to 32: each index's colour.
  Section deep(32, 4, 1);
  ASSERT_TRUE(BitBlt(deep.dc(), 0, 0, 4, 1, palette.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(deep.Value(0, 0), 0x000000u);
  EXPECT_EQ(deep.Value(1, 0), 0x640000u);
  EXPECT_EQ(deep.Value(2, 0), 0x006400u);
  EXPECT_EQ(deep.Value(3, 0), 0x000064u);
  // 32 bits to 24 exactly and to 16 by the top bits.
  Section mid(24, 4, -1), low(16, 4, 1);
  ASSERT_TRUE(BitBlt(mid.dc(), 0, 0, 4, 1, deep.dc(), 0, 0, SRCCOPY));
  ASSERT_TRUE(BitBlt(low.dc(), 0, 0, 4, 1, deep.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(mid.Value(1, 0), 0x640000u);
  EXPECT_EQ(low.Value(1, 0), uint32_t{100 >> 3} << 10);
  EXPECT_EQ(low.Value(3, 0), uint32_t{100 >> 3});
  // 16 bits to a 4-bit surface of another table: the nearest entry of the
  // widened colour (0x63 = 01100 widened is 0x63: nearest 100).
  Section four(4, 4, 1, BI_RGB, {}, {Entry(0, 0, 0), Entry(0, 0, 100), Entry(0, 100, 0), Entry(100, 0, 0)});
  ASSERT_TRUE(BitBlt(four.dc(), 0, 0, 4, 1, low.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(four.Rows(3), std::vector<std::string>{".#.."});
  EXPECT_EQ(four.Rows(1), std::vector<std::string>{"...#"});
  // Same table: the indexes move as they are, ROP3 on them.
  Section same(8, 4, -1, BI_RGB, {}, kFourColours);
  memset(same.bits(), 3, 4);
  ASSERT_TRUE(BitBlt(same.dc(), 0, 0, 4, 1, palette.dc(), 0, 0, SRCINVERT));
  EXPECT_EQ(same.Value(0, 0), 3u);
  EXPECT_EQ(same.Value(1, 0), 2u);
  EXPECT_EQ(same.Value(2, 0), 1u);
  EXPECT_EQ(same.Value(3, 0), 0u);
  // A monochrome bitmap to 8 bits: 0 in the text colour, 1 in the
  // background colour.
  const WORD bitsA0[1] = {0xA0};  // 1010
  ScopedGdiObject<HBITMAP> ddb{CreateBitmap(4, 1, 1, 1, bitsA0)};
  HDC monoDc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldMono = SelectObject(monoDc, ddb);
  SetTextColor(palette.dc(), RGB(0, 100, 0));
  SetBkColor(palette.dc(), RGB(0, 0, 100));
  ASSERT_TRUE(BitBlt(palette.dc(), 0, 0, 4, 1, monoDc, 0, 0, SRCCOPY));
  EXPECT_EQ(palette.Rows(3), std::vector<std::string>{"#.#."});
  EXPECT_EQ(palette.Rows(2), std::vector<std::string>{".#.#"});
  SelectObject(monoDc, oldMono);
  DeleteDC(monoDc);
  // A 1-bit DIB section paints in its own table's colours.
  Section mono(1, 4, 1, BI_RGB, {}, {Entry(100, 0, 0), Entry(0, 0, 100)});
  mono.bits()[0] = 0xA0;
  ASSERT_TRUE(BitBlt(palette.dc(), 0, 0, 4, 1, mono.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(palette.Rows(3), std::vector<std::string>{"#.#."});
  EXPECT_EQ(palette.Rows(1), std::vector<std::string>{".#.#"});
}

TEST(SurfaceDepth, ColourTablesReadAndChangeWithoutChangingValues) {
  Section s(4, 2, 1, BI_RGB, {}, kFourColours);
  RGBQUAD table[16] = {};
  EXPECT_EQ(GetDIBColorTable(s.dc(), 0, 16, table), 4u);  // biClrUsed entries
  EXPECT_EQ(table[3].rgbBlue, 100);
  EXPECT_EQ(GetDIBColorTable(s.dc(), 2, 16, table), 2u);
  EXPECT_EQ(table[0].rgbGreen, 100);
  EXPECT_EQ(GetDIBColorTable(s.dc(), 4, 1, table), 0u);
  EXPECT_EQ(GetDIBColorTable(s.dc(), 0, 1, nullptr), 0u);
  s.bits()[0] = 0x12;
  const RGBQUAD yellow = Entry(200, 200, 0);
  EXPECT_EQ(SetDIBColorTable(s.dc(), 1, 1, &yellow), 1u);
  EXPECT_EQ(s.Value(0, 0), 1u);
  EXPECT_EQ(GetPixel(s.dc(), 0, 0), RGB(200, 200, 0));
  EXPECT_EQ(GetPixel(s.dc(), 1, 0), RGB(0, 100, 0));
  // No palette section: nothing to read.
  Section deep(32, 1, 1);
  EXPECT_EQ(GetDIBColorTable(deep.dc(), 0, 1, table), 0u);
  EXPECT_EQ(SetDIBColorTable(deep.dc(), 0, 1, &yellow), 0u);
}

TEST(SurfaceDepth, GetDIBitsOfAPaletteSectionGivesItsOwnTableAndIndexes) {
  Section s(8, 3, 1, BI_RGB, {}, kFourColours);
  s.bits()[0] = 3, s.bits()[1] = 1, s.bits()[2] = 7;  // 7 lies past the table: black
  HBITMAP bitmap = s.bitmap();
  // GetDIBits wants the bitmap free: the section's DC takes another one.
  HDC other = CreateCompatibleDC(nullptr);
  HDC dc = s.dc();
  HBITMAP stock = CreateBitmap(1, 1, 1, 1, nullptr);
  HGDIOBJ held = SelectObject(dc, stock);
  ASSERT_EQ(held, bitmap);
  SectionInfo info = {};
  info.header = {sizeof(BITMAPINFOHEADER), 3, 1, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
  uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  ASSERT_EQ(GetDIBits(other, bitmap, 0, 1, out, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 1);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[1], 1);
  EXPECT_EQ(out[2], 7);
  EXPECT_EQ(info.colors[1].rgbRed, 100);
  EXPECT_EQ(info.colors[200].rgbRed, 0);
  info.header.biBitCount = 32;
  uint32_t colours[3] = {};
  ASSERT_EQ(GetDIBits(other, bitmap, 0, 1, colours, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 1);
  EXPECT_EQ(colours[0], 0x000064u);
  EXPECT_EQ(colours[1], 0x640000u);
  EXPECT_EQ(colours[2], 0u);
  SelectObject(dc, held);
  DeleteObject(stock);
  DeleteDC(other);
}

TEST(SurfaceDepth, DeviceDependentBitmapsRoundTheirDepthAndKeepWordAlignedRows) {
  struct {
    UINT asked;
    WORD stored;
    LONG widthBytes;  // 5 pixels, rows WORD aligned
  } cases[] = {{1, 1, 2},    {2, 4, 4},    {4, 4, 4},    {5, 8, 6},   {8, 8, 6},
               {15, 16, 10}, {16, 16, 10}, {24, 24, 16}, {32, 32, 20}};
  HDC dc = CreateCompatibleDC(nullptr);
  for (const auto& c : cases) {
    ScopedGdiObject<HBITMAP> bitmap{CreateBitmap(5, 3, 1, c.asked, nullptr)};
    ASSERT_NE(bitmap.get(), nullptr) << c.asked;
    BITMAP bm = {};
    ASSERT_EQ(GetObjectW(bitmap, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmBitsPixel, c.stored) << c.asked;
    EXPECT_EQ(bm.bmWidthBytes, c.widthBytes) << c.asked;
    EXPECT_EQ(bm.bmBits, nullptr);
    // Only monochrome bitmaps and those of the device's 32 bits select.
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(old != nullptr, c.stored == 1 || c.stored == 32) << c.asked;
    if (old) SelectObject(dc, old);
  }
  // A 24-bit bitmap keeps the colours SetDIBits gives it.
  ScopedGdiObject<HBITMAP> bitmap{CreateBitmap(2, 1, 1, 24, nullptr)};
  SectionInfo info = {};
  info.header = {sizeof(BITMAPINFOHEADER), 2, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const uint32_t in[2] = {0x123456, 0xABCDEF};
  ASSERT_EQ(SetDIBits(dc, bitmap, 0, 1, in, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 1);
  uint32_t out[2] = {};
  ASSERT_EQ(GetDIBits(dc, bitmap, 0, 1, out, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 1);
  EXPECT_EQ(out[0], 0x123456u);
  EXPECT_EQ(out[1], 0xABCDEFu);
  DeleteDC(dc);
}

TEST(SurfaceDepth, CreateDIBSectionRefusesFormatsAndSizesItCannotHold) {
  struct {
    const char* name;
    LONG width, height;
    WORD bitCount;
    DWORD compression;
    std::vector<DWORD> masks;
    DWORD error;
  } cases[] = {
      {"0 bits", 4, 4, 0, BI_RGB, {}, ERROR_INVALID_PARAMETER},
      {"3 bits", 4, 4, 3, BI_RGB, {}, ERROR_INVALID_PARAMETER},
      {"64 bits", 4, 4, 64, BI_RGB, {}, ERROR_INVALID_PARAMETER},
      {"24-bit fields", 4, 4, 24, BI_BITFIELDS, {0xFF0000, 0xFF00, 0xFF}, ERROR_INVALID_PARAMETER},
      {"8-bit fields", 4, 4, 8, BI_BITFIELDS, {0xE0, 0x1C, 0x3}, ERROR_INVALID_PARAMETER},
      {"4-4-4 masks", 4, 4, 16, BI_BITFIELDS, {0xF00, 0xF0, 0xF}, ERROR_INVALID_PARAMETER},
      {"RLE", 4, 4, 8, BI_RLE8, {}, ERROR_INVALID_PARAMETER},
      {"zero width", 0, 4, 8, BI_RGB, {}, ERROR_INVALID_PARAMETER},
      {"negative width", -4, 4, 8, BI_RGB, {}, ERROR_INVALID_PARAMETER},
      {"zero height", 4, 0, 8, BI_RGB, {}, ERROR_INVALID_PARAMETER},
      {"most negative height", 4, LONG(0x80000000), 8, BI_RGB, {}, ERROR_INVALID_PARAMETER},
      {"row past 31 bits", 0x7FFFFFFF, 1, 8, BI_RGB, {}, ERROR_NOT_ENOUGH_MEMORY},
      {"tall past the largest surface", 1, -0x7FFFFFFF, 8, BI_RGB, {}, ERROR_NOT_ENOUGH_MEMORY},
      {"6.4 GB", 40000, 40000, 32, BI_RGB, {}, ERROR_NOT_ENOUGH_MEMORY},
  };
  for (const auto& c : cases) {
    SectionInfo info = {};
    info.header = {sizeof(BITMAPINFOHEADER), c.width, c.height, 1, c.bitCount, c.compression, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < c.masks.size(); ++i) info.masks[i] = c.masks[i];
    void* bits = reinterpret_cast<void*>(1);
    SetLastError(0);
    EXPECT_EQ(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0),
              nullptr)
        << c.name;
    EXPECT_EQ(bits, nullptr) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  // biClrUsed past the depth's table: the full table, as for 0.
  SectionInfo info = {};
  info.header = {sizeof(BITMAPINFOHEADER), 4, 4, 1, 4, BI_RGB, 0, 0, 0, 17, 0};
  ScopedGdiObject<HBITMAP> section{
      CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, nullptr, nullptr, 0)};
  ASSERT_NE(section.get(), nullptr);
  DIBSECTION ds = {};
  ASSERT_EQ(GetObjectW(section, sizeof ds, &ds), int(sizeof ds));
  EXPECT_EQ(ds.dsBmih.biClrUsed, 16u);
}

}  // namespace

namespace {

// A 32-bit DIB of one pixel, 0x00RRGGBB.
struct OnePixelDib {
  explicit OnePixelDib(uint32_t rgb) : pixel(rgb) {
    memset(&info, 0, sizeof info);
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  }
  BITMAPINFO info;
  uint32_t pixel;
};

TEST(SurfaceDepth, EveryTransferCallDrawsOnSurfacesOfOtherDepths) {
  // Each call paints pixels 0 and 1 of row 0 in blue 100; an 8-bit surface
  // stores its table's index 3, a 5-6-5 one the word 100 >> 3 = 0x000C.
  const COLORREF blue = RGB(0, 0, 100);
  using Call = bool (*)(HDC to, HDC source);
  struct {
    const char* name;
    Call call;
  } calls[] = {
      {"StretchDIBits",
       [](HDC to, HDC) {
         OnePixelDib dib(0x000064);
         return StretchDIBits(to, 0, 0, 2, 1, 0, 0, 1, 1, &dib.pixel, &dib.info, DIB_RGB_COLORS, SRCCOPY) == 1;
       }},
      {"SetDIBitsToDevice",
       [](HDC to, HDC) {
         OnePixelDib dib(0x000064);
         return SetDIBitsToDevice(to, 0, 0, 1, 1, 0, 0, 0, 1, &dib.pixel, &dib.info, DIB_RGB_COLORS) == 1 &&
                SetDIBitsToDevice(to, 1, 0, 1, 1, 0, 0, 0, 1, &dib.pixel, &dib.info, DIB_RGB_COLORS) == 1;
       }},
      {"PatBlt",
       [](HDC to, HDC) {
         ScopedGdiObject<HBRUSH> brush{CreateSolidBrush(RGB(0, 0, 100))};
         ScopedSelection use(to, brush);
         return PatBlt(to, 0, 0, 2, 1, PATCOPY) != FALSE;
       }},
      {"StretchBlt",
       [](HDC to, HDC source) { return StretchBlt(to, 0, 0, 2, 1, source, 0, 0, 1, 1, SRCCOPY) != FALSE; }},
      {"MaskBlt",
       [](HDC to, HDC source) {
         const WORD ones[1] = {0xFFFF};
         ScopedGdiObject<HBITMAP> mask{CreateBitmap(2, 1, 1, 1, ones)};
         // Where the mask is 1 the first ROP3 (SRCCOPY) applies.
         return MaskBlt(to, 0, 0, 2, 1, source, 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, BLACKNESS)) != FALSE;
       }},
      {"AlphaBlend",
       [](HDC to, HDC source) {
         const BLENDFUNCTION opaque = {AC_SRC_OVER, 0, 255, 0};
         return AlphaBlend(to, 0, 0, 2, 1, source, 0, 0, 2, 1, opaque) != FALSE;
       }},
  };
  for (const auto& c : calls) {
    Section source(32, 2, 1);
    SetPixelV(source.dc(), 0, 0, blue);
    SetPixelV(source.dc(), 1, 0, blue);
    Section eight(8, 3, 1, BI_RGB, {}, kFourColours);
    Section sixteen(16, 3, -1, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F});
    ASSERT_TRUE(c.call(eight.dc(), source.dc())) << c.name;
    ASSERT_TRUE(c.call(sixteen.dc(), source.dc())) << c.name;
    EXPECT_EQ(eight.Rows(3), std::vector<std::string>{"##."}) << c.name;
    EXPECT_EQ(sixteen.Rows(0x000C), std::vector<std::string>{"##."}) << c.name;
  }
}

TEST(SurfaceDepth, SetDIBitsAndGetDIBitsOfASixteenBitSection) {
  Section s(16, 2, 1, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F});
  HBITMAP bitmap = s.bitmap();
  ScopedGdiObject<HBITMAP> other{CreateBitmap(1, 1, 1, 1, nullptr)};
  HGDIOBJ held = SelectObject(s.dc(), other);  // the section must not be selected
  ASSERT_EQ(held, bitmap);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const uint32_t in[2] = {0x0F87F8, 0xFFFFFF};
  ASSERT_EQ(SetDIBits(s.dc(), bitmap, 0, 1, in, &info, DIB_RGB_COLORS), 1);
  EXPECT_EQ(s.Value(0, 0), 0x0C3Fu);  // r 0x0F >> 3, g 0x87 >> 2, b 0xF8 >> 3
  EXPECT_EQ(s.Value(1, 0), 0xFFFFu);
  uint32_t out[2] = {};
  ASSERT_EQ(GetDIBits(s.dc(), bitmap, 0, 1, out, &info, DIB_RGB_COLORS), 1);
  EXPECT_EQ(out[0], 0x0886FFu);  // each field widened by its top bits
  EXPECT_EQ(out[1], 0xFFFFFFu);
  SelectObject(s.dc(), held);
}

}  // namespace
