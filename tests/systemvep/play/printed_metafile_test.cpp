// Metafiles printed and checked by their pixels: recording and playing
// prints what playing the same metafile by hand on a printer DC prints,
// bridge mode prints what recording and playing print, autodither what
// direct playing prints (the metafile, whose box is not known, reaching
// every tile), and the placement moves the metafile's frame where it says.
//
// The pages are compared with each other, never with stored images, so the
// comparisons hold whatever the platform plays. Whether the metafile
// reaches the page at all is checked on its own, and skipped while the
// platform's PlayEnhMetaFile plays no record.
//
// This program is built into a folder of its own: its plot jobs write
// Printer.ini beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "plot_script.h"
#include "printed_script.h"
#include "support/plot_job_fixture.h"
#include "support/temp_folder.h"

namespace {

// The metafile's reference: a printer of 254 dpi, one pixel a tenth of a
// millimetre, so that its frame of 0.01 mm units is ten units a pixel.
DEVMODEW ReferencePaper() { return SmallPaper(200, 150, 254); }

// A picture of 100 x 60 reference pixels, its frame (0, 0)-(999, 599) in
// 0.01 mm: the whole frame filled in blue without an outline, a red
// diagonal and a green box outlined in a pen 3 pixels wide. Null when the
// metafile cannot be made.
HENHMETAFILE Picture() {
  HDC reference = VirtualPrinter(ReferencePaper());
  const RECT frame = {0, 0, 999, 599};
  HDC dc = CreateEnhMetaFileW(reference, nullptr, &frame, u"test\0picture\0");
  if (!dc) {
    DeleteDC(reference);
    return nullptr;
  }
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
  HGDIOBJ keptBrush = SelectObject(dc, blue);
  HGDIOBJ keptPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 0, 0, 101, 61);
  HPEN red = CreatePen(PS_SOLID, 3, RGB(220, 0, 0));
  SelectObject(dc, red);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 100, 60);
  HPEN green = CreatePen(PS_SOLID, 3, RGB(0, 160, 0));
  SelectObject(dc, green);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 60, 10, 90, 50);
  SelectObject(dc, keptPen);
  SelectObject(dc, keptBrush);
  DeleteObject(green);
  DeleteObject(red);
  DeleteObject(blue);
  HENHMETAFILE picture = CloseEnhMetaFile(dc);
  DeleteDC(reference);
  return picture;
}

// True when PlayEnhMetaFile plays records: the picture played on a white
// memory DC changes one of its pixels.
bool PlatformPlaysMetafiles(HENHMETAFILE picture) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -64, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP surface = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool painted = false;
  if (surface && bits) {
    HGDIOBJ kept = SelectObject(dc, surface);
    std::fill_n(static_cast<DWORD*>(bits), 64 * 64, 0x00FFFFFFu);
    const RECT rect = {0, 0, 64, 64};
    PlayEnhMetaFile(dc, picture, &rect);
    painted = std::any_of(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + 64 * 64,
                          [](DWORD pixel) { return (pixel & 0x00FFFFFFu) != 0x00FFFFFFu; });
    SelectObject(dc, kept);
  }
  if (surface) DeleteObject(surface);
  DeleteDC(dc);
  return painted;
}

// Skips the rest of a test that needs the metafile's records on the page.
#define SKIP_UNTIL_METAFILES_ARE_PLAYED() \
  if (!PlatformPlaysMetafiles(picture())) GTEST_SKIP() << "the platform plays no metafile records yet"

const std::array<double, 6> kIdentity = {1, 0, 0, 1, 0, 0};
const std::array<double, 6> kMoved = {1, 0, 0, 1, 100, 50};
// A quarter turn (x goes down the page, y to the left), stretched by 1.5
// along the page's y and moved so that the rectangle (10, 10)-(110, 70)
// lands on (1000, 945)-(1060, 1095), across both seams of the offscreen
// tiles at 1024.
const std::array<double, 6> kTurned = {0, 1.5, -1, 0, 1070, 930};

