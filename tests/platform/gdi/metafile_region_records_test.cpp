// The region drawing records: FillRgn, FrameRgn, InvertRgn and PaintRgn
// recorded on a metafile DC play back to the pixels the same calls draw
// directly; hand-made records with a stock brush play; records whose
// RGNDATA or brush index do not hold are passed over while the rest plays.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/metafile_bytes.h"
#include "support/scoped_gdi_object.h"
#include "test_surface.h"
#include "windows.h"

namespace {

// The picture's frame: 48 x 27 pixels of the 1920 x 1080 display of
// 508 x 286 mm a metafile DC made without a reference DC records for, in
// 0.01 mm (48 * 50800 / 1920 and 27 * 28600 / 1080, both exact).
constexpr int kWidth = 48, kHeight = 27;
constexpr RECT kFrame = {0, 0, 1270, 715};

using Drawing = std::function<void(HDC)>;

HRGN Ring() {
  HRGN outer = CreateRectRgn(2, 2, 14, 12);
  ScopedGdiObject<HRGN> hole(CreateRectRgn(5, 5, 9, 8));
  CombineRgn(outer, outer, hole, RGN_DIFF);
  return outer;
}

struct Scene {
  const char* name;
  Drawing draw;
};

std::vector<Scene> Scenes() {
  return {
      {"FillRgn with a hatched brush, then the brush deleted",
       [](HDC dc) {
         ScopedGdiObject<HRGN> ring(Ring());
         HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 200));
         FillRgn(dc, ring, hatch);
         DeleteObject(hatch);
         HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
         OffsetRgn(ring, 16, 8);
         FillRgn(dc, ring, red);
         DeleteObject(red);
       }},
      {"FillRgn with a stock brush and the ROP2",
       [](HDC dc) {
         ScopedGdiObject<HRGN> ring(Ring());
         FillRgn(dc, ring, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
         SetROP2(dc, R2_NOTCOPYPEN);
         OffsetRgn(ring, 14, 6);
         FillRgn(dc, ring, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
       }},
      {"FrameRgn, PaintRgn and InvertRgn under a mapping",
       [](HDC dc) {
         ScopedGdiObject<HRGN> ring(Ring());
         HBRUSH green = CreateSolidBrush(RGB(0, 150, 0));
         FrameRgn(dc, ring, green, 2, 1);
         SetViewportOrgEx(dc, 15, 3, nullptr);
         HGDIOBJ old = SelectObject(dc, green);
         PaintRgn(dc, ring);
         SelectObject(dc, old);
         DeleteObject(green);
         SetViewportOrgEx(dc, 8, 8, nullptr);
         InvertRgn(dc, ring);
       }},
  };
}

TEST(MetafileRegionRecords, RecordedRegionDrawingsPlayBackToTheSamePixels) {
  for (const Scene& scene : Scenes()) {
    SCOPED_TRACE(scene.name);
    TestSurface direct(kWidth, kHeight), played(kWidth, kHeight);
    scene.draw(direct.dc());
    HDC recording = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
    scene.draw(recording);
    HENHMETAFILE metafile = CloseEnhMetaFile(recording);
    ASSERT_NE(metafile, nullptr);
    const RECT rect = {0, 0, kWidth, kHeight};
    EXPECT_TRUE(PlayEnhMetaFile(played.dc(), metafile, &rect));
    EXPECT_EQ(Differences(direct, played), "");
    int inked = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) inked += played.At(x, y) != RGB(255, 255, 255);
    EXPECT_GT(inked, 20);
    DeleteEnhMetaFile(metafile);
  }
}

// ---- Hand-made records ----------------------------------------------------------

MetafileBytes Rec(uint32_t type, uint32_t size) { return RecordStart(type, size); }

std::vector<uint8_t> Metafile(const std::vector<MetafileBytes>& records, uint16_t handles) {
  return MetafileOf(records, handles, {0, 0, kWidth - 1, kHeight - 1}, kFrame);
}

// RGNDATA of one rectangle: header (dwSize, iType, nCount, nRgnSize,
// rcBound), then the rectangle.
MetafileBytes& OneRect(MetafileBytes& b, uint32_t count, uint32_t rgnSize, int left, int top, int right, int bottom) {
  return b.Dword(32)
      .Dword(RDH_RECTANGLES)
      .Dword(count)
      .Dword(rgnSize)
      .Rect(left, top, right, bottom)
      .Rect(left, top, right, bottom);
}

MetafileBytes FillRgnRecord(uint32_t brush, uint32_t dataSize, uint32_t count, uint32_t rgnSize) {
  MetafileBytes b = Rec(EMR_FILLRGN, 32 + 48);
  b.Rect(0, 0, 9, 9).Dword(dataSize).Dword(brush);
  OneRect(b, count, rgnSize, 2, 3, 6, 5);
  return b;
}

MetafileBytes RedPixel() { return std::move(Rec(EMR_SETPIXELV, 20).Pair(20, 20).Dword(RGB(255, 0, 0))); }

HENHMETAFILE FromBytes(const std::vector<uint8_t>& bytes) {
  return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
}

