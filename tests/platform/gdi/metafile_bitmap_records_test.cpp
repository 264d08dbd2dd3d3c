// Bitmap records in enhanced metafiles: transfers with a source, the DIB
// calls and the pattern brushes recorded on a metafile DC play back to the
// pixels the same calls draw directly; hand-made records of forms our
// recorder does not write play as the rules say; palette records keep the
// object table right; and records whose DIB lies about its sizes are
// passed over while the rest of the metafile plays.
#include <gtest/gtest.h>

#include <string.h>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/metafile_bytes.h"
#include "test_surface.h"
#include "windows.h"

namespace {

// The frame of 48 x 54 pixels of the 1920 x 1080 display of 508 x 286 mm
// a metafile DC made without a reference DC records for, in 0.01 mm
// (48 * 50800 / 1920 and 54 * 28600 / 1080, both exact).
constexpr RECT kFrame = {0, 0, 1270, 1430};
constexpr int kWidth = 48, kHeight = 54;
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

using Drawing = std::function<void(HDC)>;

// A memory DC holding a 32-bit `width` x `height` bitmap whose pixel (x, y)
// is RGB(40 x, 60 y, 200 - 30 x), or a 1-bit one of a checkerboard of 3 x 2
// cells; deleted with its bitmap when it goes.
class Source {
 public:
  Source(int width, int height, bool mono) {
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = mono ? CreateBitmap(width, height, 1, 1, nullptr) : CreateBitmap(width, height, 1, 32, nullptr);
    m_old = SelectObject(m_dc, m_bitmap);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        SetPixelV(m_dc, x, y,
                  mono ? (((x / 3) + (y / 2)) % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0))
                       : RGB(40 * x % 256, 60 * y % 256, (200 - 30 * x) & 0xFF));
  }
  ~Source() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  HDC dc() const { return m_dc; }
  HBITMAP bitmap() const { return m_bitmap; }

 private:
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_old;
};

// A memory DC holding a top-down 32-bit DIB section of 6 x 4 premultiplied
// pixels: row y has alpha 255, 128, 64, 0 (y 0 to 3), each channel of
// pixel x the alpha times x / 5.
class AlphaSource {
 public:
  AlphaSource() {
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 6, -4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_old = SelectObject(m_dc, m_bitmap);
    const uint32_t alphas[4] = {255, 128, 64, 0};
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) {
        const uint32_t a = alphas[y], c = a * static_cast<uint32_t>(x) / 5;
        static_cast<uint32_t*>(bits)[y * 6 + x] = a << 24 | c << 16 | (a - c) << 8 | c / 2;
      }
  }
  ~AlphaSource() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  HDC dc() const { return m_dc; }

 private:
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_old;
};

