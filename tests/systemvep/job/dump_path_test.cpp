// The dump file's name: the folder, then the local date and time in plain
// decimal numbers.
#include "job/dump_path.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatDumpPath, WritesTheNumbersWithoutLeadingZeros) {
  struct Case {
    SYSTEMTIME time;
    const WCHAR* folder;
    const WCHAR* path;
  };
  const Case cases[] = {
      // year, month, day of week, day, hour, minute, second, milliseconds
      {{2024, 1, 5, 5, 9, 3, 7, 45}, u"C:\\out", u"C:\\out\\202415_937_45.pv"},
      {{2023, 12, 0, 31, 23, 59, 59, 999}, u"/tmp/plots", u"/tmp/plots\\20231231_235959_999.pv"},
      {{2000, 10, 1, 1, 0, 0, 0, 0}, u"", u"\\2000101_000_0.pv"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDumpPath(c.folder, c.time), c.path);
}

}  // namespace
