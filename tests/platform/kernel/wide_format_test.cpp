#include <stdarg.h>

#include <string>

#include <gtest/gtest.h>

#include "windows.h"

namespace {

std::u16string Format(const WCHAR* format, ...) {
  WCHAR buffer[256];
  va_list args;
  va_start(args, format);
  int n = _vsnwprintf_s(buffer, 256, format, args);
  va_end(args);
  EXPECT_EQ(n, static_cast<int>(std::u16string(buffer).size()));
  return buffer;
}

TEST(WideFormat, Conversions) {
  EXPECT_EQ(Format(u"%d|%5d|%-5d|%05d|%+d|% d", 42, 42, 42, 42, 42, 42), u"42|   42|42   |00042|+42| 42");
  EXPECT_EQ(Format(u"%i %d", -7, INT32_MIN), u"-7 -2147483648");
  EXPECT_EQ(Format(u"%u %x %X %o %#x", 4294967295u, 255u, 255u, 8u, 255u), u"4294967295 ff FF 10 0xff");
  EXPECT_EQ(Format(u"%hd %hu %hhd", 70000, 70000, 300), u"4464 4464 44");
  EXPECT_EQ(Format(u"%ld %lu", -5L, 5UL), u"-5 5");
  EXPECT_EQ(Format(u"%I64d %lld %llx", -1234567890123LL, 9876543210LL, 0x123456789ALL),
            u"-1234567890123 9876543210 123456789a");
  EXPECT_EQ(Format(u"%.2f|%8.3f|%e|%g|%g", 3.14159, -2.5, 12345.678, 0.0001, 1e20),
            u"3.14|  -2.500|1.234568e+04|0.0001|1e+20");
  EXPECT_EQ(Format(u"%s|%ls|%ws", u"wide", u"w2", u"w3"), u"wide|w2|w3");
  EXPECT_EQ(Format(u"%S|%hs", "caf\xC3\xA9", "narrow"), u"caf\u00e9|narrow");
  EXPECT_EQ(Format(u"%.3s|%6.2s|%-6s|", u"abcdef", u"abcdef", u"ab"), u"abc|    ab|ab    |");
  EXPECT_EQ(Format(u"%c%c%C%hc", u'\u00e9', u'x', 'n', 'h'), u"\u00e9xnh");
  EXPECT_EQ(Format(u"%s %S", static_cast<const WCHAR*>(nullptr), static_cast<const char*>(nullptr)), u"(null) (null)");
  EXPECT_EQ(Format(u"%p", reinterpret_cast<void*>(0x12AB)), u"000012AB");
  EXPECT_EQ(Format(u"100%% %d%%", 5), u"100% 5%");
  EXPECT_EQ(Format(u"%*d|%-*d|%.*s|%*d", 4, 7, 3, 7, 2, u"xyz", -3, 1), u"   7|7  |xy|1  ");
  EXPECT_EQ(Format(u"TempTifFile%d.tif", 3), u"TempTifFile3.tif");
  EXPECT_EQ(Format(u"%04d%02d%02d%02d%02d%02d.pv", 2026, 12, 22, 9, 5, 7), u"20261222090507.pv");
}

TEST(WideFormat, OutputThatDoesNotFit) {
  WCHAR buffer[8];
  for (WCHAR& c : buffer) c = u'#';
  EXPECT_EQ(_snwprintf_s(buffer, 4, u"%s", u"abcdef"), -1);
  EXPECT_EQ(std::u16string(buffer), u"abc") << "cut and terminated";
  EXPECT_EQ(buffer[4], u'#');
  EXPECT_EQ(_snwprintf_s(buffer, 4, u"abc"), 3) << "exactly fits with its terminator";

  for (WCHAR& c : buffer) c = u'#';
  EXPECT_EQ(swprintf_s(buffer, 4, u"%d", 12345), -1);
  EXPECT_EQ(buffer[0], u'\0') << "swprintf_s leaves the buffer empty";
  EXPECT_EQ(buffer[1], u'#');
}

TEST(WideFormat, FormatsThatCannotBeHonoured) {
  WCHAR buffer[16];
  int counted = 0;
  const WCHAR* bad[] = {u"%k", u"%n", u"abc%", u"%2000000d", u"%.2000000f", u"%l"};
  for (const WCHAR* format : bad) {
    buffer[0] = u'#';
    EXPECT_EQ(_snwprintf_s(buffer, 16, format, &counted), -1);
    EXPECT_EQ(buffer[0], u'\0');
  }
  EXPECT_EQ(counted, 0) << "%n never writes";
  EXPECT_EQ(_snwprintf_s(buffer, 0, u"x"), -1);
  EXPECT_EQ(_snwprintf_s(nullptr, 16, u"x"), -1);
  EXPECT_EQ(_snwprintf_s(buffer, 16, nullptr), -1);
}

int Counted(const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  int n = _vscwprintf(format, args);
  va_end(args);
  return n;
}

TEST(WideFormat, CountsTheUnitsNeeded) {
  EXPECT_EQ(Counted(u"%s-%d", u"abcdef", 12345), 12);
  EXPECT_EQ(Counted(u"%300d", 1), 300);
  EXPECT_EQ(Counted(u"%k"), -1);
}

}  // namespace