TEST(MetafileRegionRecords, HandMadeRecordsPlay) {
  struct Case {
    const char* what;
    std::vector<MetafileBytes> records;
    COLORREF inside;  // at (3, 3)
  };
  MetafileBytes paint = Rec(EMR_PAINTRGN, 28 + 48);
  paint.Rect(0, 0, 9, 9).Dword(48);
  OneRect(paint, 1, 16, 2, 3, 6, 5);
  MetafileBytes invert = Rec(EMR_INVERTRGN, 28 + 48);
  invert.Rect(0, 0, 9, 9).Dword(48);
  OneRect(invert, 1, 16, 2, 3, 6, 5);
  MetafileBytes frame = Rec(EMR_FRAMERGN, 40 + 48);
  frame.Rect(0, 0, 9, 9).Dword(48).Dword(ENHMETA_STOCK_OBJECT | BLACK_BRUSH).Pair(1, 1);
  OneRect(frame, 1, 16, 2, 3, 6, 5);
  std::vector<Case> cases;
  cases.push_back({"FillRgn with a stock brush", {FillRgnRecord(ENHMETA_STOCK_OBJECT | BLACK_BRUSH, 48, 1, 16)}, 0});
  cases.push_back(
      {"FillRgn whose nRgnSize is left 0", {FillRgnRecord(ENHMETA_STOCK_OBJECT | BLACK_BRUSH, 48, 1, 0)}, 0});
  cases.push_back({"PaintRgn with the playing's white brush after a stock black one",
                   {Rec(EMR_SELECTOBJECT, 12).Dword(ENHMETA_STOCK_OBJECT | BLACK_BRUSH), paint},
                   0});
  cases.push_back({"InvertRgn", {invert}, 0});
  cases.push_back({"FrameRgn", {frame}, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HENHMETAFILE metafile = FromBytes(Metafile(c.records, 1));
    ASSERT_NE(metafile, nullptr);
    TestSurface s(kWidth, kHeight);
    const RECT rect = {0, 0, kWidth, kHeight};
    EXPECT_TRUE(PlayEnhMetaFile(s.dc(), metafile, &rect));
    EXPECT_EQ(s.At(3, 3), c.inside);
    EXPECT_EQ(s.At(6, 3), RGB(255, 255, 255));  // the right edge is left out
    EXPECT_EQ(s.At(3, 5), RGB(255, 255, 255));  // and the bottom
    DeleteEnhMetaFile(metafile);
  }
}

TEST(MetafileRegionRecords, BadRecordsArePassedOverAndTheRestPlays) {
  struct Case {
    const char* what;
    std::vector<MetafileBytes> records;
  };
  const uint32_t black = ENHMETA_STOCK_OBJECT | BLACK_BRUSH;
  std::vector<Case> cases;
  cases.push_back({"a fill without its brush index", {Rec(EMR_FILLRGN, 28).Rect(0, 0, 9, 9).Dword(0)}});
  cases.push_back({"region data past the record", {FillRgnRecord(black, 52, 1, 16)}});
  cases.push_back({"region data that wraps 32 bits", {FillRgnRecord(black, 0xFFFFFFF0u, 1, 16)}});
  cases.push_back({"region data smaller than its header", {FillRgnRecord(black, 20, 1, 16)}});
  cases.push_back({"a rectangle count past the data", {FillRgnRecord(black, 48, 2, 32)}});
  cases.push_back({"a rectangle count that wraps", {FillRgnRecord(black, 48, 0x10000001, 16)}});
  cases.push_back({"nRgnSize past the data", {FillRgnRecord(black, 48, 1, 17)}});
  cases.push_back({"a brush index outside the table", {FillRgnRecord(3, 48, 1, 16)}});
  cases.push_back({"a brush index of a free entry", {FillRgnRecord(1, 48, 1, 16)}});
  cases.push_back({"a brush index naming a pen",
                   {Rec(EMR_CREATEPEN, 28).Dword(1).Dword(PS_SOLID).Pair(1, 0).Dword(0), FillRgnRecord(1, 48, 1, 16)}});
  cases.push_back({"a stock index that is no brush", {FillRgnRecord(ENHMETA_STOCK_OBJECT | BLACK_PEN, 48, 1, 16)}});
  cases.push_back({"a frame of width 0",
                   {Rec(EMR_FRAMERGN, 88)
                        .Rect(0, 0, 9, 9)
                        .Dword(48)
                        .Dword(black)
                        .Pair(0, 1)
                        .Dword(32)
                        .Dword(RDH_RECTANGLES)
                        .Dword(1)
                        .Dword(16)
                        .Rect(2, 3, 6, 5)
                        .Rect(2, 3, 6, 5)}});
  cases.push_back({"an invert whose header's size points past the data",
                   {Rec(EMR_INVERTRGN, 76)
                        .Rect(0, 0, 9, 9)
                        .Dword(48)
                        .Dword(64)
                        .Dword(RDH_RECTANGLES)
                        .Dword(0)
                        .Dword(0)
                        .Rect(0, 0, 0, 0)
                        .Rect(2, 3, 6, 5)}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<MetafileBytes> records = c.records;
    records.push_back(RedPixel());
    HENHMETAFILE metafile = FromBytes(Metafile(records, 2));
    ASSERT_NE(metafile, nullptr);
    TestSurface s(kWidth, kHeight);
    const RECT rect = {0, 0, kWidth, kHeight};
    SetLastError(0);
    EXPECT_FALSE(PlayEnhMetaFile(s.dc(), metafile, &rect));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    EXPECT_EQ(s.At(3, 3), RGB(255, 255, 255));
    EXPECT_EQ(s.At(20, 20), RGB(255, 0, 0));
    DeleteEnhMetaFile(metafile);
  }
}

}  // namespace
