// The bitmap and DIB steps through the call trace: the exact calls of each
// step, the flip of a negative destination height written back into the
// record, the inside clip of the DIB kinds, and the depth rules of the
// halftone step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "job/plot_context.h"
#include "player_fixture.h"
#include "record/instruction.h"
#include "record/raster_records.h"
#include "support/scoped_gdi_object.h"

namespace {

using ::testing::ElementsAre;

std::string DibCall(int x, int y, int width, int height, int sx, int sy, int sw, int sh, UINT usage, DWORD rop) {
  char text[256];
  snprintf(text, sizeof text,
           "StretchDIBits(x=%d, y=%d, width=%d, height=%d, sourceX=%d, sourceY=%d, sourceWidth=%d, sourceHeight=%d, "
           "usage=%u, rop=0x%08lX)",
           x, y, width, height, sx, sy, sw, sh, usage, static_cast<unsigned long>(rop));
  return text;
}

// A DIB of `width` x `height` pixels (negative: top-down) at `bits` per
// pixel, with a two-entry colour table up to 8 bits and each pixel byte
// numbered from 1.
struct TestDib {
  TestDib(LONG width, LONG height, WORD bits) {
    header = {sizeof(BITMAPINFOHEADER), width, height, 1, bits, BI_RGB, 0, 0, 0, bits <= 8 ? 2u : 0u, 0};
    colors[0] = {0, 0, 0, 0};
    colors[1] = {255, 255, 255, 0};
    const size_t rowBytes = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    pixels.resize(rowBytes * static_cast<size_t>(height < 0 ? -height : height));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<BYTE>(i + 1);
  }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&header); }
  BITMAPINFOHEADER header;
  RGBQUAD colors[256] = {};
  std::vector<BYTE> pixels;
};

class DibStepTest : public PlayerTest {
 protected:
  // The record and pixels of the last S_StretchDIBits or S_DrawDIB.
  DibParams* LastParams() { return static_cast<DibParams*>(Last()->param); }
  const BYTE* LastPixels(const TestDib& dib) {
    const DWORD tableEnd = 40 + 4 * dib.header.biClrUsed;
    return static_cast<const BYTE*>(Last()->data) + tableEnd;
  }
};

TEST_F(DibStepTest, StretchBltDrawsTheCopyFromAMemoryDcWithSrccopy) {
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  ScopedGdiObject<HBITMAP> section(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ASSERT_NE(section.get(), nullptr);
  ASSERT_EQ(plot::StretchBlt(device(), 5, 6, 30, 20, section, 0, 1, 3, -1), 1);
  const Lines steps = PlayedSteps();
  ASSERT_EQ(steps.size(), 4u) << ::testing::PrintToString(steps);
  EXPECT_EQ(steps[0], "SaveDC()");
  EXPECT_EQ(steps[1], "CreateCompatibleDC()");
  EXPECT_THAT(steps[2], ::testing::StartsWith("StretchBlt(x=5, y=6, width=30, height=20, source="));
  EXPECT_THAT(steps[2], ::testing::EndsWith("sourceX=0, sourceY=1, sourceWidth=3, sourceHeight=-1, rop=0x00CC0020)"));
  EXPECT_EQ(steps[3], "RestoreDC(savedDC=1)");
}

// Without the inside clip the DIB goes to StretchDIBits with the recorded
// raster operation and usage; a negative destination height is made
// upright: recorded at y 500 with height -200, drawn at y 300 with height
// 200, the rows flipped, and the record holding 300 and 200 afterwards.
TEST_F(DibStepTest, StretchDIBitsFlipsANegativeHeightIntoTheRecord) {
  TestDib dib(2, 3, 32);
  ASSERT_EQ(plot::StretchDIBits(device(), 7, 500, 40, -200, 0, 0, 2, 3, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS,
                                SRCINVERT),
            1);
  EXPECT_THAT(PlayedSteps(),
              ElementsAre("SaveDC()", DibCall(7, 300, 40, 200, 0, 0, 2, 3, 0, SRCINVERT), "RestoreDC(savedDC=1)"));
  EXPECT_EQ(LastParams()->yDest, 300);
  EXPECT_EQ(LastParams()->destHeight, 200);
  // Rows of 8 bytes: the last row first.
  const BYTE* pixels = LastPixels(dib);
  EXPECT_EQ(memcmp(pixels, dib.pixels.data() + 16, 8), 0);
  EXPECT_EQ(memcmp(pixels + 8, dib.pixels.data() + 8, 8), 0);
  EXPECT_EQ(memcmp(pixels + 16, dib.pixels.data(), 8), 0);
}

TEST_F(DibStepTest, APositiveHeightLeavesRecordAndRowsAsTheyWere) {
  TestDib dib(2, 3, 32);
  ASSERT_EQ(plot::DrawDIB(device(), 7, 500, 40, 200, 0, 0, 2, 3, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS, 0), 1);
  PlayedSteps();
  EXPECT_EQ(LastParams()->yDest, 500);
  EXPECT_EQ(LastParams()->destHeight, 200);
  EXPECT_EQ(memcmp(LastPixels(dib), dib.pixels.data(), dib.pixels.size()), 0);
}

// DrawDIB draws in HALFTONE; a 1-bit DIB with SRCAND whatever was recorded,
// 8 and 24 bits not at all, with the DC's state put back.
TEST_F(DibStepTest, DrawDibDrawsOneBitWithSrcandAndOtherDepthsNotAtAll) {
  struct Case {
    WORD bits;
    DWORD rop;
    Lines drawing;
  };
  const Case cases[] = {
      {1, SRCCOPY, {DibCall(3, 4, 50, 60, 0, 0, 9, 5, 0, SRCAND)}},
      {1, SRCPAINT, {DibCall(3, 4, 50, 60, 0, 0, 9, 5, 0, SRCAND)}},
      {8, SRCCOPY, {}},
      {24, SRCCOPY, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bits) + " bits, rop " + std::to_string(c.rop));
    ReleaseSeparateBlocks();  // the last case's copy: each case plays its DIB alone
    job->head->next = nullptr;
    job->tail = job->head;
    TestDib dib(9, 5, c.bits);
    ASSERT_EQ(plot::DrawDIB(device(), 3, 4, 50, 60, 0, 0, 9, 5, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS, c.rop),
              1);
    const int modeBefore = GetStretchBltMode(dc());
    Lines expected = {"SaveDC()", "SetStretchBltMode(mode=4)"};
    expected.insert(expected.end(), c.drawing.begin(), c.drawing.end());
    expected.push_back("RestoreDC(savedDC=1)");
    EXPECT_EQ(PlayedSteps(), expected);
    EXPECT_EQ(GetStretchBltMode(dc()), modeBefore);
    RECT clip;
    EXPECT_EQ(GetClipBox(dc(), &clip), SIMPLEREGION);  // the whole page: no clip was left behind
  }
}