// A bottom-up 1-bit DIB of 8 x 8 whose set bits form a diagonal band, with
// the table black, white; and a 24-bit one of 4 x 3.
struct PackedDib {
  std::vector<uint8_t> info, bits;
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

PackedDib MaskDib() {
  MetafileBytes info, bits;
  info.Dword(40).Long(8).Long(8).Word(1).Word(1).Dword(BI_RGB).Zeros(20).Dword(0).Dword(0x00FFFFFF);
  for (int row = 0; row < 8; ++row) bits.Byte(static_cast<uint8_t>(0xE0u >> (row % 6))).Zeros(3);
  return {info.bytes(), bits.bytes()};
}

PackedDib ColourDib() {
  MetafileBytes info, bits;
  info.Dword(40).Long(4).Long(3).Word(1).Word(24).Dword(BI_RGB).Zeros(20);
  for (int row = 0; row < 3; ++row) {
    // 12 bytes a row: already a multiple of 4.
    for (int x = 0; x < 4; ++x) bits.Byte(static_cast<uint8_t>(50 * x)).Byte(static_cast<uint8_t>(80 * row)).Byte(200);
  }
  return {info.bytes(), bits.bytes()};
}

struct Scene {
  const char* name;
  Drawing draw;
  std::vector<DWORD> recordTypes;  // each must be in the metafile
};

std::vector<Scene> Scenes() {
  return {
      {"BitBlt of a 32-bit source, and of no source",
       [](HDC dc) {
         Source s(10, 8, false);
         BitBlt(dc, 2, 3, 10, 8, s.dc(), 0, 0, SRCCOPY);
         BitBlt(dc, 20, 1, 6, 5, s.dc(), 3, 2, SRCCOPY);
         SelectObject(dc, GetStockObject(GRAY_BRUSH));
         BitBlt(dc, 30, 10, 8, 8, nullptr, 0, 0, PATINVERT);
         BitBlt(dc, 40, 30, -6, -5, nullptr, 0, 0, PATCOPY);  // extents running back
         PatBlt(dc, 46, 40, -6, -5, PATCOPY);
       },
       {EMR_BITBLT}},
      {"BitBlt of a 1-bit source in the destination's text and background colours",
       [](HDC dc) {
         Source s(12, 8, true);
         SetTextColor(dc, RGB(200, 0, 0));
         SetBkColor(dc, RGB(0, 0, 160));
         BitBlt(dc, 1, 1, 12, 8, s.dc(), 0, 0, SRCCOPY);
         SetTextColor(dc, RGB(0, 0, 0));
         SetBkColor(dc, RGB(255, 255, 255));
         BitBlt(dc, 20, 10, 12, 8, s.dc(), 0, 0, SRCCOPY);
       },
       {EMR_BITBLT}},
      {"StretchBlt growing, mirrored, from a source with its own mapping",
       [](HDC dc) {
         Source s(6, 5, false);
         SetStretchBltMode(dc, COLORONCOLOR);
         StretchBlt(dc, 0, 0, 18, 10, s.dc(), 0, 0, 6, 5, SRCCOPY);
         StretchBlt(dc, 40, 12, -12, 10, s.dc(), 0, 0, 6, 5, SRCCOPY);
         SetWindowOrgEx(s.dc(), -2, -1, nullptr);  // source logical (0, 0) is its pixel (2, 1)
         StretchBlt(dc, 2, 14, 8, 6, s.dc(), 0, 0, 4, 3, SRCCOPY);
         StretchBlt(dc, 20, 22, 12, 8, s.dc(), -4, -3, 6, 4, SRCCOPY);  // partly off the source
       },
       {EMR_STRETCHBLT}},
      {"a transparency pair: SRCAND of a mask, SRCPAINT of the picture",
       [](HDC dc) {
         SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
         PatBlt(dc, 0, 0, kWidth, kHeight, PATCOPY);
         const PackedDib mask = MaskDib(), picture = ColourDib();
         StretchDIBits(dc, 4, 4, 16, 16, 0, 0, 8, 8, mask.bits.data(), mask.Info(), DIB_RGB_COLORS, SRCAND);
         StretchDIBits(dc, 4, 4, 16, 16, 0, 0, 4, 3, picture.bits.data(), picture.Info(), DIB_RGB_COLORS, SRCPAINT);
         StretchDIBits(dc, 30, 20, -8, 6, 1, 0, 3, 2, picture.bits.data(), picture.Info(), DIB_RGB_COLORS, SRCCOPY);
       },
       {EMR_STRETCHDIBITS}},
      {"SetDIBitsToDevice of some scan lines",
       [](HDC dc) {
         const PackedDib picture = ColourDib();
         SetDIBitsToDevice(dc, 5, 5, 4, 3, 0, 0, 0, 3, picture.bits.data(), picture.Info(), DIB_RGB_COLORS);
         SetDIBitsToDevice(dc, 20, 5, 4, 3, 0, 0, 1, 2, picture.bits.data() + 12, picture.Info(), DIB_RGB_COLORS);
       },
       {EMR_SETDIBITSTODEVICE}},
      {"AlphaBlend by constant alpha, per-pixel alpha and both, stretched and clipped",
       [](HDC dc) {
         SelectObject(dc, GetStockObject(GRAY_BRUSH));
         PatBlt(dc, 0, 0, kWidth, kHeight, PATCOPY);
         AlphaSource a;
         Source colour(6, 5, false), mono(6, 4, true);
         AlphaBlend(dc, 1, 1, 6, 4, a.dc(), 0, 0, 6, 4, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
         AlphaBlend(dc, 10, 1, 12, 8, a.dc(), 0, 0, 6, 4, {AC_SRC_OVER, 0, 100, AC_SRC_ALPHA});
         AlphaBlend(dc, 24, 1, 4, 3, colour.dc(), 1, 1, 5, 4, {AC_SRC_OVER, 0, 90, 0});
         AlphaBlend(dc, 30, 1, 6, 4, mono.dc(), 0, 0, 6, 4, {AC_SRC_OVER, 0, 200, 0});
         IntersectClipRect(dc, 2, 20, 9, 24);
         AlphaBlend(dc, 0, 18, 12, 8, a.dc(), 0, 0, 6, 4, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
       },
       {EMR_ALPHABLEND}},
      {"MaskBlt with a mask, with none, and without a source",
       [](HDC dc) {
         SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
         PatBlt(dc, 0, 0, kWidth, kHeight, PATCOPY);
         Source colour(10, 8, false), pattern(12, 8, true);
         HBITMAP mask = CreateBitmap(16, 10, 1, 1, nullptr);
         HDC maskDc = CreateCompatibleDC(nullptr);
         HGDIOBJ old = SelectObject(maskDc, mask);
         for (int y = 0; y < 10; ++y)
           for (int x = 0; x < 16; ++x) SetPixelV(maskDc, x, y, (x + 2 * y) % 5 < 2 ? RGB(255, 255, 255) : 0);
         SelectObject(maskDc, old);
         DeleteDC(maskDc);
         MaskBlt(dc, 2, 2, 10, 8, colour.dc(), 0, 0, mask, 3, 1, MAKEROP4(SRCCOPY, DSTINVERT));
         SelectObject(dc, GetStockObject(BLACK_BRUSH));
         MaskBlt(dc, 20, 2, 10, 8, colour.dc(), 0, 0, mask, 0, 0, MAKEROP4(PATCOPY, SRCINVERT));
         MaskBlt(dc, 2, 20, 12, 8, pattern.dc(), 0, 0, nullptr, 0, 0, MAKEROP4(SRCCOPY, BLACKNESS));
         MaskBlt(dc, 20, 20, 16, 10, nullptr, 0, 0, mask, 0, 0, MAKEROP4(BLACKNESS, DSTINVERT));
         DeleteObject(mask);
       },
       {EMR_MASKBLT}},
      {"pattern brushes: colour, monochrome and DIB",
       [](HDC dc) {
         Source colour(5, 3, false), mono(6, 4, true);
         HBRUSH a = CreatePatternBrush(colour.bitmap());
         HBRUSH b = CreatePatternBrush(mono.bitmap());
         PackedDib dib = ColourDib();
         std::vector<uint8_t> packed = dib.info;
         packed.insert(packed.end(), dib.bits.begin(), dib.bits.end());
         HBRUSH c = CreateDIBPatternBrushPt(packed.data(), DIB_RGB_COLORS);
         HGDIOBJ old = SelectObject(dc, a);
         Rectangle(dc, 1, 1, 20, 14);
         SelectObject(dc, b);
         SetTextColor(dc, RGB(0, 128, 0));
         SetBkColor(dc, RGB(250, 200, 0));
         Rectangle(dc, 22, 1, 46, 14);
         SelectObject(dc, c);
         Ellipse(dc, 4, 16, 40, 31);
         SelectObject(dc, old);
         DeleteObject(a);
         DeleteObject(b);
         DeleteObject(c);
       },
       {EMR_CREATEDIBPATTERNBRUSHPT, EMR_CREATEMONOBRUSH}},
  };
}

int CALLBACK CollectType(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM types) {
  reinterpret_cast<std::vector<DWORD>*>(types)->push_back(record->iType);
  return 1;
}

HENHMETAFILE Record(const Drawing& draw) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
  draw(dc);
  return CloseEnhMetaFile(dc);
}

TEST(MetafileBitmapRecords, RecordedTransfersPlayBackToTheSamePixels) {
  for (const Scene& scene : Scenes()) {
    SCOPED_TRACE(scene.name);
    TestSurface direct(kWidth, kHeight), played(kWidth, kHeight);
    scene.draw(direct.dc());
    HENHMETAFILE metafile = Record(scene.draw);
    ASSERT_NE(metafile, nullptr);
    std::vector<DWORD> types;
    EnumEnhMetaFile(nullptr, metafile, CollectType, &types, nullptr);
    for (DWORD type : scene.recordTypes) EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;
    const RECT rect = {0, 0, kWidth, kHeight};
    EXPECT_TRUE(PlayEnhMetaFile(played.dc(), metafile, &rect));
    EXPECT_EQ(Differences(direct, played), "");
    EXPECT_GT(InkedPixels(played), 0);
    DeleteEnhMetaFile(metafile);
  }
}

int CALLBACK CollectRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM out) {
  const BYTE* bytes = reinterpret_cast<const BYTE*>(record);
  reinterpret_cast<std::vector<std::vector<BYTE>>*>(out)->emplace_back(bytes, bytes + record->nSize);
  return 1;
}

// The records of `type` in a metafile, as bytes.
std::vector<std::vector<BYTE>> RecordsOf(HENHMETAFILE metafile, DWORD type) {
  std::vector<std::vector<BYTE>> all, out;
  EnumEnhMetaFile(nullptr, metafile, CollectRecord, &all, nullptr);
  for (auto& r : all)
    if (r[0] == type) out.push_back(std::move(r));
  return out;
}

template <typename T>
T Field(const std::vector<BYTE>& record, size_t offset) {
  T value{};
  if (offset + sizeof value <= record.size()) memcpy(&value, record.data() + offset, sizeof value);
  return value;
}

TEST(MetafileBitmapRecords, ASourceIsRecordedAsTheDibOfItsPixelsOnTheSurface) {
  // A 1-bit DIB section of red and blue, 10 x 4, and a 32-bit bitmap whose
  // DC maps logical (0, 0) to its pixel (3, 1).
  BITMAPINFO256 info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 10, -4, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
  info.bmiColors[0] = {0, 0, 255, 0};
  info.bmiColors[1] = {255, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP monoBitmap =
      CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(monoBitmap, nullptr);
  HDC mono = CreateCompatibleDC(nullptr);
  HGDIOBJ oldMono = SelectObject(mono, monoBitmap);
  SetBkColor(mono, RGB(1, 2, 3));
  Source colour(8, 6, false);
  SetWindowOrgEx(colour.dc(), -3, -1, nullptr);

  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
  EXPECT_TRUE(BitBlt(dc, 0, 0, 10, 4, mono, 0, 0, SRCCOPY));
  EXPECT_TRUE(StretchBlt(dc, 0, 10, 20, 10, colour.dc(), 0, 0, 4, 3, SRCCOPY));
  EXPECT_TRUE(StretchBlt(dc, 0, 30, 20, 10, colour.dc(), 2, 2, 10, 10, SRCCOPY));  // cut to the surface
  EXPECT_FALSE(BitBlt(dc, 0, 0, 4, 4, dc, 0, 0, SRCCOPY));                         // a metafile DC is no source
  EXPECT_EQ(
      StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 4, 4, nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY),
      0);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  ASSERT_NE(metafile, nullptr);
  SelectObject(mono, oldMono);
  DeleteDC(mono);
  DeleteObject(monoBitmap);

  const auto blts = RecordsOf(metafile, EMR_BITBLT);
  ASSERT_EQ(blts.size(), 1u);
  const std::vector<BYTE>& b = blts[0];
  EXPECT_EQ(Field<COLORREF>(b, 76), RGB(1, 2, 3));    // bkColorSrc
  EXPECT_EQ(Field<DWORD>(b, 84), 100u);               // offBmiSrc: right after the fixed part
  EXPECT_EQ(Field<DWORD>(b, 88), 48u);                // cbBmiSrc: the header and two colours
  EXPECT_EQ(Field<DWORD>(b, 96), 16u);                // cbBitsSrc: 4 rows of 4 bytes
  EXPECT_EQ(Field<LONG>(b, 100 + 4), 10);             // biWidth
  EXPECT_EQ(Field<LONG>(b, 100 + 8), 4);              // biHeight, bottom-up
  EXPECT_EQ(Field<WORD>(b, 100 + 14), 1);             // biBitCount
  EXPECT_EQ(Field<DWORD>(b, 100 + 40), 0x00FF0000u);  // red
  EXPECT_EQ(Field<DWORD>(b, 100 + 44), 0x000000FFu);  // blue

  const auto stretches = RecordsOf(metafile, EMR_STRETCHBLT);
  ASSERT_EQ(stretches.size(), 2u);
  const std::vector<BYTE>& s = stretches[0];
  EXPECT_EQ(Field<FLOAT>(s, 52), 1.0f);   // eM11
  EXPECT_EQ(Field<FLOAT>(s, 68), 0.0f);   // eDx: the DIB starts at the source's pixel (3, 1)
  EXPECT_EQ(Field<DWORD>(s, 88), 40u);    // cbBmiSrc: no table
  EXPECT_EQ(Field<LONG>(s, 100), 4);      // cxSrc
  EXPECT_EQ(Field<LONG>(s, 108 + 4), 4);  // biWidth
  EXPECT_EQ(Field<LONG>(s, 108 + 8), 3);  // biHeight
  EXPECT_EQ(Field<WORD>(s, 108 + 14), 32);
  EXPECT_EQ(Field<DWORD>(s, 108 + 16), static_cast<DWORD>(BI_RGB));
  // Bottom-up rows: the first is the source's row 3, whose pixel 3 is
  // RGB(120, 180, 110).
  EXPECT_EQ(Field<DWORD>(s, 148), 0x0078B46Eu);
  const std::vector<BYTE>& cut = stretches[1];
  EXPECT_EQ(Field<LONG>(cut, 108 + 4), 3);  // pixels 5 to 7 of 8
  EXPECT_EQ(Field<LONG>(cut, 108 + 8), 3);  // rows 3 to 5 of 6
  EXPECT_EQ(Field<FLOAT>(cut, 68), -2.0f);  // logical 2 is pixel 5, the DIB's 0
  EXPECT_TRUE(RecordsOf(metafile, EMR_STRETCHDIBITS).empty());
  DeleteEnhMetaFile(metafile);
}

TEST(MetafileBitmapRecords, AnAlphaBlendIsRecordedWithItsBlendAndTheSourcesAlpha) {
  AlphaSource a;
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
  EXPECT_TRUE(AlphaBlend(dc, 1, 2, 6, 4, a.dc(), 1, 0, 5, 4, {AC_SRC_OVER, 0, 77, AC_SRC_ALPHA}));
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  ASSERT_NE(metafile, nullptr);
  const auto blends = RecordsOf(metafile, EMR_ALPHABLEND);
  ASSERT_EQ(blends.size(), 1u);
  const std::vector<BYTE>& b = blends[0];
  EXPECT_EQ(Field<DWORD>(b, 40), 0x014D0000u);  // BlendOp, BlendFlags, SourceConstantAlpha 77, AC_SRC_ALPHA
  EXPECT_EQ(Field<LONG>(b, 100), 5);            // cxSrc
  EXPECT_EQ(Field<LONG>(b, 104), 4);            // cySrc
  EXPECT_EQ(Field<DWORD>(b, 84), 108u);         // offBmiSrc: right after the fixed part
  EXPECT_EQ(Field<LONG>(b, 108 + 4), 5);        // biWidth
  // Bottom-up rows: the first is the source's row 3 (alpha 0), the last
  // its row 0, whose first pixel (the source's pixel 1) is alpha 255,
  // red 51, green 204, blue 25.
  const DWORD bits = Field<DWORD>(b, 92);
  EXPECT_EQ(Field<DWORD>(b, bits + 3 * 5 * 4), 0xFF33CC19u);
  EXPECT_EQ(Field<DWORD>(b, bits + 2 * 5 * 4) >> 24, 128u);  // row 2 holds the source's row 1
  DeleteEnhMetaFile(metafile);
}

// ---- Hand-made records -----------------------------------------------------

MetafileBytes Rec(uint32_t type, uint32_t size) { return std::move(MetafileBytes().Dword(type).Dword(size)); }

std::vector<uint8_t> Metafile(const std::vector<MetafileBytes>& records, uint16_t handles) {
  MetafileBytes body;
  for (const MetafileBytes& r : records) body.Append(r.bytes());
  MetafileBytes b;
  b.Dword(EMR_HEADER)
      .Dword(108)
      .Rect(0, 0, kWidth - 1, kHeight - 1)
      .Rect(kFrame.left, kFrame.top, kFrame.right, kFrame.bottom);
  b.Dword(ENHMETA_SIGNATURE).Dword(0x00010000);
  HeaderTail(b, static_cast<uint32_t>(108 + body.size() + 20), static_cast<uint32_t>(records.size() + 2));
  std::vector<uint8_t> bytes = b.bytes();
  bytes[56] = static_cast<uint8_t>(handles);  // nHandles
  bytes[57] = static_cast<uint8_t>(handles >> 8);
  bytes.insert(bytes.end(), body.bytes().begin(), body.bytes().end());
  MetafileBytes eof;
  EofRecord(eof);
  bytes.insert(bytes.end(), eof.bytes().begin(), eof.bytes().end());
  return bytes;
}

// An EMR_STRETCHDIBITS of a 2 x 2 4-bit top-down DIB (red, blue / blue,
// red by a two-entry table) onto the destination (x, y, 4, 4), SRCCOPY, with
// the four DIB fields given, so that they can lie.
constexpr uint32_t kDibRecordSize = 80 + 40 + 8 + 8;
MetafileBytes StretchDib(int x, int y, uint32_t offBmi = 80, uint32_t cbBmi = 48, uint32_t offBits = 128,
                         uint32_t cbBits = 8, uint32_t size = kDibRecordSize, int32_t biHeight = -2) {
  MetafileBytes r = Rec(EMR_STRETCHDIBITS, size);
  r.Rect(x, y, x + 3, y + 3).Pair(x, y).Pair(0, 0).Pair(2, 2);
  r.Dword(offBmi).Dword(cbBmi).Dword(offBits).Dword(cbBits).Dword(DIB_RGB_COLORS).Dword(SRCCOPY).Pair(4, 4);
  r.Dword(40).Long(2).Long(biHeight).Word(1).Word(4).Dword(BI_RGB).Dword(0).Long(0).Long(0).Dword(2).Dword(0);
  r.Dword(0x00FF0000).Dword(0x000000FF);  // red, blue
  r.Byte(0x01).Zeros(3).Byte(0x10).Zeros(3);
  r.Zeros(size > kDibRecordSize ? size - kDibRecordSize : 0);
  return r;
}

MetafileBytes RedPixel() { return std::move(Rec(EMR_SETPIXELV, 20).Pair(5, 6).Dword(RGB(255, 0, 0))); }

TEST(MetafileBitmapRecords, AFourBitDibRecordPlaysItsColours) {
  const std::vector<uint8_t> bytes = Metafile({StretchDib(1, 1)}, 1);
  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  ASSERT_NE(metafile, nullptr);
  TestSurface s(6, 6);
  const RECT rect = {0, 0, kWidth, kHeight};
  EXPECT_TRUE(PlayEnhMetaFile(s.dc(), metafile, &rect));
  EXPECT_EQ(Picture(s.Rows({{RGB(255, 255, 255), '.'}, {kRed, 'r'}, {kBlue, 'b'}})),
            Picture({"......", ".rrbb.", ".rrbb.", ".bbrr.", ".bbrr.", "......"}));
  DeleteEnhMetaFile(metafile);
}

// Plays `records` onto a white surface of `width` x `height` at the
// metafile's own scale and answers its pixels by `legend`.
std::string Played(const std::vector<MetafileBytes>& records, int width, int height,
                   const std::map<COLORREF, char>& legend) {
  const std::vector<uint8_t> bytes = Metafile(records, 2);
  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  if (!metafile) return "no metafile";
  TestSurface s(width, height);
  const RECT rect = {0, 0, kWidth, kHeight};
  const bool played = PlayEnhMetaFile(s.dc(), metafile, &rect);
  DeleteEnhMetaFile(metafile);
  return played ? Picture(s.Rows(legend)) : "PlayEnhMetaFile failed";
}

constexpr COLORREF kGreen = RGB(0, 160, 0), kYellow = RGB(255, 220, 0);
const std::map<COLORREF, char> kLegend = {
    {RGB(255, 255, 255), '.'}, {kRed, 'r'}, {kBlue, 'b'}, {kGreen, 'g'}, {kYellow, 'y'}};

TEST(MetafileBitmapRecords, AOneBitSourceDibPaintsItsTableNotTheTextAndBackgroundColours) {
  // An EMR_BITBLT, SRCCOPY, of a bottom-up 4 x 2 1-bit DIB of red (0) and
  // blue (1), top row 1010, bottom row 0101, while the DC's text and
  // background colours are green and yellow: a DIB's table gives its
  // colours.
  MetafileBytes blt = Rec(EMR_BITBLT, 100 + 48 + 8);
  blt.Rect(1, 1, 4, 2).Pair(1, 1).Pair(4, 2).Dword(SRCCOPY).Pair(0, 0);
  blt.Dword(0x3F800000).Dword(0).Dword(0).Dword(0x3F800000).Dword(0).Dword(0);  // xformSrc: identity
  blt.Dword(RGB(255, 255, 255)).Dword(DIB_RGB_COLORS).Dword(100).Dword(48).Dword(148).Dword(8);
  blt.Dword(40).Long(4).Long(2).Word(1).Word(1).Dword(BI_RGB).Zeros(20).Dword(0x00FF0000).Dword(0x000000FF);
  blt.Byte(0x50).Zeros(3).Byte(0xA0).Zeros(3);
  EXPECT_EQ(
      Played({Rec(EMR_SETTEXTCOLOR, 12).Dword(kGreen), Rec(EMR_SETBKCOLOR, 12).Dword(kYellow), blt}, 6, 4, kLegend),
      Picture({"......", ".brbr.", ".rbrb.", "......"}));
}

TEST(MetafileBitmapRecords, AMonoBrushWithoutATablePaintsTextAndBackgroundInTheDibsRowOrder) {
  // EMR_CREATEMONOBRUSH in palette indices, as recorders write it: a
  // 40-byte header and no table; a bottom-up 4 x 4 DIB whose rows, 4 bytes
  // each, are from the bottom 1111, 0000, 0000, 1000. Its 0 bits paint the
  // text colour and its 1 bits the background colour, its last row on top.
  MetafileBytes brush = Rec(EMR_CREATEMONOBRUSH, 32 + 40 + 16);
  brush.Dword(1).Dword(DIB_PAL_INDICES).Dword(32).Dword(40).Dword(72).Dword(16);
  brush.Dword(40).Long(4).Long(4).Word(1).Word(1).Dword(BI_RGB).Zeros(20);
  brush.Byte(0xF0).Zeros(3).Zeros(4).Zeros(4).Byte(0x80).Zeros(3);
  MetafileBytes fill = Rec(EMR_BITBLT, 100);
  fill.Rect(0, 0, 3, 3).Pair(0, 0).Pair(4, 4).Dword(PATCOPY).Zeros(100 - 44);
  EXPECT_EQ(Played({Rec(EMR_SETTEXTCOLOR, 12).Dword(kGreen), Rec(EMR_SETBKCOLOR, 12).Dword(kYellow), brush,
                    Rec(EMR_SELECTOBJECT, 12).Dword(1), fill},
                   4, 4, kLegend),
            Picture({"yggg", "gggg", "gggg", "yyyy"}));
}

TEST(MetafileBitmapRecords, PaletteRecordsPlayAndKeepTheTableRight) {
  // A palette at index 1, selected, realised, changed, resized and deleted;
  // then a pen made at the same index draws.
  const std::vector<MetafileBytes> records = {
      Rec(EMR_CREATEPALETTE, 24).Dword(1).Word(0x300).Word(2).Dword(0x0000FF).Dword(0xFF0000),
      Rec(EMR_SELECTPALETTE, 12).Dword(1),
      Rec(EMR_REALIZEPALETTE, 8),
      Rec(EMR_SETPALETTEENTRIES, 24).Dword(1).Dword(1).Dword(1).Dword(0x00FF00),
      Rec(EMR_RESIZEPALETTE, 16).Dword(1).Dword(8),
      Rec(EMR_SELECTPALETTE, 12).Dword(0x80000000u | DEFAULT_PALETTE),
      Rec(EMR_DELETEOBJECT, 12).Dword(1),
      Rec(EMR_CREATEPEN, 28).Dword(1).Dword(PS_SOLID).Pair(1, 0).Dword(kBlue),
      Rec(EMR_SELECTOBJECT, 12).Dword(1),
      Rec(EMR_MOVETOEX, 16).Pair(0, 2),
      Rec(EMR_LINETO, 16).Pair(4, 2),
  };
  const std::vector<uint8_t> bytes = Metafile(records, 2);
  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  ASSERT_NE(metafile, nullptr);
  TestSurface s(6, 4);
  const RECT rect = {0, 0, kWidth, kHeight};
  EXPECT_TRUE(PlayEnhMetaFile(s.dc(), metafile, &rect));
  EXPECT_EQ(Picture(s.Rows(kBlue)), Picture({"......", "......", "####..", "......"}));
  DeleteEnhMetaFile(metafile);
}

// An EMR_MASKBLT over logical (4, 4) to (7, 6) with no source and a mask
// 1-bit DIB of 3 x 2 pixels (rows 0b101, 0b010 from the top) at the
// offsets given; the header may claim other bits per pixel and width.
MetafileBytes MaskRecord(DWORD offBmi, DWORD cbBmi, DWORD offBits, DWORD cbBits, WORD bitCount = 1,
                         DWORD rop4 = MAKEROP4(BLACKNESS, WHITENESS), LONG maskWidth = 3) {
  const DWORD size = 128 + 40 + 8 + 8;
  MetafileBytes r = Rec(EMR_MASKBLT, size);
  r.Rect(4, 4, 6, 5).Pair(4, 4).Pair(3, 2).Dword(rop4).Zeros(100 - 44);
  r.Long(0).Long(0).Dword(DIB_RGB_COLORS).Dword(offBmi).Dword(cbBmi).Dword(offBits).Dword(cbBits);
  r.Dword(40).Long(maskWidth).Long(2).Word(1).Word(bitCount).Dword(BI_RGB).Zeros(20);
  r.Dword(0).Dword(0x00FFFFFF);  // the table, black and white
  r.Dword(0x40).Dword(0xA0);     // bottom-up rows: 010 then 101
  return r;
}

TEST(MetafileBitmapRecords, AHandMadeMaskBltPaintsByItsMask) {
  std::vector<MetafileBytes> records;
  records.push_back(MaskRecord(128, 48, 176, 8));
  const std::vector<uint8_t> bytes = Metafile(records, 1);
  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  ASSERT_NE(metafile, nullptr);
  TestSurface s(kWidth, kHeight, kBlue);
  const RECT rect = {0, 0, kWidth, kHeight};
  EXPECT_TRUE(PlayEnhMetaFile(s.dc(), metafile, &rect));
  // BLACKNESS where the mask is 1, WHITENESS where it is 0.
  const std::vector<std::string> rows = s.Rows({{RGB(0, 0, 0), '#'}, {RGB(255, 255, 255), 'w'}, {kBlue, '.'}});
  EXPECT_EQ(rows[3].substr(3, 5), ".....");
  EXPECT_EQ(rows[4].substr(3, 5), ".#w#.");
  EXPECT_EQ(rows[5].substr(3, 5), ".w#w.");
  EXPECT_EQ(rows[6].substr(3, 5), ".....");
  DeleteEnhMetaFile(metafile);
}

TEST(MetafileBitmapRecords, BadBitmapRecordsArePassedOverAndTheRestPlays) {
  struct Case {
    const char* what;
    std::vector<MetafileBytes> records;
  };
  std::vector<Case> cases;
  cases.push_back({"the header's offset outside the record", {StretchDib(20, 20, 200)}});
  cases.push_back({"the header's size past the record", {StretchDib(20, 20, 80, 0x7FFFFFF0)}});
  cases.push_back({"the bits' offset near 2^32", {StretchDib(20, 20, 80, 48, 0xFFFFFFFC)}});
  cases.push_back({"the bits one byte short", {StretchDib(20, 20, 80, 48, 128, 7)}});
  cases.push_back(
      {"a header claiming more rows than the bits hold", {StretchDib(20, 20, 80, 48, 128, 8, kDibRecordSize, -3)}});
  cases.push_back({"a header of 2^30 rows", {StretchDib(20, 20, 80, 48, 128, 8, kDibRecordSize, 0x40000000)}});
  cases.push_back({"a table cut off by cbBmi", {StretchDib(20, 20, 80, 44)}});
  cases.push_back({"a record cut before its DIB fields", {Rec(EMR_STRETCHDIBITS, 40).Zeros(32)}});
  cases.push_back({"a BitBlt needing a source with none",
                   {Rec(EMR_BITBLT, 100).Rect(0, 0, 9, 9).Rect(0, 0, 9, 9).Dword(SRCCOPY).Zeros(100 - 44)}});
  cases.push_back({"a StretchBlt cut before its source extents",
                   {Rec(EMR_STRETCHBLT, 100).Rect(0, 0, 9, 9).Rect(0, 0, 9, 9).Dword(SRCCOPY).Zeros(100 - 44)}});
  cases.push_back({"a SetDIBitsToDevice whose first scan line is past the DIB",
                   {Rec(EMR_SETDIBITSTODEVICE, 76 + 40 + 4)
                        .Rect(0, 0, 0, 0)
                        .Pair(20, 20)
                        .Pair(0, 0)
                        .Pair(1, 1)
                        .Dword(76)
                        .Dword(40)
                        .Dword(116)
                        .Dword(4)
                        .Dword(DIB_RGB_COLORS)
                        .Dword(5)
                        .Dword(1)
                        .Dword(40)
                        .Long(1)
                        .Long(1)
                        .Word(1)
                        .Word(32)
                        .Zeros(24)
                        .Dword(0)}});
  cases.push_back({"a mono brush of a 4-bit DIB",
                   {Rec(EMR_CREATEMONOBRUSH, 32 + 48 + 8)
                        .Dword(1)
                        .Dword(DIB_RGB_COLORS)
                        .Dword(32)
                        .Dword(48)
                        .Dword(80)
                        .Dword(8)
                        .Dword(40)
                        .Long(2)
                        .Long(2)
                        .Word(1)
                        .Word(4)
                        .Dword(BI_RGB)
                        .Zeros(12)
                        .Dword(2)
                        .Dword(0)
                        .Dword(0)
                        .Dword(0xFFFFFF)
                        .Zeros(8)}});
  cases.push_back({"a mono brush in palette indices of a 4-bit DIB",
                   {Rec(EMR_CREATEMONOBRUSH, 32 + 40 + 4)
                        .Dword(1)
                        .Dword(DIB_PAL_INDICES)
                        .Dword(32)
                        .Dword(40)
                        .Dword(72)
                        .Dword(4)
                        .Dword(40)
                        .Long(1)
                        .Long(1)
                        .Word(1)
                        .Word(4)
                        .Dword(BI_RGB)
                        .Zeros(20)
                        .Zeros(4)}});
  cases.push_back({"a DIB brush in palette indices",
                   {Rec(EMR_CREATEDIBPATTERNBRUSHPT, 32 + 44 + 4)
                        .Dword(1)
                        .Dword(DIB_PAL_COLORS)
                        .Dword(32)
                        .Dword(44)
                        .Dword(76)
                        .Dword(4)
                        .Dword(40)
                        .Long(1)
                        .Long(1)
                        .Word(1)
                        .Word(1)
                        .Dword(BI_RGB)
                        .Zeros(20)
                        .Word(0)
                        .Word(1)
                        .Zeros(4)}});
  cases.push_back({"palette entries past the palette",
                   {Rec(EMR_CREATEPALETTE, 20).Dword(1).Word(0x300).Word(1).Dword(0),
                    Rec(EMR_SETPALETTEENTRIES, 24).Dword(1).Dword(1).Dword(1).Dword(0)}});
  cases.push_back({"a palette of more entries than its record",
                   {Rec(EMR_CREATEPALETTE, 20).Dword(1).Word(0x300).Word(0xFFFF).Dword(0)}});
  cases.push_back({"selecting a palette index that holds none", {Rec(EMR_SELECTPALETTE, 12).Dword(1)}});
  cases.push_back({"a mask blit shorter than its fixed part", {Rec(EMR_MASKBLT, 12).Dword(0)}});
  cases.push_back({"an AlphaBlend cut before its source extents",
                   {Rec(EMR_ALPHABLEND, 100).Rect(0, 0, 9, 9).Rect(0, 0, 9, 9).Dword(0x00FF0000).Zeros(100 - 44)}});
  cases.push_back({"an AlphaBlend without a source",
                   {Rec(EMR_ALPHABLEND, 108).Rect(0, 0, 9, 9).Rect(0, 0, 9, 9).Dword(0x00FF0000).Zeros(108 - 44)}});
  cases.push_back({"a MaskBlt whose mask lies past the record", {MaskRecord(200, 40, 168, 4)}});
  cases.push_back({"a MaskBlt whose mask bits are short", {MaskRecord(128, 48, 176, 4)}});
  cases.push_back({"a MaskBlt whose mask is not monochrome",
                   {MaskRecord(128, 48, 176, 8, /*bitCount=*/32, MAKEROP4(BLACKNESS, WHITENESS), /*maskWidth=*/1)}});
  cases.push_back({"a MaskBlt of a ROP that reads a source, with none",
                   {MaskRecord(128, 48, 176, 8, 1, MAKEROP4(SRCCOPY, BLACKNESS))}});
  cases.push_back({"a MaskBlt whose mask does not cover the destination",
                   {MaskRecord(128, 48, 176, 8, 1, MAKEROP4(BLACKNESS, WHITENESS), /*maskWidth=*/2)}});

  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<MetafileBytes> records = std::move(c.records);
    records.push_back(RedPixel());
    const std::vector<uint8_t> bytes = Metafile(records, 2);
    HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    ASSERT_NE(metafile, nullptr);
    TestSurface s(kWidth, kHeight);
    const RECT rect = {0, 0, kWidth, kHeight};
    SetLastError(0);
    EXPECT_FALSE(PlayEnhMetaFile(s.dc(), metafile, &rect));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    EXPECT_EQ(s.At(5, 6), RGB(255, 0, 0));  // the record after the bad one played
    EXPECT_EQ(InkedPixels(s), 1);
    DeleteEnhMetaFile(metafile);
  }
}

}  // namespace
