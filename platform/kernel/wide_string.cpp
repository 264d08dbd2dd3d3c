// The lstr* wide-string helpers and _wtoi. Like Windows, the lstr* calls
// treat a null pointer as a failure (null result) or as an empty string
// instead of faulting.
#include <limits.h>

#include "kernel/case_fold.h"
#include "windows.h"

namespace {

size_t Length(LPCWSTR s) {
  size_t n = 0;
  if (s)
    while (s[n]) ++n;
  return n;
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

extern "C" int WINAPI lstrlenW(LPCWSTR string) {
  size_t n = Length(string);
  return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

// Ordinal comparison by code unit; a null string sorts before any other.
extern "C" int WINAPI lstrcmpW(LPCWSTR a, LPCWSTR b) {
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  size_t i = 0;
  while (a[i] && a[i] == b[i]) ++i;
  return Sign(static_cast<int>(a[i]) - static_cast<int>(b[i]));
}

extern "C" int WINAPI lstrcmpiW(LPCWSTR a, LPCWSTR b) {
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  return kernel::CompareFolded(a, Length(a), b, Length(b));
}

extern "C" LPWSTR WINAPI lstrcpyW(LPWSTR dest, LPCWSTR src) {
  if (!dest || !src) return nullptr;
  size_t i = 0;
  do {
    dest[i] = src[i];
  } while (src[i++]);
  return dest;
}

extern "C" LPWSTR WINAPI lstrcpynW(LPWSTR dest, LPCWSTR src, int maxLength) {
  if (!dest || !src) return nullptr;
  if (maxLength <= 0) return dest;
  int i = 0;
  for (; i < maxLength - 1 && src[i]; ++i) dest[i] = src[i];
  dest[i] = u'\0';
  return dest;
}

extern "C" LPWSTR WINAPI lstrcatW(LPWSTR dest, LPCWSTR src) {
  if (!dest || !src) return nullptr;
  lstrcpyW(dest + Length(dest), src);
  return dest;
}

// Leading white space, one sign, decimal digits up to the first other
// character; 0 when there are none. Out-of-range values give INT_MAX or
// INT_MIN, as the C runtime's _wtoi does.
extern "C" int _wtoi(const WCHAR* string) {
  if (!string) return 0;
  const WCHAR* p = string;
  while (*p == u' ' || (*p >= u'\t' && *p <= u'\r')) ++p;
  bool negative = false;
  if (*p == u'+' || *p == u'-') negative = *p++ == u'-';
  long long value = 0;
  for (; *p >= u'0' && *p <= u'9'; ++p) {
    value = value * 10 + (*p - u'0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int>(value);
}
