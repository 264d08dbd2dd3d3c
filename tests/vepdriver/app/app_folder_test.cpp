#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"
#include "vepdriver.h"

namespace {

TEST(AppFolder, IsTheRunningProgramsFolderWithoutTrailingSeparator) {
  // The reference: the folder of the link the kernel keeps to the running
  // executable.
  std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  CString answer = WrenGetAppFullPath();
  EXPECT_EQ(answer.str(), Wide(folder));
  ASSERT_GT(answer.GetLength(), 0);
  EXPECT_NE(answer[answer.GetLength() - 1], u'/');
  EXPECT_NE(answer[answer.GetLength() - 1], u'\\');
}

}  // namespace
