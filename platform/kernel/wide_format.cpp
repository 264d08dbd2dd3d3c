// printf-style formatting into UTF-16: _snwprintf_s, _vsnwprintf_s,
// swprintf_s and _vscwprintf. Conversions follow the Microsoft C runtime's
// wide forms: %s and %c take wide text, %S, %hs, %C and %hc narrow (UTF-8)
// text, %ls, %ws, %lc and %wc wide. Numbers are formatted by the C
// library's narrow snprintf and widened; %p prints the address as eight
// upper-case hex digits. %n is refused.
#include <errno.h>
#include <stdint.h>
#include <stdio.h>

#include <string>

#include "kernel/utf16.h"
#include "windows.h"

namespace {

// Widths and precisions beyond this are refused: no real format needs
// them, and honouring them would let one argument ask for gigabytes.
constexpr int kMaxFieldWidth = 1000000;
// Likewise for the whole text (in UTF-16 units).
constexpr size_t kMaxOutputUnits = 1u << 24;

enum class Size { None, Char, Short, Long, LongLong, SizeT, IntMax, LongDouble, Wide };

struct Field {
  std::string flags;
  int width = -1;
  int precision = -1;
  Size size = Size::None;
  bool leftAlign = false;
};

// Appends `text` padded to the field's width (precision already applied).
void AppendPadded(std::u16string& out, std::u16string_view text, const Field& f) {
  size_t pad = f.width > 0 && static_cast<size_t>(f.width) > text.size() ? f.width - text.size() : 0;
  if (!f.leftAlign) out.append(pad, u' ');
  out.append(text);
  if (f.leftAlign) out.append(pad, u' ');
}

void AppendText(std::u16string& out, std::u16string_view text, const Field& f) {
  if (f.precision >= 0 && static_cast<size_t>(f.precision) < text.size()) text = text.substr(0, f.precision);
  AppendPadded(out, text, f);
}

// Formats one number with the narrow C library and appends it widened.
template <typename T>
bool AppendNumber(std::u16string& out, const Field& f, const char* length, char conversion, T value) {
  std::string conversionFormat = "%" + f.flags;
  if (f.width >= 0) conversionFormat += std::to_string(f.width);
  if (f.precision >= 0) conversionFormat += "." + std::to_string(f.precision);
  conversionFormat += length;
  conversionFormat += conversion;
  char small[64];
  int n = snprintf(small, sizeof small, conversionFormat.c_str(), value);
  if (n < 0) return false;
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, small + n);
    return true;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  snprintf(big.data(), big.size(), conversionFormat.c_str(), value);
  out.append(big.begin(), big.begin() + n);
  return true;
}

