// MultiByteToWideChar and WideCharToMultiByte with CP_UTF8, through the
// exported functions: lengths, size queries, buffers, flags and the last
// error. How the converter replaces each kind of ill-formed sequence has its
// own test (utf16_test.cpp); the ill-formed inputs here are Unicode's other
// worked examples of "U+FFFD substitution of maximal subparts" (its tables
// of non-shortest forms, surrogates, other ill-formed and truncated
// sequences), seen through the counts the calls return.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "windows.h"

namespace {

using namespace std::string_literals;

constexpr DWORD kEarlierError = 12345;  // set before a call, to see that it sets its own
constexpr char kFill = '*';             // in output buffers, to see what a call wrote

const std::u16string kFffd = u"\uFFFD";
const std::string kFffdUtf8 = "\xEF\xBF\xBD";

std::u16string Replacements(size_t n) { return std::u16string(n, u'\uFFFD'); }

// One direction of conversion with the code page fixed, as (input, input
// length, output, output size, flags).
template <typename In, typename Out>
using Convert = std::function<int(const In*, int, Out*, int, DWORD)>;

const Convert<char, char16_t> kWiden = [](const char* in, int length, char16_t* out, int size, DWORD flags) {
  return MultiByteToWideChar(CP_UTF8, flags, in, length, out, size);
};
const Convert<char16_t, char> kNarrow = [](const char16_t* in, int length, char* out, int size, DWORD flags) {
  return WideCharToMultiByte(CP_UTF8, flags, in, length, out, size, nullptr, nullptr);
};

template <typename Out>
std::basic_string<Out> Text(const std::vector<Out>& units, int count) {
  return std::basic_string<Out>(units.begin(), units.begin() + count);
}

// Converts `input` (its first `length` units, or to its terminator for -1)
// the ways a caller does and checks each against `expected`: the size
// query, a buffer of exactly that size, a roomier one (nothing written past
// the result), one unit too few (refused, buffer left alone), and with
// `refuseFlag`, which must fail exactly when the input is not `valid`.
// Input and buffers are vectors of their exact size, so that
// AddressSanitizer sees a read or write past them.
template <typename In, typename Out>
void ExpectConversion(const Convert<In, Out>& convert, DWORD refuseFlag, const std::basic_string<In>& input, int length,
                      const std::basic_string<Out>& expected, bool valid) {
  const std::vector<In> source(input.begin(), input.end());
  const int needed = static_cast<int>(expected.size());
  EXPECT_EQ(convert(source.data(), length, nullptr, 0, 0), needed) << "size query";

  std::vector<Out> exact(static_cast<size_t>(needed), Out(kFill));
  ASSERT_EQ(convert(source.data(), length, exact.data(), needed, 0), needed);
  EXPECT_EQ(Text(exact, needed), expected);

  std::vector<Out> roomy(static_cast<size_t>(needed) + 2, Out(kFill));
  ASSERT_EQ(convert(source.data(), length, roomy.data(), needed + 2, 0), needed);
  EXPECT_EQ(Text(roomy, needed), expected);
  EXPECT_EQ(roomy[needed], Out(kFill)) << "nothing past the result";
  EXPECT_EQ(roomy[needed + 1], Out(kFill)) << "nothing past the result";

  if (needed > 1) {  // a size of 0 would be a size query
    std::vector<Out> small(static_cast<size_t>(needed) - 1, Out(kFill));
    SetLastError(kEarlierError);
    EXPECT_EQ(convert(source.data(), length, small.data(), needed - 1, 0), 0) << "one unit too few";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::count(small.begin(), small.end(), Out(kFill)), needed - 1) << "the small buffer is left alone";
  }

  SetLastError(kEarlierError);
  std::vector<Out> checked(static_cast<size_t>(needed), Out(kFill));
  const int refused = convert(source.data(), length, checked.data(), needed, refuseFlag);
  if (valid) {
    EXPECT_EQ(refused, needed) << "valid input passes the check";
    EXPECT_EQ(Text(checked, needed), expected);
  } else {
    EXPECT_EQ(refused, 0) << "invalid input is refused";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
    SetLastError(kEarlierError);
    EXPECT_EQ(convert(source.data(), length, nullptr, 0, refuseFlag), 0) << "also by the size query";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
  }
}

