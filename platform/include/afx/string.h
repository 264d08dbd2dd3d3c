// CString: a growable UTF-16 string with the MFC members the module uses
// for building paths and names.
#pragma once

#include <stdarg.h>

#include <string>

#include "win32/base_types.h"
#include "win32/kernel.h"

class CString {
 public:
  CString() = default;
  CString(LPCWSTR text) : m_text(text ? text : u"") {}
  CString(LPCWSTR text, int length) : m_text(text ? std::u16string(text, length > 0 ? length : 0) : std::u16string()) {}
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(LPCWSTR text) {
    m_text = text ? text : u"";
    return *this;
  }

  operator LPCWSTR() const noexcept { return m_text.c_str(); }
  LPCWSTR GetString() const noexcept { return m_text.c_str(); }
  int GetLength() const noexcept { return static_cast<int>(m_text.size()); }
  BOOL IsEmpty() const noexcept { return m_text.empty(); }
  void Empty() noexcept { m_text.clear(); }
  WCHAR GetAt(int index) const { return m_text.at(static_cast<size_t>(index)); }
  WCHAR operator[](int index) const { return GetAt(index); }

  CString& operator+=(const CString& other) {
    m_text += other.m_text;
    return *this;
  }
  CString& operator+=(LPCWSTR text) {
    if (text) m_text += text;
    return *this;
  }
  CString& operator+=(WCHAR ch) {
    m_text += ch;
    return *this;
  }
  void Append(LPCWSTR text) { *this += text; }

  friend CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const CString& a, LPCWSTR b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(LPCWSTR a, const CString& b) {
    CString r(a);
    r += b;
    return r;
  }
  friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
  friend bool operator==(const CString& a, LPCWSTR b) { return a.m_text == (b ? b : u""); }

  CString Left(int count) const { return CString(m_text.substr(0, Clamp(count)).c_str()); }
  CString Mid(int first) const { return CString(m_text.substr(Clamp(first)).c_str()); }
  int ReverseFind(WCHAR ch) const noexcept {
    size_t pos = m_text.rfind(ch);
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
  }
  int Find(WCHAR ch, int start = 0) const noexcept {
    size_t pos = m_text.find(ch, Clamp(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
  }

  // 0 when equal ignoring case, else <0 or >0 as lstrcmpiW orders them.
  int CompareNoCase(LPCWSTR text) const { return lstrcmpiW(m_text.c_str(), text ? text : u""); }

  // printf-style formatting with the conversions of _snwprintf_s. A format
  // that cannot be honoured leaves the string empty. The arguments may
  // include this string's own text.
  void Format(LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
  }
  void AppendFormat(LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    CString tail;
    tail.FormatV(format, args);
    va_end(args);
    m_text += tail.m_text;
  }
  void FormatV(LPCWSTR format, va_list args) {
    va_list counting;
    va_copy(counting, args);
    int length = _vscwprintf(format, counting);
    va_end(counting);
    std::u16string text;
    if (length > 0) {
      text.resize(static_cast<size_t>(length) + 1);
      if (_vsnwprintf_s(text.data(), text.size(), format, args) != length) length = 0;
      text.resize(static_cast<size_t>(length));
    }
    m_text = std::move(text);
  }

  // A writable buffer of at least `minLength` units plus a terminator, for
  // calls that fill a WCHAR array; ReleaseBuffer then takes the text's
  // length from its terminator, or `newLength` when that is given (clamped
  // to the buffer).
  LPWSTR GetBuffer(int minLength = 0) {
    size_t wanted = minLength > 0 ? static_cast<size_t>(minLength) : 0;
    if (m_text.size() < wanted) m_text.resize(wanted);
    return m_text.data();
  }
  void ReleaseBuffer(int newLength = -1) {
    size_t length = m_text.find(u'\0');
    if (length == std::u16string::npos) length = m_text.size();
    if (newLength >= 0) length = Clamp(newLength);
    m_text.resize(length);
  }

  const std::u16string& str() const noexcept { return m_text; }

 private:
  size_t Clamp(int n) const noexcept {
    if (n < 0) return 0;
    return static_cast<size_t>(n) > m_text.size() ? m_text.size() : static_cast<size_t>(n);
  }
  std::u16string m_text;
};
