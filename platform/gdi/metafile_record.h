// One enhanced metafile record as the player reads it: a type, a size and
// the bytes the size covers. Every read is checked against the size and
// copies the bytes out, so that a record's fields are never read past its
// end nor through a pointer the record's alignment does not allow. Offsets
// and counts are taken as 64-bit values, so that a count times an element
// size cannot wrap.
#pragma once

#include <stdint.h>
#include <string.h>

#include <vector>

namespace gdi {

class RecordView {
 public:
  // `data` holds at least `size` bytes, `size` at least 8.
  RecordView(const uint8_t* data, uint32_t size) : m_data(data), m_size(size) {}

  uint32_t Type() const { return Dword(0); }
  uint32_t Size() const { return m_size; }

  // Whether `count` items of `itemSize` bytes starting at `offset` lie
  // inside the record.
  bool Holds(uint64_t offset, uint64_t count, uint64_t itemSize) const {
    return offset <= m_size && count <= UINT32_MAX && count * itemSize <= m_size - offset;
  }

  // Copies the sizeof(T) bytes at `offset` into `out`; false (and `out`
  // untouched) when they are not all inside the record.
  template <typename T>
  bool Read(uint64_t offset, T& out) const {
    if (!Holds(offset, 1, sizeof(T))) return false;
    memcpy(&out, m_data + offset, sizeof(T));
    return true;
  }

  // Copies `count` items of T from `offset`; false when they are not all
  // inside the record.
  template <typename T>
  bool ReadArray(uint64_t offset, uint64_t count, std::vector<T>& out) const {
    if (!Holds(offset, count, sizeof(T))) return false;
    out.resize(static_cast<size_t>(count));
    if (count) memcpy(out.data(), m_data + offset, static_cast<size_t>(count) * sizeof(T));
    return true;
  }

 private:
  uint32_t Dword(uint32_t offset) const {
    uint32_t value;
    memcpy(&value, m_data + offset, sizeof value);
    return value;
  }

  const uint8_t* m_data;
  uint32_t m_size;
};

}  // namespace gdi
