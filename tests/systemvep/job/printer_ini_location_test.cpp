// Open reads Printer.ini from the folder of the running program. This
// program is built into a folder of its own, so the file it writes there
// reaches no other test; its steps run in one test case, one after the
// other.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "job/device_functions.h"
#include "job/job_release.h"
#include "job/plot_context.h"

namespace {

std::string ProgramFolder() { return std::filesystem::canonical("/proc/self/exe").parent_path().string(); }

TEST(PrinterIniLocation, OpenReadsTheFileBesideTheProgram) {
  const std::string ini = ProgramFolder() + "/Printer.ini";
  ASSERT_NE(ProgramFolder().find("printer_ini_location"), std::string::npos);

  std::filesystem::remove(ini);
  PlotDevice device{};
  device.portName = u"LPT1:";
  ASSERT_EQ(plot::Open(&device), 1);
  EXPECT_EQ(device.context->useInsideClip, 0);
  EXPECT_EQ(device.context->monoTransparency, 0);
  ReleasePlotJob(&device);

  std::ofstream(ini) << "[CLIPMODE]\r\nUSEINSIDECLIP=1\r\n[RASTERMODE]\r\nUseMonoTransparency=7\r\n";
  ASSERT_EQ(plot::Open(&device), 1);
  EXPECT_EQ(device.context->useInsideClip, 1);
  EXPECT_EQ(device.context->monoTransparency, 7);
  ReleasePlotJob(&device);

  device.portName = u"RorevPort:";
  ASSERT_EQ(plot::Open(&device), 1);
  EXPECT_EQ(device.context->monoTransparency, 2);
  ReleasePlotJob(&device);
  std::filesystem::remove(ini);
}

}  // namespace
