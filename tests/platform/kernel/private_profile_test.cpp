#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "windows.h"

namespace {

std::string Utf16LeFile(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

std::string Utf16BeFile(const std::u16string& text) {
  std::string bytes = "\xFE\xFF";
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c >> 8));
    bytes.push_back(static_cast<char>(c & 0xFF));
  }
  return bytes;
}

struct ReadCase {
  const char* what;
  std::string file;
  const char16_t* section;
  const char16_t* key;
  const char16_t* defaultValue;
  DWORD size;
  std::u16string expected;
};

class PrivateProfile : public ::testing::Test {
 protected:
  // Reads through a name written with '\' separators, as the module builds
  // its paths.
  std::u16string WindowsName(const std::string& linuxPath) {
    std::u16string name = Wide(linuxPath);
    for (char16_t& c : name)
      if (c == u'/') c = u'\\';
    return name;
  }
  TempFolder folder;
};

TEST_F(PrivateProfile, ReadsValuesByWindowsRules) {
  const std::string longValue(100000, 'x');
  const std::vector<ReadCase> cases = {
      {"plain", "[Optimize]\r\ndump=3\r\n", u"Optimize", u"dump", u"0", 260, u"3"},
      {"names ignore case", "[CLIPMODE]\nUseInsideClip=1\n", u"clipmode", u"USEINSIDECLIP", u"0", 260, u"1"},
      {"non-ASCII names ignore case", "[\xC3\x89t\xC3\xA9]\n\xC3\x84=1\n", u"\u00e9T\u00c9", u"\u00e4", u"0", 260,
       u"1"},
      {"blanks around names and values", "  [ Sec ]  \n \t key  =   some value  \t\n", u"Sec", u"key", u"", 260,
       u"some value"},
      {"double quotes dropped", "[s]\nk=\"  quoted  \"\n", u"s", u"k", u"", 260, u"  quoted  "},
      {"single quotes dropped", "[s]\nk='x'\n", u"s", u"k", u"", 260, u"x"},
      {"mismatched quotes kept", "[s]\nk=\"x'\n", u"s", u"k", u"", 260, u"\"x'"},
      {"a lone quote kept", "[s]\nk=\"\n", u"s", u"k", u"", 260, u"\""},
      {"comment lines skipped", "[s]\n;k=1\n  ; k=3\nk=2\n", u"s", u"k", u"", 260, u"2"},
      {"first duplicate key wins", "[s]\nk=first\nK=second\n", u"s", u"k", u"", 260, u"first"},
      {"first duplicate section wins", "[s]\na=1\n[t]\n[S]\na=2\nb=3\n", u"s", u"a", u"", 260, u"1"},
      {"keys of a later duplicate section unseen", "[s]\na=1\n[S]\nb=3\n", u"s", u"b", u"d", 260, u"d"},
      {"missing key gives the default", "[s]\nk=1\n", u"s", u"other", u"def", 260, u"def"},
      {"missing section gives the default", "[s]\nk=1\n", u"t", u"k", u"def", 260, u"def"},
      {"trailing blanks of the default dropped", "[s]\n", u"s", u"k", u"abc \t ", 260, u"abc"},
      {"null default gives empty", "[s]\n", u"s", u"k", nullptr, 260, u""},
      {"present but empty is not the default", "[s]\nk=\n", u"s", u"k", u"0", 260, u""},
      {"equals signs inside the value", "[s]\nk=a=b\n", u"s", u"k", u"", 260, u"a=b"},
      {"text after the bracket ignored", "[s] ; note\nk=v\n", u"s", u"k", u"", 260, u"v"},
      {"no final line end", "[s]\nk=last", u"s", u"k", u"", 260, u"last"},
      {"CR line ends", "[s]\rk=v\rj=w", u"s", u"j", u"", 260, u"w"},
      {"keys before any section unreadable", "k=1\n[s]\n", u"s", u"k", u"none", 260, u"none"},
      {"line without equals is an empty key", "[s]\nflag\n", u"s", u"flag", u"d", 260, u""},
      {"UTF-8 with BOM", "\xEF\xBB\xBF[s]\nk=v\n", u"s", u"k", u"", 260, u"v"},
      {"UTF-8 text", "[s]\nk=caf\xC3\xA9 \xE2\x82\xAC\n", u"s", u"k", u"", 260, u"caf\u00e9 \u20ac"},
      {"UTF-16LE with BOM", Utf16LeFile(u"[s]\r\nk=\u00e9t\u00e9 \u4e2d\r\n"), u"s", u"k", u"", 260,
       u"\u00e9t\u00e9 \u4e2d"},
      {"invalid UTF-8 becomes U+FFFD",
       "[s]\nk=a\xFF"
       "b\xC3\n",
       u"s", u"k", u"", 260, u"a\uFFFDb\uFFFD"},
      {"NUL ends the line's text", std::string("[s]\nk=ab\0cd\nj=2\n", 17), u"s", u"k", u"", 260, u"ab"},
      {"line after a NUL still read", std::string("[s]\nk=ab\0cd\nj=2\n", 17), u"s", u"j", u"", 260, u"2"},
      {"value cut to the buffer", "[s]\nk=abcdef\n", u"s", u"k", u"", 4, u"abc"},
      {"default cut to the buffer", "[s]\n", u"s", u"k", u"abcdef", 3, u"ab"},
      {"size 1 holds only the terminator", "[s]\nk=abc\n", u"s", u"k", u"", 1, u""},
      {"line of 100,000 characters", "[s]\nk=" + longValue + "\nj=after\n", u"s", u"k", u"", 8, u"xxxxxxx"},
      {"key after a very long line", "[s]\nk=" + longValue + "\nj=after\n", u"s", u"j", u"", 260, u"after"},
      {"empty file", "", u"s", u"k", u"def", 260, u"def"},
      {"binary file", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xd8[", 20), u"s", u"k", u"def", 260, u"def"},
      {"UTF-16BE with BOM", Utf16BeFile(u"[s]\nk=\u00e9\n"), u"s", u"k", u"", 260, u"\u00e9"},
      {"unpaired surrogate in UTF-16", Utf16LeFile(u"[s]\nk=a" + std::u16string(1, char16_t(0xD800)) + u"b"), u"s",
       u"k", u"", 260, u"a\uFFFDb"},
      {"odd-length UTF-16 file", Utf16LeFile(u"[s]\nk=v") + "\x41", u"s", u"k", u"", 260, u"v"},
  };
  for (const ReadCase& c : cases) {
    std::string file = folder.Write("case.ini", c.file);
    std::u16string name = WindowsName(file);
    std::vector<WCHAR> out(c.size + 8, u'#');  // guard units after the buffer
    DWORD n = GetPrivateProfileStringW(c.section, c.key, c.defaultValue, out.data(), c.size, name.c_str());
    std::u16string got(out.data());
    EXPECT_EQ(got, c.expected) << c.what;
    EXPECT_EQ(n, c.expected.size()) << c.what;
    for (size_t i = c.size; i < out.size(); ++i) ASSERT_EQ(out[i], u'#') << c.what << ": wrote past the buffer";
  }
}

TEST_F(PrivateProfile, MissingFileOrFolderGivesTheDefault) {
  WCHAR out[16];
  for (const std::string& path : {folder.File("absent.ini"), folder.File("no/such/folder.ini"), folder.path()}) {
    std::u16string name = Wide(path);
    EXPECT_EQ(GetPrivateProfileStringW(u"s", u"k", u"0", out, 16, name.c_str()), 1u) << path;
    EXPECT_EQ(std::u16string(out), u"0") << path;
  }
  EXPECT_EQ(GetPrivateProfileStringW(u"s", u"k", u"7", out, 16, nullptr), 1u);
  EXPECT_EQ(std::u16string(out), u"7");
}

TEST_F(PrivateProfile, SizeZeroWritesNothing) {
  std::u16string name = Wide(folder.Write("z.ini", "[s]\nk=abc\n"));
  WCHAR out[4] = {u'#', u'#', u'#', u'#'};
  EXPECT_EQ(GetPrivateProfileStringW(u"s", u"k", u"", out, 0, name.c_str()), 0u);
  EXPECT_EQ(GetPrivateProfileStringW(nullptr, nullptr, u"", out, 0, name.c_str()), 0u);
  EXPECT_EQ(out[0], u'#');
}

struct ListCase {
  const char* what;
  std::string file;
  const char16_t* section;  // null: list the sections
  DWORD size;
  std::u16string expected;  // the whole buffer content up to the returned count + 2
  DWORD result;
};

TEST_F(PrivateProfile, NullSectionOrKeyListsNames) {
  const std::string sections = "[a]\nx=1\n[bb]\n[A]\n[c]\n";
  const std::string keys = "[s]\none=1\ntwo=2\n;three=3\nONE=4\nflag\n";
  const std::vector<ListCase> cases = {
      {"sections, duplicates once", sections, nullptr, 100, std::u16string(u"a\0bb\0c\0\0", 8), 7},
      {"sections cut inside a name", sections, nullptr, 5, std::u16string(u"a\0b\0\0", 5), 3},
      {"sections cut at a name's end", sections, nullptr, 6, std::u16string(u"a\0bb\0\0", 6), 4},
      {"sections, size 2", sections, nullptr, 2, std::u16string(u"\0\0", 2), 0},
      {"keys of a section", keys, u"S", 100, std::u16string(u"one\0two\0flag\0\0", 14), 13},
      {"keys cut", keys, u"s", 7, std::u16string(u"one\0t\0\0", 7), 5},
      {"keys of a missing section", keys, u"missing", 100, std::u16string(u"\0\0", 2), 0},
      {"no sections in an empty file", "", nullptr, 100, std::u16string(u"\0\0", 2), 0},
  };
  for (const ListCase& c : cases) {
    std::u16string name = Wide(folder.Write("list.ini", c.file));
    std::vector<WCHAR> out(c.size + 8, u'#');
    DWORD n = GetPrivateProfileStringW(c.section, nullptr, u"ignored", out.data(), c.size, name.c_str());
    EXPECT_EQ(n, c.result) << c.what;
    EXPECT_EQ(std::u16string(out.data(), c.expected.size()), c.expected) << c.what;
    for (size_t i = c.size; i < out.size(); ++i) ASSERT_EQ(out[i], u'#') << c.what << ": wrote past the buffer";
  }
}

TEST_F(PrivateProfile, IntegersReadAsDecimal) {
  std::u16string name = Wide(folder.Write("int.ini", "[s]\na=42\nb= -7\nc=12abc\nd=abc\ne=\nf=\"5\"\n"));
  struct {
    const char16_t* key;
    UINT expected;
  } cases[] = {{u"a", 42}, {u"b", static_cast<UINT>(-7)}, {u"c", 12}, {u"d", 0}, {u"e", 99}, {u"f", 5}, {u"zz", 99}};
  for (const auto& c : cases)
    EXPECT_EQ(GetPrivateProfileIntW(u"s", c.key, 99, name.c_str()), c.expected) << std::string(c.key, c.key + 1);
}

}  // namespace
