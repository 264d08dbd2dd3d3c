// Conversions between UTF-8 bytes and UTF-16 code units.
//
// Invalid input never stops a conversion: each maximal ill-formed byte
// sequence of UTF-8 (a stray continuation byte, a cut sequence, an overlong
// form, an encoded surrogate, a value above U+10FFFF) and each unpaired
// surrogate of UTF-16 becomes one U+FFFD. The functions read exactly the
// `length` units they are given, NUL units included; a null pointer
// converts to an empty string. When `replaced` is given, it receives the
// number of U+FFFD put in for invalid input (a U+FFFD that was in the input
// is not counted), so that a caller can refuse invalid input.
#pragma once

#include <stddef.h>

#include <string>

namespace kernel {

inline constexpr char16_t kReplacementCharacter = 0xFFFD;

std::u16string Utf8ToUtf16(const char* bytes, size_t length, size_t* replaced = nullptr);
std::string Utf16ToUtf8(const char16_t* units, size_t length, size_t* replaced = nullptr);

// The code points of `length` UTF-16 units: a surrogate pair is one code
// point, an unpaired surrogate U+FFFD. `out` is replaced.
void Utf16ToCodePoints(const char16_t* units, size_t length, std::u32string& out);

// Null-terminated forms; a null pointer converts to an empty string.
std::u16string Utf8ToUtf16(const char* text);
std::string Utf16ToUtf8(const char16_t* text);

}  // namespace kernel
