// The host program end to end: its output for the drivers of the module
// and the plot job, its handling of the command line.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace {

struct HostRun {
  int status;
  std::string output;
};

HostRun RunHost(const std::string& arguments) {
  std::string program = (std::filesystem::canonical("/proc/self/exe").parent_path() / "vepplot").string();
  FILE* pipe = popen(("'" + program + "' " + arguments + " 2>&1").c_str(), "r");
  HostRun run{-1, ""};
  if (!pipe) return run;
  char buffer[512];
  size_t n;
  while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) run.output.append(buffer, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool Has(const HostRun& run, const std::string& text) { return run.output.find(text) != std::string::npos; }

TEST(Vepplot, ListsBothDriversAndRunsAJob) {
  HostRun run = RunHost("");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(Has(run,
                  "driver 1: NOVU SystemVEP, file SystemVEP.vep, version 3.01\n"
                  "  default settings: device \"SystemVEP\", resolution 300 x 300 dpi\n"))
      << run.output;
  EXPECT_TRUE(Has(run,
                  "driver 2: NOVU InstructionVEP, file SystemVEP.vep, version 3.01\n"
                  "  default settings: device \"NOVU InstructionVEP\", resolution 600 x 600 dpi\n"))
      << run.output;
  EXPECT_TRUE(Has(run, "attached NOVU SystemVEP to port (none)\n")) << run.output;
  EXPECT_TRUE(Has(run, "at 300 x 300 dpi\n")) << run.output;
  EXPECT_TRUE(Has(run, "detached NOVU SystemVEP\n")) << run.output;
  EXPECT_TRUE(Has(run, "unregistered 2 drivers, 0 left\n")) << run.output;
}

TEST(Vepplot, TakesThePortAndTheOptionFile) {
  TempFolder folder;
  std::string options = folder.Write("options.ini", "[Optimize]\ndump=0\n");
  HostRun run = RunHost("--port RorevPort: --options '" + options + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(Has(run, "attached NOVU SystemVEP to port \"RorevPort:\"\n")) << run.output;
  EXPECT_TRUE(Has(run, "option file: " + options + "\n")) << run.output;
}

TEST(Vepplot, RefusesBadArguments) {
  EXPECT_EQ(RunHost("--bogus").status, 2);
  EXPECT_EQ(RunHost("--port").status, 2);
  EXPECT_EQ(RunHost("--options " + std::string(250, 'a')).status, 2);
  HostRun help = RunHost("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(Has(help, "usage: vepplot")) << help.output;
}

}  // namespace
