// Bridge mode draws bitmaps and DIBs at once with the calls the player's
// steps make, without the inside clip, leaving the host's pixels as they
// were and recording nothing (the fixture checks the list).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "bridge_fixture.h"
#include "record/recorders.h"
#include "support/scoped_gdi_object.h"

namespace {

using ::testing::ElementsAre;

std::string DibCall(int x, int y, int width, int height, int sx, int sy, int sw, int sh, DWORD rop) {
  char text[256];
  snprintf(text, sizeof text,
           "StretchDIBits(x=%d, y=%d, width=%d, height=%d, sourceX=%d, sourceY=%d, sourceWidth=%d, sourceHeight=%d, "
           "usage=0, rop=0x%08lX)",
           x, y, width, height, sx, sy, sw, sh, static_cast<unsigned long>(rop));
  return text;
}

struct Dib {
  BITMAPINFOHEADER header;
  RGBQUAD colors[2];
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

Dib DibOf(LONG width, LONG height, WORD bits) {
  return {{sizeof(BITMAPINFOHEADER), width, height, 1, bits, BI_RGB, 0, 0, 0, bits <= 8 ? 2u : 0u, 0},
          {{0, 0, 0, 0}, {255, 255, 255, 0}}};
}

class BridgeRasterTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    job->useInsideClip = 1;  // bridge mode has no inside clip whatever Printer.ini says
  }
};

TEST_F(BridgeRasterTest, StretchBltDrawsTheHostsBitmapFromAMemoryDc) {
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  ScopedGdiObject<HBITMAP> section(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ASSERT_NE(section.get(), nullptr);
  ASSERT_EQ(plot::StretchBlt(device(), 9, 8, 70, 60, section, 1, 0, 3, 3), 1);
  const Lines calls = Calls();
  ASSERT_EQ(calls.size(), 4u) << ::testing::PrintToString(calls);
  EXPECT_EQ(calls[0], "SaveDC()");
  EXPECT_EQ(calls[1], "CreateCompatibleDC()");
  EXPECT_THAT(calls[2], ::testing::StartsWith("StretchBlt(x=9, y=8, width=70, height=60, source="));
  EXPECT_THAT(calls[2], ::testing::EndsWith("sourceX=1, sourceY=0, sourceWidth=3, sourceHeight=3, rop=0x00CC0020)"));
  EXPECT_EQ(calls[3], "RestoreDC(savedDC=1)");
}

// Drawn at y 300 with height 200 from flipped rows, as the step draws it,
// while the host's rows stay as they were.
TEST_F(BridgeRasterTest, ANegativeHeightIsDrawnUprightFromACopy) {
  const Dib dib = DibOf(2, 3, 32);
  std::vector<BYTE> pixels(24);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<BYTE>(i + 1);
  const std::vector<BYTE> sent = pixels;
  ASSERT_EQ(
      plot::StretchDIBits(device(), 7, 500, 40, -200, 0, 0, 2, 3, pixels.data(), dib.Info(), DIB_RGB_COLORS, SRCPAINT),
      1);
  EXPECT_THAT(Calls(), ElementsAre("SaveDC()", DibCall(7, 300, 40, 200, 0, 0, 2, 3, SRCPAINT), "RestoreDC(savedDC=1)"));
  EXPECT_EQ(pixels, sent);
}

TEST_F(BridgeRasterTest, DrawDibFollowsTheHalftoneRules) {
  struct Case {
    WORD bits;
    Lines drawing;
  };
  const Case cases[] = {
      {1, {DibCall(3, 4, 50, 60, 0, 0, 9, 5, SRCAND)}},
      {8, {}},
      {24, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bits) + " bits");
    const Dib dib = DibOf(9, 5, c.bits);
    std::vector<BYTE> pixels(9 * 4 * 5, 0x5A);
    const std::vector<BYTE> sent = pixels;
    // A negative height with a 1-bit DIB: the rows are flipped on a copy,
    // so the call shows the upright rectangle.
    ASSERT_EQ(plot::DrawDIB(device(), 3, 64, 50, -60, 0, 0, 9, 5, pixels.data(), dib.Info(), DIB_RGB_COLORS, SRCCOPY),
              1);
    Lines expected = {"SaveDC()", "SetStretchBltMode(mode=4)"};
    for (const std::string& call : c.drawing) expected.push_back(call);
    expected.push_back("RestoreDC(savedDC=1)");
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(pixels, sent);
  }
}

}  // namespace
