// The alpha path of S_DrawDIB through the call trace and the transfer
// folder: the DC's state saved and put back around it, both files gone
// after a drawing and after a failure, and a failure shown and passed over
// while the rest of the list plays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "afxwin.h"
#include "player_fixture.h"
#include "support/scoped_temp_path.h"
#include "support/temp_folder.h"

namespace {

// A limit on the size of the files this process writes, for as long as the
// object lives; writing past it fails instead of raising SIGXFSZ.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    m_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    signal(SIGXFSZ, m_handler);
  }

 private:
  rlimit m_saved = {};
  sighandler_t m_handler = nullptr;
};

// A 32-bit DIB of 3 x 2 half-transparent red pixels.
struct AlphaDib {
  BITMAPINFOHEADER header = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  DWORD pixels[6] = {0x80FF0000u, 0x80FF0000u, 0x80FF0000u, 0x80FF0000u, 0x80FF0000u, 0x80FF0000u};
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&header); }
};

class AlphaDibTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    AfxClearMessageBoxes();
  }
  void RecordAlphaThenAPlainDib() {
    ASSERT_EQ(plot::DrawDIB(device(), 10, 20, 30, 40, 0, 0, 3, 2, m_dib.pixels, m_dib.Info(), DIB_RGB_COLORS, SRCCOPY),
              1);
    ASSERT_EQ(
        plot::StretchDIBits(device(), 1, 2, 3, 2, 0, 0, 3, 2, m_dib.pixels, m_dib.Info(), DIB_RGB_COLORS, SRCCOPY), 1);
  }
  // The played calls with the alpha drawing's own calls between its
  // SetStretchBltMode and its RestoreDC left out.
  Lines PlayedFrame() {
    const Lines steps = PlayedSteps();
    Lines frame;
    bool inside = false;
    for (const std::string& call : steps) {
      if (call == "RestoreDC(savedDC=1)") inside = false;
      if (!inside) frame.push_back(call);
      if (call == "SetStretchBltMode(mode=4)") inside = true;
    }
    return frame;
  }
  AlphaDib m_dib;
};

const std::string kPlainDib =
    "StretchDIBits(x=1, y=2, width=3, height=2, sourceX=0, sourceY=0, sourceWidth=3, sourceHeight=2, usage=0, "
    "rop=0x00CC0020)";

TEST_F(AlphaDibTest, ADrawingLeavesNeitherFileInTheFolder) {
  TempFolder temp;
  ScopedTempPath tmpdir(temp.path());
  RecordAlphaThenAPlainDib();
  EXPECT_THAT(PlayedFrame(), ::testing::ElementsAre("SaveDC()", "SetStretchBltMode(mode=4)", "RestoreDC(savedDC=1)",
                                                    "SaveDC()", kPlainDib, "RestoreDC(savedDC=1)"));
  EXPECT_EQ(AfxMessageBoxCount(), 0);
  ASSERT_TRUE(std::filesystem::is_directory(temp.File("WREN-TRANS")));
  EXPECT_EQ(temp.Entries("WREN-TRANS"), 0u);
}

// The temporary folder is a file, so the transfer folder cannot be made:
// the message is shown with an OK button, the DC's state put back, the
// image passed over and the next instruction played.
TEST_F(AlphaDibTest, AFolderThatCannotBeMadeShowsTheMessageAndPlaysOn) {
  TempFolder temp;
  const std::string blocked = temp.Write("blocked", "a file, not a folder");
  ScopedTempPath tmpdir(blocked);
  RecordAlphaThenAPlainDib();
  EXPECT_THAT(PlayedSteps(), ::testing::ElementsAre("SaveDC()", "SetStretchBltMode(mode=4)", "RestoreDC(savedDC=1)",
                                                    "SaveDC()", kPlainDib, "RestoreDC(savedDC=1)"));
  ASSERT_EQ(AfxMessageBoxCount(), 1);
  EXPECT_EQ(std::u16string(AfxMessageBoxText(0)), u"bmp file save fail");
  EXPECT_EQ(temp.Entries(), 1u);  // the blocking file alone
}

// Files can be made in the transfer folder but take no bytes (a full disk,
// here a file size limit of 0, which binds root too): the bitmap file is
// made and cannot be written, so the message is shown, nothing is drawn
// and neither file is left behind.
TEST_F(AlphaDibTest, AFolderWithoutRoomForFilesShowsTheMessageAndLeavesNothing) {
  TempFolder temp;
  ScopedTempPath tmpdir(temp.path());
  std::filesystem::create_directory(temp.File("WREN-TRANS"));
  RecordAlphaThenAPlainDib();
  Lines steps;
  {
    ScopedFileSizeLimit full(0);
    steps = PlayedSteps();
  }
  EXPECT_THAT(steps, ::testing::ElementsAre("SaveDC()", "SetStretchBltMode(mode=4)", "RestoreDC(savedDC=1)", "SaveDC()",
                                            kPlainDib, "RestoreDC(savedDC=1)"));
  EXPECT_EQ(AfxMessageBoxCount(), 1);
  EXPECT_EQ(temp.Entries("WREN-TRANS"), 0u);
}

}  // namespace