// Under the inside clip the DIB kinds are confined by ApplyInsideClip
// (the page's rectangle until a clip region is set); the bitmap kind is not.
TEST_F(InsideClipTest, DibKindsAreConfinedAndTheBitmapKindIsNot) {
  TestDib dib(2, 2, 1);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  ScopedGdiObject<HBITMAP> section(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const DOCINFOW doc = {sizeof(DOCINFOW), u"clip", nullptr, nullptr, 0};
  ASSERT_EQ(plot::StartDoc(device(), &doc), 1);
  ASSERT_EQ(
      plot::StretchDIBits(device(), 1, 2, 3, 4, 0, 0, 2, 2, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY), 1);
  ASSERT_EQ(plot::DrawDIB(device(), 1, 2, 3, 4, 0, 0, 2, 2, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY), 1);
  ASSERT_EQ(plot::StretchBlt(device(), 1, 2, 3, 4, section, 0, 0, 2, 2), 1);
  const Lines steps = PlayedSteps();
  const int width = GetDeviceCaps(dc(), HORZRES), height = GetDeviceCaps(dc(), VERTRES);
  std::vector<std::string> names;
  for (const std::string& call : steps) names.push_back(CallName(call));
  EXPECT_THAT(names,
              ElementsAre("StartDocW", "GetDeviceCaps", "GetDeviceCaps", "SaveDC", "IntersectClipRect", "StretchDIBits",
                          "RestoreDC", "SaveDC", "SetStretchBltMode", "IntersectClipRect", "StretchDIBits", "RestoreDC",
                          "SaveDC", "CreateCompatibleDC", "StretchBlt", "RestoreDC"));
  ASSERT_EQ(steps.size(), 16u);
  EXPECT_EQ(steps[4], ClipRect(0, 0, width, height));
  EXPECT_EQ(steps[9], ClipRect(0, 0, width, height));
}

// A DibCopy whose size is shorter than its header says is not read.
TEST_F(DibStepTest, ACopyShorterThanItsHeaderSaysIsNotDrawn) {
  TestDib dib(2, 2, 32);
  ASSERT_EQ(
      plot::StretchDIBits(device(), 1, 2, 3, 4, 0, 0, 2, 2, dib.pixels.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY), 1);
  Last()->size -= 1;
  EXPECT_THAT(PlayedSteps(), ::testing::IsEmpty());
}

}  // namespace
