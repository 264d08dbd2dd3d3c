// The conversions are internal to the platform; this test builds their
// source into itself.
#include "kernel/utf16.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(Utf16, FromUtf8) {
  struct {
    const char* what;
    std::string bytes;
    std::u16string expected;
  } cases[] = {
      {"ASCII", "Printer.ini", u"Printer.ini"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00e9\u20ac\U0001F600"},
      {"NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      // The worked example of Unicode's "U+FFFD substitution of maximal
      // subparts": 61 F1 80 80 E1 80 C2 62 80 63 80 BF 64.
      {"maximal subparts", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
      {"overlong two-byte form", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"bytes that never occur", "\xFE\xFF", u"\uFFFD\uFFFD"},
      {"cut at the end", "ab\xE2\x82", u"ab\uFFFD"},
      {"cut four-byte sequence", "\xF0\x9F\x98", u"\uFFFD"},
      {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(kernel::Utf8ToUtf16(c.bytes.data(), c.bytes.size()), c.expected) << c.what;
  EXPECT_EQ(kernel::Utf8ToUtf16(nullptr), u"");
}

TEST(Utf16, ToUtf8) {
  struct {
    const char* what;
    std::u16string units;
    std::string expected;
  } cases[] = {
      {"ASCII", u"a/b", "a/b"},
      {"BMP", u"\u00e9\u20ac", "\xC3\xA9\xE2\x82\xAC"},
      {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"lone high surrogate", std::u16string(1, char16_t(0xD800)) + u"x", "\xEF\xBF\xBDx"},
      {"lone low surrogate", std::u16string(1, char16_t(0xDC00)), "\xEF\xBF\xBD"},
      {"high surrogate at the end", u"x" + std::u16string(1, char16_t(0xDBFF)), "x\xEF\xBF\xBD"},
      {"reversed pair", std::u16string{char16_t(0xDC00), char16_t(0xD800)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(kernel::Utf16ToUtf8(c.units.data(), c.units.size()), c.expected) << c.what;
  EXPECT_EQ(kernel::Utf16ToUtf8(nullptr), "");
}

}  // namespace
