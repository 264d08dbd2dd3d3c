// The records of scaling, the meta region, the layout and colour
// management: scaled extents recorded on a metafile DC play back to the
// pixels drawn directly; EMR_SETMETARGN keeps later clips inside the clip
// it found; a layout other than 0 and records cut short are passed over;
// the colour management records play as nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/metafile_bytes.h"
#include "test_surface.h"
#include "windows.h"

namespace {

// 48 x 27 pixels of the 1920 x 1080 display of 508 x 286 mm, in 0.01 mm
// (48 * 50800 / 1920 and 27 * 28600 / 1080, both exact).
constexpr int kWidth = 48, kHeight = 27;
constexpr RECT kFrame = {0, 0, 1270, 715};
constexpr RECT kRect = {0, 0, kWidth, kHeight};

// Drawn in GM_ADVANCED: there a shape's box is recorded as given, while a
// GM_COMPATIBLE box at more than one pixel a unit cannot be recorded with
// its right and bottom edges left out in whole units.
void ScaledDrawing(HDC dc) {
  SetGraphicsMode(dc, GM_ADVANCED);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 10, 10, nullptr);
  SetViewportExtEx(dc, 10, 10, nullptr);
  ScaleViewportExtEx(dc, 3, 2, 2, 1, nullptr);  // 15 x 20
  Rectangle(dc, 1, 1, 8, 6);
  ScaleWindowExtEx(dc, 2, 1, 1, 1, nullptr);  // 20 x 10: half as wide again
  Ellipse(dc, 10, 2, 40, 10);
}

TEST(MetafilePageRecords, ScaledExtentsPlayBackToTheSamePixels) {
  TestSurface direct(kWidth, kHeight), played(kWidth, kHeight);
  ScaledDrawing(direct.dc());
  HDC recording = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
  ScaledDrawing(recording);
  HENHMETAFILE metafile = CloseEnhMetaFile(recording);
  ASSERT_NE(metafile, nullptr);
  EXPECT_TRUE(PlayEnhMetaFile(played.dc(), metafile, &kRect));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(direct.At(x, y), played.At(x, y)) << x << "," << y;
  EXPECT_GT(InkedPixels(played), 40);
  DeleteEnhMetaFile(metafile);
}

MetafileBytes Rec(uint32_t type, uint32_t size) { return RecordStart(type, size); }

HENHMETAFILE Metafile(const std::vector<MetafileBytes>& records) {
  const std::vector<uint8_t> bytes = MetafileOf(records, 1, {0, 0, kWidth - 1, kHeight - 1}, kFrame);
  return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
}

// A black block over the whole picture, by EMR_BITBLT with BLACKNESS.
MetafileBytes Blackness() {
  MetafileBytes b = Rec(EMR_BITBLT, 100);
  b.Rect(0, 0, kWidth - 1, kHeight - 1).Pair(0, 0).Pair(kWidth, kHeight).Dword(BLACKNESS).Pair(0, 0);
  b.Float(1).Float(0).Float(0).Float(1).Float(0).Float(0);  // xformSrc
  return std::move(b.Zeros(24));                            // bkColorSrc .. cbBitsSrc
}

