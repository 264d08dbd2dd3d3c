// Close turns the list into output by the job's options: bridge mode plays
// nothing, a dump option dumps instead, an autodither job plays directly on
// the printer for now, and any other job plays on the printer DC. Whatever
// the player answers, the job is released.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "gdi_trace.h"
#include "job/device_functions.h"
#include "job/plot_context.h"
#include "record/recorders.h"
#include "support/scoped_current_directory.h"
#include "support/temp_folder.h"

namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

TEST(ClosePlay, EachModePlaysOrNotInItsOrder) {
  struct Mode {
    const char* name;
    BYTE bridge;
    int dump;
    BYTE autodither;
    bool played;
    bool offscreen;  // drawn in tiles: the printer DC takes the document calls only
  };
  const Mode modes[] = {
      {"direct", 0, 0, 0, true, false},
      {"autodither", 0, 0, 1, true, true},
      {"dump", 0, 1, 0, false, false},
      {"dump and autodither", 0, 3, 1, false, false},
      {"bridge and dump", 1, 1, 1, false, false},
  };
  TempFolder folder;
  ScopedCurrentDirectory inFolder(folder.path());
  ASSERT_TRUE(inFolder.entered());
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.name);
    const DEVMODEW paper = [] {
      DEVMODEW dm = {};
      dm.dmSize = sizeof(DEVMODEW);
      dm.dmFields = DM_PAPERWIDTH | DM_PAPERLENGTH | DM_PRINTQUALITY;
      dm.dmPaperWidth = dm.dmPaperLength = 100;
      dm.dmPrintQuality = 100;
      return dm;
    }();
    HDC dc = CreateDCW(TEXT("WINSPOOL"), TEXT("Plotter"), nullptr, &paper);
    ASSERT_NE(dc, nullptr);
    ASSERT_TRUE(gditrace::Enable(dc, true));
    PlotDevice device{};
    ASSERT_EQ(plot::Open(&device), 1);
    device.context->hdc = dc;
    const std::u16string output = Wide(folder.File("page.png"));
    const DOCINFOW info = {sizeof(DOCINFOW), u"Plan", output.c_str(), nullptr, 0};
    plot::StartDoc(&device, &info);
    const POINT line[2] = {{1, 1}, {20, 20}};
    plot::Polyline(&device, line, 2);
    plot::EndDoc(&device);
    device.context->dump = mode.dump;
    device.context->autodither = mode.autodither;
    device.context->bridge = mode.bridge;
    gditrace::Clear(dc);
    plot::Close(&device);
    EXPECT_EQ(device.context, nullptr);
    const std::vector<std::string> calls = gditrace::Calls(dc);
    if (mode.offscreen) {
      EXPECT_THAT(calls, Not(Contains("Polyline(points=[(1,1),(20,20)], count=2)")));
      EXPECT_THAT(calls, Contains("EndDoc()"));
    } else if (mode.played) {
      EXPECT_THAT(calls, Contains("Polyline(points=[(1,1),(20,20)], count=2)"));
      EXPECT_THAT(calls, Contains("EndDoc()"));
    } else {
      EXPECT_THAT(calls, IsEmpty());
    }
    DeleteDC(dc);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove(entry);
  }
}

// A job whose printer DC was never handed over (or could not be made) is
// closed without one: StartDocW fails, nothing is drawn, and the job and
// every object the player made are released.
TEST(ClosePlay, JobWithoutAPrinterIsReleased) {
  PlotDevice device{};
  ASSERT_EQ(plot::Open(&device), 1);
  plot::StartDoc(&device, nullptr);
  plot::StartPage(&device);
  const POINT line[2] = {{1, 1}, {20, 20}};
  plot::Polyline(&device, line, 2);
  plot::EndPage(&device);
  plot::EndDoc(&device);
  GetStockObject(WHITE_PEN);
  const size_t live = gditrace::LiveObjectCount();
  plot::Close(&device);
  EXPECT_EQ(device.context, nullptr);
  EXPECT_EQ(gditrace::LiveObjectCount(), live);
}

}  // namespace
