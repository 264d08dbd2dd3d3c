// TextCopy: the data payload of S_TextOutW, one block in payloadArena.
//
// Layout, with k the character count:
//   0         the host's LOGFONTW (92 bytes)
//   92        k UTF-16 characters, no terminator
//   92 + 2k   spacing flag (32-bit): 1 when spacing values were passed
//   96 + 2k   k 32-bit spacing values (truncated toward zero), unwritten
//             when the flag is 0
// 96 + 6k bytes in all. The flag and the values are only 2-byte aligned
// when k is odd, so they are read and written with memcpy.
#pragma once

#include "record/byte_count.h"
#include "windows.h"

struct TextCopy {
  LOGFONTW font;
  WCHAR text[1];  // k characters, then the flag and the spacing values
};

static_assert(sizeof(LOGFONTW) == 92);
static_assert(offsetof(TextCopy, font) == 0);
static_assert(offsetof(TextCopy, text) == 92);

constexpr DWORD TextCopySpacingFlagOffset(DWORD k) { return 92 + 2 * k; }
constexpr DWORD TextCopySpacingOffset(DWORD k) { return 96 + 2 * k; }

// The record's bytes for k characters; false when k is negative or the
// size does not fit in 32 bits.
inline bool TextCopyBytes(int k, DWORD* bytes) { return CountedBytes(k, 6, 96, bytes); }