// The whole formatted text, or false for a format that cannot be honoured.
bool FormatAll(std::u16string& out, const WCHAR* format, va_list args) {
  for (const WCHAR* p = format; *p; ++p) {
    if (out.size() > kMaxOutputUnits) return false;
    if (*p != u'%') {
      out.push_back(*p);
      continue;
    }
    ++p;
    if (*p == u'%') {
      out.push_back(u'%');
      continue;
    }
    Field f;
    for (;; ++p) {
      if (*p == u'-') f.leftAlign = true;
      if (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0')
        f.flags.push_back(static_cast<char>(*p));
      else
        break;
    }
    if (*p == u'*') {
      f.width = va_arg(args, int);
      if (f.width < 0) {
        f.leftAlign = true;
        f.flags.push_back('-');
        f.width = f.width == INT32_MIN ? kMaxFieldWidth + 1 : -f.width;
      }
      ++p;
    } else if (*p >= u'0' && *p <= u'9') {
      f.width = 0;
      for (; *p >= u'0' && *p <= u'9'; ++p) {
        f.width = f.width * 10 + (*p - u'0');
        if (f.width > kMaxFieldWidth) return false;
      }
    }
    if (*p == u'.') {
      ++p;
      f.precision = 0;
      if (*p == u'*') {
        f.precision = va_arg(args, int);  // a negative precision counts as none
        if (f.precision < 0) f.precision = -1;
        ++p;
      } else {
        for (; *p >= u'0' && *p <= u'9'; ++p) {
          f.precision = f.precision * 10 + (*p - u'0');
          if (f.precision > kMaxFieldWidth) return false;
        }
      }
    }
    if (f.width > kMaxFieldWidth || f.precision > kMaxFieldWidth) return false;
    if (*p == u'h') {
      ++p;
      f.size = Size::Short;
      if (*p == u'h') {
        ++p;
        f.size = Size::Char;
      }
    } else if (*p == u'l') {
      ++p;
      f.size = Size::Long;
      if (*p == u'l') {
        ++p;
        f.size = Size::LongLong;
      }
    } else if (*p == u'w') {
      ++p;
      f.size = Size::Wide;
    } else if (*p == u'L') {
      ++p;
      f.size = Size::LongDouble;
    } else if (*p == u'z' || *p == u't') {
      ++p;
      f.size = Size::SizeT;
    } else if (*p == u'j') {
      ++p;
      f.size = Size::IntMax;
    } else if (*p == u'I') {
      if (p[1] == u'6' && p[2] == u'4') {
        p += 3;
        f.size = Size::LongLong;
      } else if (p[1] == u'3' && p[2] == u'2') {
        p += 3;
      } else {
        ++p;
        f.size = Size::SizeT;
      }
    }

    const WCHAR conversion = *p;
    switch (conversion) {
      case u'd':
      case u'i': {
        bool ok = f.size == Size::LongLong || f.size == Size::IntMax
                      ? AppendNumber(out, f, "ll", 'd', static_cast<long long>(va_arg(args, long long)))
                  : f.size == Size::Long ? AppendNumber(out, f, "l", 'd', va_arg(args, long))
                  : f.size == Size::Short
                      ? AppendNumber(out, f, "", 'd', static_cast<int>(static_cast<short>(va_arg(args, int))))
                  : f.size == Size::Char
                      ? AppendNumber(out, f, "", 'd', static_cast<int>(static_cast<signed char>(va_arg(args, int))))
                      : AppendNumber(out, f, "", 'd', va_arg(args, int));
        if (!ok) return false;
        break;
      }
      case u'u':
      case u'x':
      case u'X':
      case u'o': {
        char c = static_cast<char>(conversion);
        bool ok =
            f.size == Size::LongLong || f.size == Size::IntMax
                ? AppendNumber(out, f, "ll", c, static_cast<unsigned long long>(va_arg(args, unsigned long long)))
            : f.size == Size::Long ? AppendNumber(out, f, "l", c, va_arg(args, unsigned long))
            : f.size == Size::Short
                ? AppendNumber(out, f, "", c,
                               static_cast<unsigned>(static_cast<unsigned short>(va_arg(args, unsigned))))
            : f.size == Size::Char
                ? AppendNumber(out, f, "", c, static_cast<unsigned>(static_cast<unsigned char>(va_arg(args, unsigned))))
                : AppendNumber(out, f, "", c, va_arg(args, unsigned));
        if (!ok) return false;
        break;
      }
      case u'f':
      case u'F':
      case u'e':
      case u'E':
      case u'g':
      case u'G':
      case u'a':
      case u'A': {
        char c = static_cast<char>(conversion);
        bool ok = f.size == Size::LongDouble ? AppendNumber(out, f, "L", c, va_arg(args, long double))
                                             : AppendNumber(out, f, "", c, va_arg(args, double));
        if (!ok) return false;
        break;
      }
      case u'p': {
        Field hex;
        hex.flags = "0";
        hex.width = 8;
        std::u16string digits;
        AppendNumber(digits, hex, "", 'X', static_cast<unsigned>(reinterpret_cast<uintptr_t>(va_arg(args, void*))));
        AppendPadded(out, digits, f);
        break;
      }
      case u'c':
      case u'C': {
        bool narrow = conversion == u'C' ? f.size != Size::Long && f.size != Size::Wide : f.size == Size::Short;
        int value = va_arg(args, int);
        char16_t unit =
            narrow ? static_cast<char16_t>(static_cast<unsigned char>(value)) : static_cast<char16_t>(value);
        AppendPadded(out, std::u16string_view(&unit, 1), f);
        break;
      }
      case u's':
      case u'S': {
        bool narrow = conversion == u'S' ? f.size != Size::Long && f.size != Size::Wide : f.size == Size::Short;
        if (narrow) {
          const char* text = va_arg(args, const char*);
          AppendText(out, text ? kernel::Utf8ToUtf16(text) : std::u16string(u"(null)"), f);
        } else {
          const WCHAR* text = va_arg(args, const WCHAR*);
          AppendText(out, text ? std::u16string_view(text) : std::u16string_view(u"(null)"), f);
        }
        break;
      }
      default:
        return false;  // unknown conversion, %n, or the format ended inside a field
    }
  }
  return true;
}

// Formats into `buffer` of `count` units. On overflow the text is cut and
// terminated when `keepCut`, else the buffer is left empty.
int FormatInto(WCHAR* buffer, size_t count, const WCHAR* format, va_list args, bool keepCut) {
  if (!buffer || count == 0 || !format) {
    errno = EINVAL;
    return -1;
  }
  std::u16string text;
  if (!FormatAll(text, format, args)) {
    buffer[0] = u'\0';
    errno = EINVAL;
    return -1;
  }
  if (text.size() < count) {
    text.copy(buffer, text.size());
    buffer[text.size()] = u'\0';
    return static_cast<int>(text.size());
  }
  size_t kept = keepCut ? count - 1 : 0;
  text.copy(buffer, kept);
  buffer[kept] = u'\0';
  errno = ERANGE;
  return -1;
}

}  // namespace

extern "C" int _vsnwprintf_s(WCHAR* buffer, size_t count, const WCHAR* format, va_list args) {
  return FormatInto(buffer, count, format, args, /*keepCut=*/true);
}

extern "C" int _snwprintf_s(WCHAR* buffer, size_t count, const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  int n = FormatInto(buffer, count, format, args, /*keepCut=*/true);
  va_end(args);
  return n;
}

extern "C" int swprintf_s(WCHAR* buffer, size_t count, const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  int n = FormatInto(buffer, count, format, args, /*keepCut=*/false);
  va_end(args);
  return n;
}

extern "C" int _vscwprintf(const WCHAR* format, va_list args) {
  if (!format) {
    errno = EINVAL;
    return -1;
  }
  std::u16string text;
  if (!FormatAll(text, format, args) || text.size() > INT32_MAX) {
    errno = EINVAL;
    return -1;
  }
  return static_cast<int>(text.size());
}
