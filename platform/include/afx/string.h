// CString: a growable UTF-16 string with the MFC members the module uses
// for building paths and names.
#pragma once

#include <string>

#include "win32/base_types.h"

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

  const std::u16string& str() const noexcept { return m_text; }

 private:
  size_t Clamp(int n) const noexcept {
    if (n < 0) return 0;
    return static_cast<size_t>(n) > m_text.size() ? m_text.size() : static_cast<size_t>(n);
  }
  std::u16string m_text;
};
