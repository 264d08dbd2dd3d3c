// StretchDIBits, SetDIBitsToDevice and CreateDIBPatternBrushPt on small
// surfaces: the pixels expected are written out by hand from the rules in
// gdi.h (rows of a bottom-up DIB counted from the bottom, the DIB's own
// colours, extents of opposite signs mirroring, the ROP3 acting bitwise).
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "support/metafile_bytes.h"
#include "test_surface.h"
#include "windows.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
const std::map<COLORREF, char> kLegend = {{RGB(255, 255, 255), '.'}, {kRed, 'r'}, {kGreen, 'g'}, {kBlue, 'b'},
                                          {RGB(0, 0, 0), 'k'},       {kGrey, '-'}};

// A 32-bit DIB's header and its rows, from rows of legend letters written
// top to bottom; `topDown` keeps them in that order, else they are stored
// bottom row first.
struct Dib {
  MetafileBytes info;
  MetafileBytes bits;
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.bytes().data()); }
  const void* Bits() const { return bits.bytes().data(); }
};

uint32_t Rgb32(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

COLORREF ColourOf(char letter) {
  for (const auto& [colour, l] : kLegend)
    if (l == letter) return colour;
  return RGB(1, 2, 3);
}

Dib Dib32(const std::vector<std::string>& rows, bool topDown) {
  Dib d;
  const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  d.info.Dword(40).Long(w).Long(topDown ? -h : h).Word(1).Word(32).Dword(BI_RGB).Zeros(20);
  for (int i = 0; i < h; ++i) {
    const std::string& row = rows[topDown ? i : h - 1 - i];
    for (char c : row) d.bits.Dword(Rgb32(ColourOf(c)));
  }
  return d;
}

// A 1-bit DIB of two colours, bits as '0' and '1', bottom-up.
Dib Dib1(const std::vector<std::string>& rows, COLORREF zero, COLORREF one) {
  Dib d;
  const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  d.info.Dword(40).Long(w).Long(h).Word(1).Word(1).Dword(BI_RGB).Zeros(20);
  d.info.Dword(Rgb32(zero)).Dword(Rgb32(one));
  for (int i = h - 1; i >= 0; --i) {
    uint8_t byte = 0;
    for (int x = 0; x < w; ++x)
      if (rows[i][x] == '1') byte |= static_cast<uint8_t>(0x80 >> x);
    d.bits.Byte(byte).Zeros(3);  // up to 8 pixels a row, padded to 4 bytes
  }
  return d;
}

TEST(StretchDIBits, DrawsTheSourceRectangleAsTheRulesSay) {
  const std::vector<std::string> picture = {"rgb", "bgr", "kkg", "rrb"};
  struct Case {
    const char* what;
    bool topDown;
    int x, y, width, height, sx, sy, sw, sh;
    DWORD rop;
    int answer;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"the whole picture, bottom-up",
       false,
       1,
       1,
       3,
       4,
       0,
       0,
       3,
       4,
       SRCCOPY,
       4,
       {"-----", "-rgb-", "-bgr-", "-kkg-", "-rrb-", "-----"}},
      {"the whole picture, top-down",
       true,
       1,
       1,
       3,
       4,
       0,
       0,
       3,
       4,
       SRCCOPY,
       4,
       {"-----", "-rgb-", "-bgr-", "-kkg-", "-rrb-", "-----"}},
      {"the bottom two rows of a bottom-up DIB from sourceY 0",
       false,
       0,
       0,
       3,
       2,
       0,
       0,
       3,
       2,
       SRCCOPY,
       2,
       {"kkg--", "rrb--", "-----", "-----", "-----", "-----"}},
      {"the top two rows of a top-down DIB from sourceY 0",
       true,
       0,
       0,
       3,
       2,
       0,
       0,
       3,
       2,
       SRCCOPY,
       2,
       {"rgb--", "bgr--", "-----", "-----", "-----", "-----"}},
      {"mirrored by a negative destination width",
       true,
       2,
       0,
       -3,
       2,
       0,
       0,
       3,
       2,
       SRCCOPY,
       -2,
       {"bgr--", "rgb--", "-----", "-----", "-----", "-----"}},
      {"grown twice across, pixels repeated",
       true,
       0,
       0,
       4,
       1,
       1,
       2,
       2,
       1,
       SRCCOPY,
       1,
       {"kkgg-", "-----", "-----", "-----", "-----", "-----"}},
      {"a source rectangle partly off the DIB leaves the rest alone",
       true,
       0,
       0,
       3,
       2,
       1,
       3,
       3,
       2,
       SRCCOPY,
       2,
       {"rb---", "-----", "-----", "-----", "-----", "-----"}},
      {"SRCAND with grey: red and grey is (128, 0, 0)",
       true,
       0,
       0,
       1,
       1,
       0,
       0,
       1,
       1,
       SRCAND,
       1,
       {"?----", "-----", "-----", "-----", "-----", "-----"}},
      {"a ROP3 that reads no source",
       true,
       0,
       0,
       2,
       1,
       0,
       0,
       1,
       1,
       BLACKNESS,
       1,
       {"kk---", "-----", "-----", "-----", "-----", "-----"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSurface s(5, 6, kGrey);
    const Dib dib = Dib32(picture, c.topDown);
    EXPECT_EQ(StretchDIBits(s.dc(), c.x, c.y, c.width, c.height, c.sx, c.sy, c.sw, c.sh, dib.Bits(), dib.Info(),
                            DIB_RGB_COLORS, c.rop),
              c.answer);
    EXPECT_EQ(Picture(s.Rows(kLegend)), Picture(c.expected));
    if (c.rop == SRCAND) {
      EXPECT_EQ(s.At(0, 0), RGB(128, 0, 0));
    }
  }
}

TEST(StretchDIBits, AOneBitDibDrawsItsOwnColours) {
  TestSurface s(4, 2, kGrey);
  SetTextColor(s.dc(), kGreen);
  SetBkColor(s.dc(), kGreen);
  const Dib dib = Dib1({"0110", "1001"}, kRed, kBlue);
  EXPECT_EQ(StretchDIBits(s.dc(), 0, 0, 4, 2, 0, 0, 4, 2, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(Picture(s.Rows(kLegend)), Picture({"rbbr", "brrb"}));
}

// A 32-bit DIB of a page-long row per memory row, some of whose rows are
// unreadable pages: a transfer that reads any of them faults.
class GuardedRows {
 public:
  GuardedRows(int rows, const std::vector<int>& unreadable)
      : m_rowBytes(static_cast<size_t>(sysconf(_SC_PAGESIZE))), m_rows(rows) {
    m_block = mmap(nullptr, m_rowBytes * rows, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m_block == MAP_FAILED) {
      m_block = nullptr;
      return;
    }
    uint32_t* words = static_cast<uint32_t*>(m_block);
    for (size_t i = 0; i < m_rowBytes * rows / 4; ++i) words[i] = 0x00FF0000;  // red
    for (int row : unreadable) mprotect(Row(row), m_rowBytes, PROT_NONE);
  }
  ~GuardedRows() {
    if (m_block) munmap(m_block, m_rowBytes * m_rows);
  }
  bool Ready() const { return m_block != nullptr; }
  int Width() const { return static_cast<int>(m_rowBytes / 4); }
  const void* Bits() const { return m_block; }
  uint8_t* Row(int memoryRow) const { return static_cast<uint8_t*>(m_block) + m_rowBytes * memoryRow; }

 private:
  size_t m_rowBytes;
  int m_rows;
  void* m_block = nullptr;
};

TEST(StretchDIBits, ReadsOnlyTheRowsTheTransferDraws) {
  // Five rows; memory rows 0, 1 and 4 cannot be read. Top-down, those are
  // the picture's rows 0, 1 and 4; bottom-up, rows 4, 3 and 0.
  GuardedRows rows(5, {0, 1, 4});
  ASSERT_TRUE(rows.Ready());
  struct Case {
    const char* what;
    bool topDown;
    int mode;
    int clipTop, clipBottom;  // the rows drawn
  };
  const Case cases[] = {
      {"top-down, clipped to rows 2 and 3", true, COLORONCOLOR, 2, 4},
      {"bottom-up, clipped to rows 1 and 2", false, COLORONCOLOR, 1, 3},
      {"bottom-up under HALFTONE", false, HALFTONE, 1, 3},
      {"top-down, one row", true, HALFTONE, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int w = rows.Width();
    MetafileBytes info;
    info.Dword(40).Long(w).Long(c.topDown ? -5 : 5).Word(1).Word(32).Dword(BI_RGB).Zeros(20);
    const BITMAPINFO* header = reinterpret_cast<const BITMAPINFO*>(info.bytes().data());
    TestSurface s(w, 5, kGrey);
    SetStretchBltMode(s.dc(), c.mode);
    IntersectClipRect(s.dc(), 0, c.clipTop, w, c.clipBottom);
    EXPECT_EQ(StretchDIBits(s.dc(), 0, 0, w, 5, 0, 0, w, 5, rows.Bits(), header, DIB_RGB_COLORS, SRCCOPY), 5);
    for (int y = 0; y < 5; ++y) {
      const COLORREF expected = y >= c.clipTop && y < c.clipBottom ? kRed : kGrey;
      EXPECT_EQ(s.At(0, y), expected) << "row " << y;
      EXPECT_EQ(s.At(w - 1, y), expected) << "row " << y;
    }
  }
}

TEST(SetDIBitsToDevice, ReadsOnlyTheScanLinesTheDeviceShows) {
  // A bottom-up band of scan lines 0 .. 4, memory rows 0 and 1 (scan
  // lines 0 and 1, the bottom two) unreadable and below the device.
  GuardedRows rows(5, {0, 1});
  ASSERT_TRUE(rows.Ready());
  const int w = rows.Width();
  MetafileBytes info;
  info.Dword(40).Long(w).Long(5).Word(1).Word(32).Dword(BI_RGB).Zeros(20);
  TestSurface s(w, 3, kGrey);
  EXPECT_EQ(SetDIBitsToDevice(s.dc(), 0, 0, w, 5, 0, 0, 0, 5, rows.Bits(),
                              reinterpret_cast<const BITMAPINFO*>(info.bytes().data()), DIB_RGB_COLORS),
            5);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(s.At(w / 2, y), kRed) << "row " << y;
}

// A 32-bit DIB section in a memory DC, its words read back as stored.
class Section32 {
 public:
  Section32(int width, int height) : m_width(width) {
    BITMAPINFOHEADER h = {sizeof h, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateDIBSection(m_dc, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS, &m_bits, nullptr, 0);
    m_old = SelectObject(m_dc, m_bitmap);
  }
  ~Section32() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  HDC dc() const { return m_dc; }
  uint32_t Word(int x, int y) const { return static_cast<const uint32_t*>(m_bits)[y * m_width + x]; }

 private:
  int m_width;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  void* m_bits = nullptr;
};

TEST(StretchDIBits, TheByteAboveA32BitColourIsNotCarried) {
  // The surface stores 32-bit pixels as B, G, R, 0 whatever the DIB's
  // fourth byte, at 1:1 and stretched alike.
  MetafileBytes info;
  info.Dword(40).Long(2).Long(-1).Word(1).Word(32).Dword(BI_RGB).Zeros(20);
  MetafileBytes bits;
  bits.Dword(0xFF112233).Dword(0x80445566);
  const BITMAPINFO* header = reinterpret_cast<const BITMAPINFO*>(info.bytes().data());
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    Section32 s(4, 2);
    EXPECT_EQ(
        StretchDIBits(s.dc(), 0, 0, 2 * scale, scale, 0, 0, 2, 1, bits.bytes().data(), header, DIB_RGB_COLORS, SRCCOPY),
        1);
    EXPECT_EQ(s.Word(0, 0), 0x00112233u);
    EXPECT_EQ(s.Word(2 * scale - 1, scale - 1), 0x00445566u);
  }
}

TEST(StretchDIBits, AnIndexedDibOntoTheSameTableTakesTheFirstEntryOfAColour) {
  // Entries 0 and 1 are both red: index 1 of the DIB lands as index 0, the
  // first entry nearest its colour, as every colour reaches a palette
  // surface; index 2 (blue) stays 2.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[3];
  } info = {{sizeof(BITMAPINFOHEADER), 2, -1, 1, 8, BI_RGB, 0, 0, 0, 3, 0},
            {{0, 0, 255, 0}, {0, 0, 255, 0}, {255, 0, 0, 0}}};
  const BITMAPINFO* header = reinterpret_cast<const BITMAPINFO*>(&info);
  HDC dc = CreateCompatibleDC(nullptr);
  void* sectionBits = nullptr;
  HBITMAP section = CreateDIBSection(dc, header, DIB_RGB_COLORS, &sectionBits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  HGDIOBJ old = SelectObject(dc, section);
  const uint8_t dibBits[4] = {1, 2, 0, 0};
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 2, 1, 0, 0, 2, 1, dibBits, header, DIB_RGB_COLORS, SRCCOPY), 1);
  const uint8_t* stored = static_cast<const uint8_t*>(sectionBits);
  EXPECT_EQ(stored[0], 0);
  EXPECT_EQ(stored[1], 2);
  SelectObject(dc, old);
  DeleteObject(section);
  DeleteDC(dc);
}

TEST(StretchDIBits, ADibTheReaderRefusesFailsTheCall) {
  TestSurface s(4, 4, kGrey);
  Dib rle = Dib32({"rg"}, false);
  std::vector<uint8_t> info = rle.info.bytes();
  info[16] = BI_RLE8;
  info[14] = 8;
  SetLastError(0);
  EXPECT_EQ(StretchDIBits(s.dc(), 0, 0, 2, 1, 0, 0, 2, 1, rle.Bits(), reinterpret_cast<const BITMAPINFO*>(info.data()),
                          DIB_RGB_COLORS, SRCCOPY),
            0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  const Dib good = Dib32({"rg"}, false);
  EXPECT_EQ(StretchDIBits(s.dc(), 0, 0, 2, 1, 0, 0, 2, 1, good.Bits(), good.Info(), DIB_PAL_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(s.dc(), 0, 0, 2, 1, 0, 0, 2, 1, nullptr, good.Info(), DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(Picture(s.Rows(kLegend)), Picture({"----", "----", "----", "----"}));
}

// A run-length DIB (bottom-up, RLE8 or RLE4) with the legend's colours as
// its table: index 0 red, 1 green, 2 blue, 3 black.
Dib RunLengthDib(int width, int height, uint32_t compression, const std::vector<uint8_t>& encoded) {
  Dib d;
  d.info.Dword(40).Long(width).Long(height).Word(1).Word(compression == BI_RLE8 ? 8 : 4).Dword(compression);
  d.info.Dword(static_cast<uint32_t>(encoded.size())).Long(0).Long(0).Dword(4).Dword(0);
  for (COLORREF c : {kRed, kGreen, kBlue, RGB(0, 0, 0)}) d.info.Dword(Rgb32(c));
  for (uint8_t b : encoded) d.bits.Byte(b);
  return d;
}

// Run-length DIBs play through both calls; the pixels the encoding skips
// (by a delta or an early end of line) leave the destination as it was.
TEST(RunLengthDibs, DrawTheirRunsAndLeaveSkippedPixels) {
  // Bottom row: 2 red, then a delta of one right and one up; middle row: a
  // green from x = 3, end of line; top row: an absolute run blue, black,
  // green, padded, and the end of the bitmap.
  const Dib rle8 = RunLengthDib(4, 3, BI_RLE8, {2, 0, 0, 2, 1, 1, 1, 1, 0, 0, 0, 3, 2, 3, 1, 0, 0, 1});
  const std::vector<std::string> picture = {"bkg-", "---g", "rr--"};
  {
    TestSurface s(4, 3, kGrey);
    EXPECT_EQ(StretchDIBits(s.dc(), 0, 0, 4, 3, 0, 0, 4, 3, rle8.Bits(), rle8.Info(), DIB_RGB_COLORS, SRCCOPY), 3);
    EXPECT_EQ(Picture(s.Rows(kLegend)), Picture(picture));
  }
  {
    // Doubled across: each source pixel twice, the skipped ones too.
    TestSurface s(8, 3, kGrey);
    EXPECT_EQ(StretchDIBits(s.dc(), 0, 0, 8, 3, 0, 0, 4, 3, rle8.Bits(), rle8.Info(), DIB_RGB_COLORS, SRCCOPY), 3);
    EXPECT_EQ(Picture(s.Rows(kLegend)), Picture({"bbkkgg--", "------gg", "rrrr----"}));
  }
  {
    TestSurface s(4, 3, kGrey);
    EXPECT_EQ(SetDIBitsToDevice(s.dc(), 0, 0, 4, 3, 0, 0, 0, 3, rle8.Bits(), rle8.Info(), DIB_RGB_COLORS), 3);
    EXPECT_EQ(Picture(s.Rows(kLegend)), Picture(picture));
  }
  {
    // RLE4: a run alternating green and blue, then the end of the bitmap.
    const Dib rle4 = RunLengthDib(5, 1, BI_RLE4, {5, 0x12, 0, 1});
    TestSurface s(5, 1, kGrey);
    EXPECT_EQ(StretchDIBits(s.dc(), 0, 0, 5, 1, 0, 0, 5, 1, rle4.Bits(), rle4.Info(), DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(Picture(s.Rows(kLegend)), Picture({"gbgbg"}));
  }
}

// Bad run-length bits fail the call and draw nothing; JPEG and PNG images,
// which this platform's devices do not draw, answer GDI_ERROR as such a
// device does.
TEST(RunLengthDibs, BadBitsAndImageFormatsFailTheCall) {
  const Dib cut = RunLengthDib(2, 2, BI_RLE8, {2, 1, 0, 0});  // the second row missing
  TestSurface s(2, 2, kGrey);
  SetLastError(0);
  EXPECT_EQ(StretchDIBits(s.dc(), 0, 0, 2, 2, 0, 0, 2, 2, cut.Bits(), cut.Info(), DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(SetDIBitsToDevice(s.dc(), 0, 0, 2, 2, 0, 0, 0, 2, cut.Bits(), cut.Info(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(Picture(s.Rows(kLegend)), Picture({"--", "--"}));
  for (uint32_t compression : {static_cast<uint32_t>(BI_JPEG), static_cast<uint32_t>(BI_PNG)}) {
    SCOPED_TRACE(compression);
    MetafileBytes info;
    info.Dword(40).Long(2).Long(-2).Word(1).Word(0).Dword(compression).Dword(4).Zeros(16);
    const uint8_t image[4] = {0xFF, 0xD8, 0x89, 0x50};
    const BITMAPINFO* header = reinterpret_cast<const BITMAPINFO*>(info.bytes().data());
    SetLastError(0);
    EXPECT_EQ(StretchDIBits(s.dc(), 0, 0, 2, 2, 0, 0, 2, 2, image, header, DIB_RGB_COLORS, SRCCOPY),
              static_cast<int>(GDI_ERROR));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    EXPECT_EQ(SetDIBitsToDevice(s.dc(), 0, 0, 2, 2, 0, 0, 0, 2, image, header, DIB_RGB_COLORS),
              static_cast<int>(GDI_ERROR));
  }
  EXPECT_EQ(Picture(s.Rows(kLegend)), Picture({"--", "--"}));
}

TEST(SetDIBitsToDevice, CopiesTheScanLinesGivenOneToOne) {
  // A 2 x 4 bottom-up DIB whose bits hold only scan lines 1 and 2 (the
  // second and third rows from the bottom): "gb" and "rr".
  Dib dib = Dib32({"rr", "gb"}, false);
  MetafileBytes info;
  info.Dword(40).Long(2).Long(4).Word(1).Word(32).Dword(BI_RGB).Zeros(20);
  dib.info = info;
  struct Case {
    const char* what;
    int x, y;
    DWORD width, height;
    int sx, sy;
    int mapScale;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"the whole DIB: scan lines not given are left alone", 1, 0, 2, 4, 0, 0, 1, {"----", "-rr-", "-gb-", "----"}},
      {"a rectangle from sourceY 1, its bottom row", 0, 0, 1, 2, 1, 1, 1, {"r---", "b---", "----", "----"}},
      {"under a scaling map mode only the origin moves", 1, 0, 2, 4, 0, 0, 2, {"----", "--rr", "--gb", "----"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSurface s(4, 4, kGrey);
    if (c.mapScale != 1) {
      SetMapMode(s.dc(), MM_ANISOTROPIC);
      SetWindowExtEx(s.dc(), 1, 1, nullptr);
      SetViewportExtEx(s.dc(), c.mapScale, c.mapScale, nullptr);
    }
    EXPECT_EQ(SetDIBitsToDevice(s.dc(), c.x, c.y, c.width, c.height, c.sx, c.sy, 1, 2, dib.Bits(), dib.Info(),
                                DIB_RGB_COLORS),
              2);
    EXPECT_EQ(Picture(s.Rows(kLegend)), Picture(c.expected));
  }
}

TEST(SetDIBitsToDevice, ScanLinesPastTheDibAreCutOrRefused) {
  TestSurface s(2, 2, kGrey);
  const Dib dib = Dib32({"rg", "bk"}, true);
  EXPECT_EQ(SetDIBitsToDevice(s.dc(), 0, 0, 2, 2, 0, 0, 0, 100, dib.Bits(), dib.Info(), DIB_RGB_COLORS), 2);
  EXPECT_EQ(Picture(s.Rows(kLegend)), Picture({"rg", "bk"}));
  EXPECT_EQ(SetDIBitsToDevice(s.dc(), 0, 0, 2, 2, 0, 0, 2, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBitsToDevice(s.dc(), 0, 0, 2, 2, 0, 0, 0, 2, nullptr, dib.Info(), DIB_RGB_COLORS), 0);
}

TEST(CreateDIBPatternBrushPt, TilesThePatternInItsOwnColours) {
  const Dib colour = Dib32({"rg", "bk"}, false);
  const Dib mono = Dib1({"01", "10"}, kRed, kBlue);
  struct Case {
    const char* what;
    const Dib& dib;
    std::vector<std::string> expected;
  } cases[] = {
      {"a 32-bit pattern", colour, {"rgrg", "bkbk", "rgrg"}},
      {"a 1-bit pattern", mono, {"rbrb", "brbr", "rbrb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> packed = c.dib.info.bytes();
    packed.insert(packed.end(), c.dib.bits.bytes().begin(), c.dib.bits.bytes().end());
    HBRUSH brush = CreateDIBPatternBrushPt(packed.data(), DIB_RGB_COLORS);
    ASSERT_NE(brush, nullptr);
    TestSurface s(4, 3, kGrey);
    SetTextColor(s.dc(), kGreen);
    SetBkColor(s.dc(), kGreen);
    HGDIOBJ old = SelectObject(s.dc(), brush);
    EXPECT_TRUE(PatBlt(s.dc(), 0, 0, 4, 3, PATCOPY));
    SelectObject(s.dc(), old);
    DeleteObject(brush);
    EXPECT_EQ(Picture(s.Rows(kLegend)), Picture(c.expected));
  }
  SetLastError(0);
  std::vector<uint8_t> bad = colour.info.bytes();
  bad[14] = 3;  // 3 bits per pixel
  EXPECT_EQ(CreateDIBPatternBrushPt(bad.data(), DIB_RGB_COLORS), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(CreateDIBPatternBrushPt(nullptr, DIB_RGB_COLORS), nullptr);
}

}  // namespace
