// A plot job in bridge mode on a traced printer device context, for the
// bridge-mode tests, and the trace text of the objects they meet.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi_trace.h"
#include "recording_fixture.h"

using Lines = std::vector<std::string>;

// Objects as the trace writes them.
inline const std::string kStockPen = "pen{style=0x00000000, width=0, color=0x00000000}";
inline const std::string kStockBrush = "brush{style=0, color=0x00FFFFFF, hatch=0}";
inline const std::string kGreyPen = "pen{style=0x00000000, width=0, color=0x00CCCCCC}";
inline const std::string kBlackBrush = "brush{style=0, color=0x00000000, hatch=0}";
inline const std::string kDottedPen = "pen{style=0x00000002, width=0, color=0x00000000}";

inline std::string Select(const std::string& object) { return "SelectObject(object=" + object + ")"; }

// A printer's DEVMODEW: a paper size at a resolution.
inline DEVMODEW Paper(short size, short dpi) {
  DEVMODEW dm = {};
  dm.dmSize = sizeof(DEVMODEW);
  dm.dmFields = DM_PAPERSIZE | DM_PRINTQUALITY;
  dm.dmPaperSize = size;
  dm.dmPrintQuality = dpi;
  return dm;
}

// A plot job in bridge mode on a traced printer DC (A4 at 600 dpi unless
// a test makes another).
class BridgeTest : public RecordingTest {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    const DEVMODEW a4 = Paper(DMPAPER_A4, 600);
    UsePrinter(&a4);
    job->bridge = 1;
  }
  void TearDown() override {
    EXPECT_THAT(WalkList(job), ::testing::IsEmpty()) << "bridge mode recorded";
    AbortDoc(m_dc);
    RecordingTest::TearDown();
    DeleteDC(m_dc);
  }
  void UsePrinter(const DEVMODEW* devMode) {
    if (m_dc) DeleteDC(m_dc);
    m_dc = CreateDCW(TEXT("WINSPOOL"), TEXT("Plotter"), nullptr, devMode);
    ASSERT_NE(m_dc, nullptr);
    ASSERT_TRUE(gditrace::Enable(m_dc, true));
    job->hdc = m_dc;
  }
  // The calls the DC received since the last Calls(), which forgets them.
  Lines Calls() {
    Lines lines = gditrace::Calls(m_dc);
    gditrace::Clear(m_dc);
    return lines;
  }
  HDC dc() const { return m_dc; }

 private:
  HDC m_dc = nullptr;
};
