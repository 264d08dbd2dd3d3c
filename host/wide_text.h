// The command line's UTF-8 and the platform's UTF-16 as strings, converted
// by the platform (MultiByteToWideChar / WideCharToMultiByte, CP_UTF8).
// Invalid input is no failure: each maximal ill-formed UTF-8 subsequence
// and each unpaired surrogate becomes one U+FFFD.
#pragma once

#include <string>

// UTF-8 to UTF-16, NUL bytes included.
std::u16string Widen(const std::string& text);

// Zero-terminated UTF-16 (null gives "") to UTF-8.
std::string Narrow(const char16_t* text);
