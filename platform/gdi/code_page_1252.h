// The Windows-1252 code page (Western European), the one 8-bit strings of
// ANSI_CHARSET and DEFAULT_CHARSET fonts are read in: bytes below 0x80 and
// from 0xA0 are the code points of the same value; 0x80 to 0x9F are the
// typographic characters of that range (0x80 the euro sign, 0x93 and 0x94
// the double quotes, ...), and the five codes it leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) the C1 controls of the same value.
#pragma once

#include <stdint.h>

namespace gdi {

char16_t FromCodePage1252(uint8_t byte);

}  // namespace gdi
