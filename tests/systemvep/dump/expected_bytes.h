// Bytes: the expected bytes of a file, written out field by field,
// little-endian.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

class Bytes {
 public:
  Bytes& Byte(int value) {
    m_bytes.push_back(static_cast<uint8_t>(value));
    return *this;
  }
  Bytes& Int(int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) m_bytes.push_back(static_cast<uint8_t>(v >> shift));
    return *this;
  }
  Bytes& Pointer(const void* value) { return Int(static_cast<int32_t>(reinterpret_cast<uintptr_t>(value))); }
  Bytes& Raw(const void* bytes, size_t count) {
    const uint8_t* at = static_cast<const uint8_t*>(bytes);
    m_bytes.insert(m_bytes.end(), at, at + count);
    return *this;
  }
  Bytes& Zeros(size_t count) {
    m_bytes.insert(m_bytes.end(), count, 0);
    return *this;
  }
  Bytes& Append(const Bytes& other) { return Raw(other.m_bytes.data(), other.m_bytes.size()); }

  const std::vector<uint8_t>& bytes() const { return m_bytes; }
  size_t size() const { return m_bytes.size(); }

 private:
  std::vector<uint8_t> m_bytes;
};

// The 168-byte header of a binary dump: "VP", the format word, zeros, the
// kind table at 136, zeros.
inline Bytes DumpHeader(int format) {
  Bytes header;
  header.Byte('V').Byte('P').Byte(format).Byte(0).Zeros(132);
  for (int code : {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 23, 24, 26}) header.Byte(code);
  header.Zeros(11);
  return header;
}