TEST(MultiByteToWideChar, ConvertsUtf8) {
  const struct {
    const char* what;
    std::string input;
    int length;
    std::u16string expected;
    bool valid;
  } cases[] = {
      {"to the terminator, which counts", "Printer.ini\0"s, -1, u"Printer.ini\0"s, true},
      {"-1 stops at the first NUL", "a\0b\0"s, -1, u"a\0"s, true},
      {"a given length leaves the terminator out", "abc\0"s, 3, u"abc", true},
      {"a given length ends inside the text", "abcdef"s, 2, u"ab", true},
      {"NUL inside a given length", "a\0b"s, 3, u"a\0b"s, true},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"s, 9, u"\u00e9\u20ac\U0001F600", true},
      {"a four-byte sequence gives a surrogate pair", "\xF0\x9F\x98\x80"s, 4, u"\U0001F600", true},
      {"U+FFFD in the input is valid", kFffdUtf8, 3, kFffd, true},
      {"non-shortest forms", "\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41"s, 9, Replacements(8) + u"A", false},
      {"encoded surrogates", "\xED\xA0\x80\xED\xBF\xBF\xED\xAF\x41"s, 9, Replacements(8) + u"A", false},
      {"other ill-formed sequences", "\xF4\x91\x92\x93\xFF\x41\x80\xBF\x42"s, 9,
       Replacements(5) + u"A" + Replacements(2) + u"B", false},
      {"truncated sequences", "\xE1\x80\xE2\xF0\x91\x92\xF1\xBF\x41"s, 9, Replacements(4) + u"A", false},
      {"a sequence cut by the given length", "\xE2\x82\xAC"s, 2, kFffd, false},
      {"a sequence cut by the terminator", "\xE2\x82\0"s, -1, kFffd + u"\0"s, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectConversion(kWiden, MB_ERR_INVALID_CHARS, c.input, c.length, c.expected, c.valid);
  }
}

TEST(WideCharToMultiByte, ConvertsUtf16) {
  const char16_t high = 0xD83D, low = 0xDE00;  // U+1F600 as a pair
  const struct {
    const char* what;
    std::u16string input;
    int length;
    std::string expected;
    bool valid;
  } cases[] = {
      {"to the terminator, which counts", u"a/b\0"s, -1, "a/b\0"s, true},
      {"-1 stops at the first NUL", u"a\0b\0"s, -1, "a\0"s, true},
      {"a given length ends inside the text", u"abc"s, 2, "ab", true},
      {"two- and three-byte characters", u"\u00e9\u20ac", 2, "\xC3\xA9\xE2\x82\xAC", true},
      {"a surrogate pair gives four bytes", {high, low}, 2, "\xF0\x9F\x98\x80", true},
      {"the highest code point", u"\U0010FFFF", 2, "\xF4\x8F\xBF\xBF", true},
      {"U+FFFD in the input is valid", kFffd, 1, kFffdUtf8, true},
      {"a pair cut by the given length", {high, low}, 1, kFffdUtf8, false},
      {"a pair cut by the terminator", {high, u'\0'}, -1, kFffdUtf8 + "\0"s, false},
      {"a lone low surrogate", {low, u'x'}, 2, kFffdUtf8 + "x", false},
      {"a reversed pair", {low, high}, 2, kFffdUtf8 + kFffdUtf8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectConversion(kNarrow, WC_ERR_INVALID_CHARS, c.input, c.length, c.expected, c.valid);
  }
}

// Calls refused before any conversion: 0, the last error, nothing written.
class RefusedCalls : public ::testing::Test {
 protected:
  struct Refusal {
    const char* what;
    std::function<int()> call;
    DWORD error;
  };

  void ExpectRefused(const std::vector<Refusal>& refusals) {
    for (const Refusal& r : refusals) {
      std::fill(std::begin(m_wide), std::end(m_wide), char16_t(kFill));
      std::fill(std::begin(m_narrow), std::end(m_narrow), kFill);
      SetLastError(kEarlierError);
      EXPECT_EQ(r.call(), 0) << r.what;
      EXPECT_EQ(GetLastError(), r.error) << r.what;
      EXPECT_EQ(std::count(std::begin(m_wide), std::end(m_wide), char16_t(kFill)), 8) << r.what;
      EXPECT_EQ(std::count(std::begin(m_narrow), std::end(m_narrow), kFill), 8) << r.what;
    }
  }

  char16_t m_wide[8];
  char m_narrow[8];
};

TEST_F(RefusedCalls, MultiByteToWideChar) {
  const DWORD kMbPrecomposed = 0x1, kMbUseGlyphChars = 0x4;
  ExpectRefused({
      {"another code page (1252)", [&] { return MultiByteToWideChar(1252, 0, "abc", 3, m_wide, 8); },
       ERROR_INVALID_PARAMETER},
      {"the ANSI code page (0)", [&] { return MultiByteToWideChar(0, 0, "abc", 3, m_wide, 8); },
       ERROR_INVALID_PARAMETER},
      {"null input", [&] { return MultiByteToWideChar(CP_UTF8, 0, nullptr, 3, m_wide, 8); }, ERROR_INVALID_PARAMETER},
      {"input length 0", [&] { return MultiByteToWideChar(CP_UTF8, 0, "abc", 0, m_wide, 8); }, ERROR_INVALID_PARAMETER},
      {"input length -2", [&] { return MultiByteToWideChar(CP_UTF8, 0, "abc", -2, m_wide, 8); },
       ERROR_INVALID_PARAMETER},
      {"negative output size", [&] { return MultiByteToWideChar(CP_UTF8, 0, "abc", 3, m_wide, -1); },
       ERROR_INVALID_PARAMETER},
      {"null output with a size", [&] { return MultiByteToWideChar(CP_UTF8, 0, "abc", 3, nullptr, 8); },
       ERROR_INVALID_PARAMETER},
      {"input and output at one address",
       [&] { return MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<LPCCH>(m_wide), 4, m_wide, 8); },
       ERROR_INVALID_PARAMETER},
      {"MB_PRECOMPOSED", [&] { return MultiByteToWideChar(CP_UTF8, kMbPrecomposed, "abc", 3, m_wide, 8); },
       ERROR_INVALID_FLAGS},
      {"MB_USEGLYPHCHARS beside MB_ERR_INVALID_CHARS",
       [&] { return MultiByteToWideChar(CP_UTF8, kMbUseGlyphChars | MB_ERR_INVALID_CHARS, "abc", 3, m_wide, 8); },
       ERROR_INVALID_FLAGS},
      {"WC_ERR_INVALID_CHARS", [&] { return MultiByteToWideChar(CP_UTF8, WC_ERR_INVALID_CHARS, "abc", 3, m_wide, 8); },
       ERROR_INVALID_FLAGS},
  });
}

TEST_F(RefusedCalls, WideCharToMultiByte) {
  const DWORD kWcDefaultChar = 0x40, kWcNoBestFitChars = 0x400;
  BOOL usedDefault = FALSE;
  ExpectRefused({
      {"another code page (1252)",
       [&] { return WideCharToMultiByte(1252, 0, u"abc", 3, m_narrow, 8, nullptr, nullptr); }, ERROR_INVALID_PARAMETER},
      {"the ANSI code page (0)", [&] { return WideCharToMultiByte(0, 0, u"abc", 3, m_narrow, 8, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"null input", [&] { return WideCharToMultiByte(CP_UTF8, 0, nullptr, 3, m_narrow, 8, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"input length 0", [&] { return WideCharToMultiByte(CP_UTF8, 0, u"abc", 0, m_narrow, 8, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"input length -2", [&] { return WideCharToMultiByte(CP_UTF8, 0, u"abc", -2, m_narrow, 8, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"negative output size",
       [&] { return WideCharToMultiByte(CP_UTF8, 0, u"abc", 3, m_narrow, -1, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"null output with a size",
       [&] { return WideCharToMultiByte(CP_UTF8, 0, u"abc", 3, nullptr, 8, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"input and output at one address",
       [&] {
         return WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<LPCWCH>(m_narrow), 2, m_narrow, 8, nullptr, nullptr);
       },
       ERROR_INVALID_PARAMETER},
      {"a default character", [&] { return WideCharToMultiByte(CP_UTF8, 0, u"abc", 3, m_narrow, 8, "?", nullptr); },
       ERROR_INVALID_PARAMETER},
      {"a used-default flag",
       [&] { return WideCharToMultiByte(CP_UTF8, 0, u"abc", 3, m_narrow, 8, nullptr, &usedDefault); },
       ERROR_INVALID_PARAMETER},
      {"WC_DEFAULTCHAR",
       [&] { return WideCharToMultiByte(CP_UTF8, kWcDefaultChar, u"abc", 3, m_narrow, 8, nullptr, nullptr); },
       ERROR_INVALID_FLAGS},
      {"WC_NO_BEST_FIT_CHARS beside WC_ERR_INVALID_CHARS",
       [&] {
         return WideCharToMultiByte(CP_UTF8, kWcNoBestFitChars | WC_ERR_INVALID_CHARS, u"abc", 3, m_narrow, 8, nullptr,
                                    nullptr);
       },
       ERROR_INVALID_FLAGS},
      {"MB_ERR_INVALID_CHARS",
       [&] { return WideCharToMultiByte(CP_UTF8, MB_ERR_INVALID_CHARS, u"abc", 3, m_narrow, 8, nullptr, nullptr); },
       ERROR_INVALID_FLAGS},
  });
  EXPECT_EQ(usedDefault, FALSE);
}

}  // namespace
