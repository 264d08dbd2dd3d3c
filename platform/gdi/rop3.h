// Ternary raster operations as truth tables. Bits 16 to 23 of a ROP3 code
// (SRCCOPY, PATCOPY, ...) are a table over pattern, source and destination
// bits: bit 4P + 2S + D of the table is the result for those three bits.
// The low word of the code (the operation's encoding for old drivers) is
// not read. Every one of the 256 tables is applied bit by bit.
#pragma once

#include <stdint.h>

#include "windows.h"

namespace gdi {

inline uint8_t Rop3Table(DWORD rop) { return static_cast<uint8_t>((rop >> 16) & 0xFF); }

// Whether the result depends on the source (or the pattern): whether the
// table differs anywhere between S = 0 and S = 1 (P = 0 and P = 1).
inline bool Rop3UsesSource(uint8_t table) { return ((table >> 2) & 0x33) != (table & 0x33); }
inline bool Rop3UsesPattern(uint8_t table) { return ((table >> 4) & 0x0F) != (table & 0x0F); }

// The table applied to every bit of the three words.
inline uint32_t ApplyRop3(uint8_t table, uint32_t p, uint32_t s, uint32_t d) {
  switch (table) {
    case 0xCC:
      return s;  // SRCCOPY
    case 0xF0:
      return p;  // PATCOPY
    case 0x00:
      return 0;  // BLACKNESS
    case 0xFF:
      return ~0u;  // WHITENESS
    default:
      break;
  }
  uint32_t result = 0;
  for (int i = 0; i < 8; ++i) {
    if (!((table >> i) & 1)) continue;
    result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return result;
}

}  // namespace gdi