// After EMR_SETMETARGN, a clip set back to none is the meta region, and a
// clip set wider stays inside it.
TEST(MetafilePageRecords, TheMetaRegionBoundsLaterClips) {
  struct Case {
    const char* what;
    std::vector<MetafileBytes> records;
  };
  std::vector<Case> cases;
  cases.push_back({"the clip set back to none",
                   {Rec(EMR_INTERSECTCLIPRECT, 24).Rect(2, 3, 10, 8), Rec(EMR_SETMETARGN, 8),
                    Rec(EMR_EXTSELECTCLIPRGN, 16).Dword(0).Dword(RGN_COPY), Blackness()}});
  cases.push_back({"a wider clip",
                   {Rec(EMR_INTERSECTCLIPRECT, 24).Rect(2, 3, 10, 8), Rec(EMR_SETMETARGN, 8),
                    Rec(EMR_EXTSELECTCLIPRGN, 16 + 48)
                        .Dword(48)
                        .Dword(RGN_COPY)
                        .Dword(32)
                        .Dword(RDH_RECTANGLES)
                        .Dword(1)
                        .Dword(16)
                        .Rect(0, 0, kWidth, kHeight)
                        .Rect(0, 0, kWidth, kHeight),
                    Blackness()}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HENHMETAFILE metafile = Metafile(c.records);
    ASSERT_NE(metafile, nullptr);
    TestSurface s(kWidth, kHeight);
    EXPECT_TRUE(PlayEnhMetaFile(s.dc(), metafile, &kRect));
    EXPECT_EQ(InkedPixels(s), 8 * 5);
    EXPECT_EQ(s.At(2, 3), RGB(0, 0, 0));
    EXPECT_EQ(s.At(9, 7), RGB(0, 0, 0));
    EXPECT_EQ(s.At(10, 7), RGB(255, 255, 255));
    DeleteEnhMetaFile(metafile);
  }
}

// Records that change nothing on our surfaces play as nothing; ones cut
// short, and a layout our DCs do not draw in, are passed over. A red pixel
// after each shows the rest plays.
TEST(MetafilePageRecords, LayoutAndColourRecords) {
  struct Case {
    const char* what;
    MetafileBytes record;
    bool played;
  };
  MetafileBytes colourSpaceW = Rec(EMR_CREATECOLORSPACEW, 12 + 588 + 8 + 4);
  colourSpaceW.Dword(1).Zeros(588).Dword(0).Dword(4).Dword(0);
  MetafileBytes colourSpaceWShort = Rec(EMR_CREATECOLORSPACEW, 12 + 588 + 8 + 4);
  colourSpaceWShort.Dword(1).Zeros(588).Dword(0).Dword(8).Dword(0);  // cbData past the record
  std::vector<Case> cases;
  cases.push_back({"the left-to-right layout", Rec(EMR_SETLAYOUT, 12).Dword(0), true});
  cases.push_back({"LAYOUT_RTL", Rec(EMR_SETLAYOUT, 12).Dword(1), false});
  cases.push_back({"LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED", Rec(EMR_SETLAYOUT, 12).Dword(9), false});
  cases.push_back({"a layout without its value", Rec(EMR_SETLAYOUT, 8), false});
  cases.push_back({"ICM on", Rec(EMR_SETICMMODE, 12).Dword(2), true});
  cases.push_back({"an ICM mode without its value", Rec(EMR_SETICMMODE, 8), false});
  cases.push_back({"a colour adjustment", std::move(Rec(EMR_SETCOLORADJUSTMENT, 32).Word(24).Zeros(22)), true});
  cases.push_back({"a colour adjustment cut short", std::move(Rec(EMR_SETCOLORADJUSTMENT, 28).Zeros(20)), false});
  cases.push_back({"a colour space", std::move(Rec(EMR_CREATECOLORSPACE, 340).Dword(1).Zeros(328)), true});
  cases.push_back({"a colour space cut short", std::move(Rec(EMR_CREATECOLORSPACE, 336).Dword(1).Zeros(324)), false});
  cases.push_back({"a wide colour space with its data", std::move(colourSpaceW), true});
  cases.push_back({"a wide colour space whose data runs past it", std::move(colourSpaceWShort), false});
  cases.push_back({"selecting a colour space", Rec(EMR_SETCOLORSPACE, 12).Dword(1), true});
  cases.push_back({"deleting a colour space", Rec(EMR_DELETECOLORSPACE, 12).Dword(1), true});
  cases.push_back({"scaling by a zero denominator", std::move(Rec(EMR_SCALEVIEWPORTEXTEX, 24).Pair(1, 0).Pair(1, 1)),
                   true});  // ignored in MM_TEXT, as the call is
  cases.push_back({"scaling cut short", std::move(Rec(EMR_SCALEWINDOWEXTEX, 20).Pair(1, 1).Long(1)), false});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    HENHMETAFILE metafile = Metafile({c.record, std::move(Rec(EMR_SETPIXELV, 20).Pair(20, 20).Dword(RGB(255, 0, 0)))});
    ASSERT_NE(metafile, nullptr);
    TestSurface s(kWidth, kHeight);
    SetLastError(0);
    EXPECT_EQ(PlayEnhMetaFile(s.dc(), metafile, &kRect), c.played ? TRUE : FALSE);
    if (!c.played) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    }
    EXPECT_EQ(s.At(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(InkedPixels(s), 1);
    DeleteEnhMetaFile(metafile);
  }
}

TEST(MetafilePageRecords, ABadScaleInTheScalableModesIsPassedOver) {
  HENHMETAFILE metafile = Metafile({Rec(EMR_SETMAPMODE, 12).Dword(MM_ANISOTROPIC),
                                    std::move(Rec(EMR_SCALEVIEWPORTEXTEX, 24).Pair(1, 0).Pair(1, 1)),
                                    std::move(Rec(EMR_SETPIXELV, 20).Pair(20, 20).Dword(RGB(255, 0, 0)))});
  ASSERT_NE(metafile, nullptr);
  TestSurface s(kWidth, kHeight);
  EXPECT_FALSE(PlayEnhMetaFile(s.dc(), metafile, &kRect));
  EXPECT_EQ(s.At(20, 20), RGB(255, 0, 0));
  DeleteEnhMetaFile(metafile);
}

}  // namespace
