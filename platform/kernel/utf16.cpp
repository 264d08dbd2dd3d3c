#include "kernel/utf16.h"

#include <stdint.h>

namespace kernel {

namespace {

// The range the second byte of a sequence must fall in, given its lead
// byte (Unicode's table of well-formed UTF-8 byte sequences). The third
// and fourth bytes are always 0x80..0xBF.
struct LeadByte {
  int length;  // 0 for a byte that cannot start a sequence
  uint8_t secondLow;
  uint8_t secondHigh;
};

LeadByte ClassifyLead(uint8_t b) {
  if (b < 0x80) return {1, 0, 0};
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

void AppendCodePoint(std::u16string& out, uint32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::u16string Utf8ToUtf16(const char* bytes, size_t length, size_t* replaced) {
  std::u16string out;
  if (replaced) *replaced = 0;
  if (!bytes) return out;
  out.reserve(length);
  const auto* p = reinterpret_cast<const uint8_t*>(bytes);
  size_t i = 0;
  while (i < length) {
    uint8_t lead = p[i];
    LeadByte info = ClassifyLead(lead);
    if (info.length == 1) {
      out.push_back(lead);
      ++i;
      continue;
    }
    if (info.length == 0) {
      out.push_back(kReplacementCharacter);
      if (replaced) ++*replaced;
      ++i;
      continue;
    }
    uint32_t cp = lead & (0xFF >> (info.length + 1));
    size_t used = 1;
    bool complete = true;
    for (int k = 1; k < info.length; ++k) {
      if (i + used >= length) {
        complete = false;
        break;
      }
      uint8_t b = p[i + used];
      uint8_t low = k == 1 ? info.secondLow : 0x80;
      uint8_t high = k == 1 ? info.secondHigh : 0xBF;
      if (b < low || b > high) {
        complete = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
      ++used;
    }
    // A cut or broken sequence is replaced as a whole up to the byte that
    // broke it; that byte starts the next attempt.
    if (complete) {
      AppendCodePoint(out, cp);
    } else {
      out.push_back(kReplacementCharacter);
      if (replaced) ++*replaced;
    }
    i += used;
  }
  return out;
}

std::string Utf16ToUtf8(const char16_t* units, size_t length, size_t* replaced) {
  std::string out;
  if (replaced) *replaced = 0;
  if (!units) return out;
  out.reserve(length);
  size_t i = 0;
  while (i < length) {
    uint32_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      uint32_t cp = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      AppendUtf8(out, cp);
      i += 2;
      continue;
    }
    const bool unpaired = u >= 0xD800 && u <= 0xDFFF;
    if (unpaired && replaced) ++*replaced;
    AppendUtf8(out, unpaired ? kReplacementCharacter : u);
    ++i;
  }
  return out;
}

std::u16string Utf8ToUtf16(const char* text) {
  if (!text) return std::u16string();
  size_t n = 0;
  while (text[n]) ++n;
  return Utf8ToUtf16(text, n);
}

std::string Utf16ToUtf8(const char16_t* text) {
  if (!text) return std::string();
  size_t n = 0;
  while (text[n]) ++n;
  return Utf16ToUtf8(text, n);
}

void Utf16ToCodePoints(const char16_t* units, size_t length, std::u32string& out) {
  out.clear();
  if (!units) return;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    const char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      out.push_back(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      out.push_back(kReplacementCharacter);
    } else {
      out.push_back(u);
    }
  }
}

}  // namespace kernel
