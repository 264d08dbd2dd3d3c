#include "kernel/case_fold.h"

namespace kernel {

char16_t FoldCase(char16_t u) {
  if (u < 0x80) return (u >= u'A' && u <= u'Z') ? static_cast<char16_t>(u + 0x20) : u;
  // Latin-1: U+00C0..U+00DE except the multiplication sign U+00D7.
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char16_t>(u + 0x20);
  // Latin Extended-A: upper case at even code points, with the runs
  // U+0139..U+0148 and U+0179..U+017E at odd ones; U+0130, U+0131, U+0138,
  // U+0149 and U+017F have no simple pair and stay.
  if (u >= 0x100 && u <= 0x17F) {
    if (u == 0x130 || u == 0x131 || u == 0x138 || u == 0x149 || u == 0x17F) return u;
    if (u == 0x178) return 0xFF;  // Y with diaeresis pairs with U+00FF
    bool oddUpper = (u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E);
    bool isUpper = oddUpper ? (u & 1) != 0 : (u & 1) == 0;
    return isUpper ? static_cast<char16_t>(u + 1) : u;
  }
  // Greek capitals U+0391..U+03A9 (U+03A2 is unassigned).
  if (u >= 0x391 && u <= 0x3A9 && u != 0x3A2) return static_cast<char16_t>(u + 0x20);
  // Cyrillic: U+0400..U+040F and U+0410..U+042F.
  if (u >= 0x400 && u <= 0x40F) return static_cast<char16_t>(u + 0x50);
  if (u >= 0x410 && u <= 0x42F) return static_cast<char16_t>(u + 0x20);
  return u;
}

int CompareFolded(const char16_t* a, size_t aLength, const char16_t* b, size_t bLength) {
  size_t n = aLength < bLength ? aLength : bLength;
  for (size_t i = 0; i < n; ++i) {
    char16_t x = FoldCase(a[i]);
    char16_t y = FoldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (aLength == bLength) return 0;
  return aLength < bLength ? -1 : 1;
}

}  // namespace kernel