class PrintedMetafile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(m_picture, nullptr); }
  void TearDown() override { DeleteEnhMetaFile(m_picture); }

  // A page of the picture three times: as it is, moved, and turned and
  // stretched across the seams of the offscreen tiles on a page larger than
  // one tile; lines drawn before and after them.
  PlotScript Plot() const {
    const PenRecord pen = {PS_GEOMETRIC | PS_SOLID, 2, 0, RGB(90, 0, 120), 0, 0, {}};
    return {
        Step(ScriptStep::kStartPage),
        PenStep(pen),
        FigureStep(ScriptStep::kPolyline, {{0, 5}, {1400, 5}}),
        MetafileStep(m_picture, kIdentity, {10, 10, 60, 40}),
        MetafileStep(m_picture, kMoved, {10, 10, 60, 40}),
        MetafileStep(m_picture, kTurned, {10, 10, 110, 70}),
        FigureStep(ScriptStep::kPolyline, {{0, 1030}, {1400, 1030}}),
        Step(ScriptStep::kEndPage),
    };
  }
  // About 1200 x 1100 pixels at 300 dpi: four tiles in the offscreen path.
  static DEVMODEW Paper() { return SmallPaper(1016, 931, 300); }

  // The script played through a plot job with the options; its first page.
  PngPixels ThroughJob(const PlotScript& script, const PlotOptions& options, const std::string& stem) {
    return PrintThroughJob(m_folder, Paper(), script, options, stem);
  }
  // The script drawn by hand on a printer DC; its first page.
  PngPixels ByHand(const PlotScript& script, const std::string& stem) {
    return PrintByHand(m_folder, Paper(), script, /*grid=*/false, stem);
  }
  HENHMETAFILE picture() const { return m_picture; }

 private:
  TempFolder m_folder;
  HENHMETAFILE m_picture = Picture();
};

TEST_F(PrintedMetafile, RecordingAndPlayingPrintsTheMetafilePlayedByHand) {
  EXPECT_EQ(DifferingPixels(ThroughJob(Plot(), {}, "played"), ByHand(Plot(), "hand")), 0);
}

TEST_F(PrintedMetafile, BridgeModePrintsWhatRecordingAndPlayingPrint) {
  PlotOptions bridge;
  bridge.bridge = true;
  EXPECT_EQ(DifferingPixels(ThroughJob(Plot(), bridge, "bridge"), ThroughJob(Plot(), {}, "direct")), 0);
}

TEST_F(PrintedMetafile, AutoditherPrintsWhatDirectPlayingPrints) {
  PlotOptions autodither;
  autodither.autodither = true;
  EXPECT_EQ(DifferingPixels(ThroughJob(Plot(), autodither, "tiled"), ThroughJob(Plot(), {}, "untiled")), 0);
}

// ---- The metafile reaches the page --------------------------------------

// The picture's frame is played onto (10, 10)-(60, 40) and the placement
// (1, 0, 0, 1, 100, 50) moves it to (110, 60)-(160, 90): blue there (the
// filled frame, under the line and the box) everywhere inside it but within
// two pixels of its edges, whatever the rounding there, and nothing of it
// beyond them.
TEST_F(PrintedMetafile, ThePlacementMovesTheFrame) {
  SKIP_UNTIL_METAFILES_ARE_PLAYED();
  PlotScript script = {Step(ScriptStep::kStartPage), MetafileStep(picture(), kMoved, {10, 10, 60, 40}),
                       Step(ScriptStep::kEndPage)};
  PlotOptions bridge;
  bridge.bridge = true;
  for (const PlotOptions& options : {PlotOptions{}, bridge}) {
    SCOPED_TRACE(options.bridge ? "bridge" : "played");
    const PngPixels page = ThroughJob(script, options, options.bridge ? "bridge" : "played");
    int unpainted = 0, strayed = 0;
    for (int y = 0; y < page.height; ++y)
      for (int x = 0; x < page.width; ++x) {
        const bool inner = x >= 112 && x < 158 && y >= 62 && y < 88;
        const bool outer = x >= 108 && x < 162 && y >= 58 && y < 92;
        const bool white = page.At(x, y) == 0xFFFFFF;
        if (inner) unpainted += white;
        if (!outer) strayed += !white;
      }
    EXPECT_EQ(unpainted, 0);
    EXPECT_EQ(strayed, 0);
  }
}

}  // namespace
