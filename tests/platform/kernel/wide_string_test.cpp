#include <limits.h>

#include <string>

#include <gtest/gtest.h>

#include "windows.h"

namespace {

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

TEST(WideString, Compare) {
  struct {
    const char16_t* a;
    const char16_t* b;
    int exact;
    int ignoringCase;
  } cases[] = {
      {u"abc", u"abc", 0, 0},
      {u"abc", u"abd", -1, -1},
      {u"ab", u"abc", -1, -1},
      {u"RorevPort:", u"rorevport:", -1, 0},
      {u"RorevPort:x", u"rorevport:", -1, 1},
      {u"\u00c9T\u00c9", u"\u00e9t\u00e9", -1, 0},                                                // Latin-1
      {u"\u0178", u"\u00ff", 1, 0},                                                               // Y with diaeresis
      {u"\u041f\u0420\u0418\u0412\u0415\u0422", u"\u043f\u0440\u0438\u0432\u0435\u0442", -1, 0},  // Cyrillic
      {u"\u0401", u"\u0451", -1, 0},
      {u"\u03a3", u"\u03c3", -1, 0},   // Greek sigma
      {u"\u00d7", u"\u00f7", -1, -1},  // signs, not letters
      {u"", u"", 0, 0},
      {nullptr, nullptr, 0, 0},
      {nullptr, u"", -1, -1},
      {u"", nullptr, 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(lstrcmpW(c.a, c.b)), c.exact);
    EXPECT_EQ(Sign(lstrcmpiW(c.a, c.b)), c.ignoringCase);
  }
}

TEST(WideString, CopyConcatenateAndLength) {
  EXPECT_EQ(lstrlenW(u"hello"), 5);
  EXPECT_EQ(lstrlenW(nullptr), 0);

  WCHAR buffer[16] = {};
  EXPECT_EQ(lstrcpyW(buffer, u"Printer"), buffer);
  EXPECT_EQ(lstrcatW(buffer, u".ini"), buffer);
  EXPECT_EQ(std::u16string(buffer), u"Printer.ini");
  EXPECT_EQ(lstrcpyW(nullptr, u"x"), nullptr);
  EXPECT_EQ(lstrcpyW(buffer, nullptr), nullptr);
  EXPECT_EQ(lstrcatW(nullptr, u"x"), nullptr);

  // lstrcpynW copies at most max - 1 units and always terminates.
  WCHAR cut[8];
  for (WCHAR& c : cut) c = u'#';
  EXPECT_EQ(lstrcpynW(cut, u"abcdefgh", 4), cut);
  EXPECT_EQ(std::u16string(cut), u"abc");
  EXPECT_EQ(cut[4], u'#');
  EXPECT_EQ(std::u16string(lstrcpynW(cut, u"ab", 8)), u"ab");
  EXPECT_EQ(std::u16string(lstrcpynW(cut, u"ab", 1)), u"");
  cut[0] = u'#';
  EXPECT_EQ(lstrcpynW(cut, u"ab", 0), cut);
  EXPECT_EQ(cut[0], u'#') << "nothing written for a size of 0";
}

TEST(WideString, Wtoi) {
  struct {
    const char16_t* text;
    int expected;
  } cases[] = {
      {u"42", 42},
      {u"  \t\n 8", 8},
      {u"-17x", -17},
      {u"+5", 5},
      {u"1 2", 1},
      {u"abc", 0},
      {u"", 0},
      {u"-", 0},
      {u"2147483647", INT_MAX},
      {u"-2147483648", INT_MIN},
      {u"99999999999999999999", INT_MAX},
      {u"-99999999999999999999", INT_MIN},
      {u"\uff11", 0},  // full-width digits are not decimal digits here
  };
  for (const auto& c : cases) EXPECT_EQ(_wtoi(c.text), c.expected);
  EXPECT_EQ(_wtoi(nullptr), 0);
}

}  // namespace
