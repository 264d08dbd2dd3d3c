// Case-insensitive comparison of UTF-16 text, as names of profile sections
// and keys and lstrcmpiW compare. Letters are folded to lower case for
// Basic Latin, Latin-1, Latin Extended-A, Greek and Cyrillic; every other
// unit compares as itself.
#pragma once

#include <stddef.h>

namespace kernel {

char16_t FoldCase(char16_t unit);

// <0, 0 or >0 as `a` sorts before, equal to or after `b` once both are
// folded, comparing unit by unit (a shorter prefix sorts first).
int CompareFolded(const char16_t* a, size_t aLength, const char16_t* b, size_t bLength);

}  // namespace kernel
