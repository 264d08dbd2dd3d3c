#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "windows.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    const char* old = getenv(name);
    m_had = old != nullptr;
    if (old) m_old = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (m_had)
      setenv(m_name, m_old.c_str(), 1);
    else
      unsetenv(m_name);
  }

 private:
  const char* m_name;
  bool m_had;
  std::string m_old;
};

TEST(ProcessPaths, TempPathEndsWithASeparator) {
  struct {
    const char* tmpdir;
    const char16_t* expected;
  } cases[] = {{"/var/spool/x", u"/var/spool/x/"}, {"/srv/tmp/", u"/srv/tmp/"}, {"", u"/tmp/"}, {nullptr, u"/tmp/"}};
  for (const auto& c : cases) {
    ScopedEnv env("TMPDIR", c.tmpdir);
    std::u16string expected = c.expected;
    WCHAR buffer[64];
    EXPECT_EQ(GetTempPathW(64, buffer), expected.size());
    EXPECT_EQ(std::u16string(buffer), expected);

    // Too small by one: the size needed, terminator included, and the
    // buffer left alone.
    buffer[0] = u'#';
    EXPECT_EQ(GetTempPathW(static_cast<DWORD>(expected.size()), buffer), expected.size() + 1);
    EXPECT_EQ(buffer[0], u'#');
    EXPECT_EQ(GetTempPathW(0, nullptr), expected.size() + 1);
  }
}

TEST(ProcessPaths, CurrentDirectory) {
  TempFolder folder;
  std::string canonical = std::filesystem::canonical(folder.path()).string();
  std::filesystem::create_directory(canonical + "/sub");
  std::u16string name = Wide(canonical + "/sub");
  for (char16_t& c : name)
    if (c == u'/') c = u'\\';
  std::string before = std::filesystem::current_path().string();

  ASSERT_TRUE(SetCurrentDirectoryW(name.c_str()));
  std::u16string expected = Wide(canonical + "/sub");
  WCHAR buffer[4096];
  EXPECT_EQ(GetCurrentDirectoryW(4096, buffer), expected.size());
  EXPECT_EQ(std::u16string(buffer), expected);
  buffer[0] = u'#';
  EXPECT_EQ(GetCurrentDirectoryW(static_cast<DWORD>(expected.size()), buffer), expected.size() + 1);
  EXPECT_EQ(buffer[0], u'#');

  EXPECT_TRUE(SetCurrentDirectoryW(u".."));
  EXPECT_EQ(GetCurrentDirectoryW(4096, buffer), canonical.size());

  folder.Write("plain.txt", "x");
  EXPECT_FALSE(SetCurrentDirectoryW(Wide(canonical + "/plain.txt").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  EXPECT_FALSE(SetCurrentDirectoryW(Wide(canonical + "/missing").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  std::filesystem::current_path(before);
}

TEST(ProcessPaths, ModuleFileNameIsTheRunningProgram) {
  // The build names the program it links.
  std::u16string expected = Wide(std::filesystem::canonical(KERNEL_TEST_PROGRAM).string());

  WCHAR buffer[4096];
  EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 4096), expected.size());
  EXPECT_EQ(std::u16string(buffer), expected);

  WCHAR small[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
  SetLastError(0);
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u) << "cut: the size is returned";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::u16string(small), expected.substr(0, 4));
  EXPECT_EQ(small[5], u'#');
}

// The bounds are read from the clock GetLocalTime reads: time() may take a
// coarser clock that still shows the second before.
time_t RealTimeSeconds() {
  timespec now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec;
}

TEST(Time, LocalTimeMatchesTheCalendar) {
  time_t before = RealTimeSeconds();
  SYSTEMTIME st;
  GetLocalTime(&st);
  time_t after = RealTimeSeconds();
  struct tm tm = {};
  tm.tm_year = st.wYear - 1900;
  tm.tm_mon = st.wMonth - 1;
  tm.tm_mday = st.wDay;
  tm.tm_hour = st.wHour;
  tm.tm_min = st.wMinute;
  tm.tm_sec = st.wSecond;
  tm.tm_isdst = -1;
  time_t shown = mktime(&tm);
  EXPECT_GE(shown, before - 1);
  EXPECT_LE(shown, after);
  EXPECT_EQ(st.wDayOfWeek, tm.tm_wday) << "0 is Sunday";
  EXPECT_LT(st.wMilliseconds, 1000);
}

TEST(Time, TickCountAdvancesInMilliseconds) {
  DWORD start = GetTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  DWORD elapsed = GetTickCount() - start;
  EXPECT_GE(elapsed, 29u);
  EXPECT_LT(elapsed, 60000u);
}

}  // namespace
