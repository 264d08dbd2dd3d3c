// EMR_ANGLEARC, EMR_POLYDRAW and EMR_POLYDRAW16: AngleArc and PolyDraw
// recorded on a metafile DC plays
// back to the pixels drawn directly, in both point sizes; records whose
// points or types do not fit, or whose types make no figures, are passed
// over while the rest plays.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/metafile_bytes.h"
#include "test_surface.h"
#include "windows.h"

namespace {

// 48 x 27 pixels of the 1920 x 1080 display of 508 x 286 mm, in 0.01 mm
// (48 * 50800 / 1920 and 27 * 28600 / 1080, both exact).
constexpr int kWidth = 48, kHeight = 27;
constexpr RECT kFrame = {0, 0, 1270, 715};
// As large as the frame is in pixels, so playback neither stretches nor shrinks and pixels can be
// compared one to one.
constexpr RECT kRect = {0, 0, kWidth, kHeight};

// Runs unchanged on a surface and on a recording DC. Most calls start from the position the one
// before left, so a playback that loses the current position shows up as moved lines.
void Figures(HDC dc) {
  MoveToEx(dc, 2, 24, nullptr);
  const POINT points[] = {{10, 2}, {20, 2}, {20, 12}, {2, 12}, {30, 4}, {34, 30}, {44, 0}, {46, 20}};
  // The line and the first curve close back to (2, 24), where MoveToEx began the figure; the
  // second figure stays open and ends at (46, 20), where the next LineTo starts.
  const BYTE types[] = {PT_LINETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO | PT_CLOSEFIGURE,
                        PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO};
  PolyDraw(dc, points, types, 8);
  LineTo(dc, 40, 25);
  const POINT far[] = {{40000, 5}, {30, 20}};  // beyond 16 bits: the 32-bit form
  const BYTE lines[] = {PT_MOVETO, PT_LINETO};
  PolyDraw(dc, far, lines, 2);
  AngleArc(dc, 12, 14, 9, 30, 250);
  SetArcDirection(dc, AD_CLOCKWISE);
  // A negative sweep, drawn after the arc direction was changed, next to the positive sweep above.
  AngleArc(dc, 36, 14, 7, 0, -120);
  LineTo(dc, 47, 26);
}

TEST(MetafileCurveRecords, AngleArcAndPolyDrawPlayBackToTheSamePixels) {
  TestSurface direct(kWidth, kHeight), played(kWidth, kHeight);
  Figures(direct.dc());
  HDC recording = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
  Figures(recording);
  HENHMETAFILE metafile = CloseEnhMetaFile(recording);
  ASSERT_NE(metafile, nullptr);
  EXPECT_TRUE(PlayEnhMetaFile(played.dc(), metafile, &kRect));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(direct.At(x, y), played.At(x, y)) << x << "," << y;
  // Two blank surfaces would also compare equal, so this makes sure that something was drawn.
  EXPECT_GT(InkedPixels(played), 60);
  DeleteEnhMetaFile(metafile);
}

MetafileBytes Rec(uint32_t type, uint32_t size) { return RecordStart(type, size); }

TEST(MetafileCurveRecords, BadRecordsArePassedOverAndTheRestPlays) {
  struct Case {
    const char* what;
    MetafileBytes record;
  };
  std::vector<Case> cases;
  // 8 bytes of type and size, 8 of centre, 4 of radius and 4 of start angle make 24; the sweep
  // would need 28.
  cases.push_back({"an angle arc without its sweep", std::move(Rec(EMR_ANGLEARC, 24).Pair(5, 5).Dword(3).Float(0))});
  cases.push_back({"an angle arc of no number",
                   std::move(Rec(EMR_ANGLEARC, 28).Pair(5, 5).Dword(3).Float(0).Float(std::nanf("")))});
  cases.push_back({"a flood fill without its mode", std::move(Rec(EMR_EXTFLOODFILL, 20).Pair(5, 5).Dword(0))});
  cases.push_back({"a flood fill of another mode", std::move(Rec(EMR_EXTFLOODFILL, 24).Pair(5, 5).Dword(0).Dword(7))});
  // The bounds end at byte 24, just where the count would begin.
  cases.push_back({"no count", std::move(Rec(EMR_POLYDRAW16, 24).Rect(0, 0, 9, 9))});
  // Two 4-byte points after the 28 bytes up to the count fill all 36, leaving no room for the two
  // types.
  cases.push_back({"types past the record",
                   std::move(Rec(EMR_POLYDRAW16, 36).Rect(0, 0, 9, 9).Dword(2).Short(1).Short(1).Short(5).Short(5))});
  cases.push_back(
      {"points past the record",
       std::move(Rec(EMR_POLYDRAW, 40).Rect(0, 0, 9, 9).Dword(2).Pair(1, 1).Byte(PT_MOVETO).Byte(PT_LINETO).Zeros(2))});
  // 0x20000001 points of 8 bytes are 0x100000008 bytes, which is 8 in 32 bits: exactly the one
  // point present. A size check must not multiply in 32 bits.
  cases.push_back(
      {"a count that wraps",
       std::move(Rec(EMR_POLYDRAW, 40).Rect(0, 0, 9, 9).Dword(0x20000001).Pair(1, 1).Byte(PT_MOVETO).Zeros(3))});
  // The sizes fit here, 28 + 8 + 4 = 40, but PT_BEZIERTO points must come in threes and only one
  // follows the move.
  cases.push_back({"types that make no figure", std::move(Rec(EMR_POLYDRAW16, 40)
                                                              .Rect(0, 0, 9, 9)
                                                              .Dword(2)
                                                              .Short(1)
                                                              .Short(1)
                                                              .Short(5)
                                                              .Short(5)
                                                              .Byte(PT_MOVETO)
                                                              .Byte(PT_BEZIERTO)
                                                              .Zeros(2))});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> bytes =
        MetafileOf({c.record, std::move(Rec(EMR_SETPIXELV, 20).Pair(20, 20).Dword(RGB(255, 0, 0)))}, 1,
                   {0, 0, kWidth - 1, kHeight - 1}, kFrame);
    HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    ASSERT_NE(metafile, nullptr);
    TestSurface s(kWidth, kHeight);
    // Cleared so that an error left by an earlier case cannot satisfy the check below.
    SetLastError(0);
    EXPECT_FALSE(PlayEnhMetaFile(s.dc(), metafile, &kRect));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    EXPECT_EQ(s.At(20, 20), RGB(255, 0, 0));
    // The red pixel alone: the bad record before it drew nothing, not even a part.
    EXPECT_EQ(InkedPixels(s), 1);
    DeleteEnhMetaFile(metafile);
  }
}

}  // namespace
