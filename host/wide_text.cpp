#include "wide_text.h"

#include "windows.h"

// Each UTF-8 byte gives at most one UTF-16 unit.
std::u16string Widen(const std::string& text) {
  std::u16string out(text.size(), u'\0');
  const int bytes = static_cast<int>(text.size());
  if (bytes > 0) out.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), bytes, out.data(), bytes));
  return out;
}

// Each UTF-16 unit gives at most three UTF-8 bytes (a pair gives four).
std::string Narrow(const char16_t* text) {
  const int units = lstrlenW(text);  // 0 for null
  std::string out(3 * static_cast<size_t>(units), '\0');
  const int size = static_cast<int>(out.size());
  if (units > 0) out.resize(WideCharToMultiByte(CP_UTF8, 0, text, units, out.data(), size, nullptr, nullptr));
  return out;
}
