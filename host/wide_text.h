// Conversions between the command line's UTF-8 and the platform's UTF-16.
#pragma once

#include <string>

// UTF-8 to UTF-16; a byte that does not start a valid sequence becomes
// U+FFFD.
std::u16string Widen(const std::string& text);

// UTF-16 (zero-terminated, null gives "") to UTF-8; an unpaired surrogate
// becomes U+FFFD.
std::string Narrow(const char16_t* text);
