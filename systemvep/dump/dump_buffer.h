// DumpBuffer: collects the bytes of a dump or of its text form, so that
// they reach their output in a few large writes instead of one write per
// field.
//
// Two ways to use it:
// - with an output: bytes are collected in a buffer of kPieceBytes and
//   handed to the output whenever it is full (a run larger than the buffer
//   goes to the output directly, after what is held); Flush hands on the
//   rest.
// - without an output (null): every byte is kept in memory, the buffer
//   growing as needed; Data() and Size() then give the whole run.
//
// Failures are sticky: once a write to the output fails or memory cannot
// be had, Failed() is true, later bytes are dropped and Flush returns
// false. Callers put their bytes without checking and look once at the
// end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "dump/dump_output.h"

class DumpBuffer {
 public:
  static constexpr size_t kPieceBytes = 1 << 20;
  // The most Reserve hands out at once.
  static constexpr size_t kMaxReserve = 64 * 1024;

  explicit DumpBuffer(DumpOutput* output);
  ~DumpBuffer();
  DumpBuffer(const DumpBuffer&) = delete;
  DumpBuffer& operator=(const DumpBuffer&) = delete;

  void Put(const void* bytes, size_t count) {
    if (count < static_cast<size_t>(m_end - m_at)) {
      memcpy(m_at, bytes, count);
      m_at += count;
    } else {
      PutSlow(bytes, count);
    }
  }
  void PutByte(uint8_t byte) { Put(&byte, 1); }
  // A 32-bit value, little-endian.
  void Put32(uint32_t value) {
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    Put(bytes, 4);
  }
  // A zero-terminated narrow text, without its terminator.
  void PutText(const char* text) { Put(text, strlen(text)); }

  // Room for up to `count` bytes (at most kMaxReserve) to be written in
  // place; Commit(used) then keeps the first `used` of them. Null when
  // count is too large or no buffer could be had.
  uint8_t* Reserve(size_t count);
  void Commit(size_t used) { m_at += used; }

  // Hands the bytes held to the output (nothing to do without one).
  // True when every byte put so far was kept or handed on.
  bool Flush();
  bool Failed() const { return m_failed; }
  // Marks the buffer failed, for a caller that could not make its bytes.
  void Fail() { m_failed = true; }

  // Without an output: every byte put so far. With one: the bytes not yet
  // handed on.
  const uint8_t* Data() const { return m_start; }
  size_t Size() const { return static_cast<size_t>(m_at - m_start); }

 private:
  void PutSlow(const void* bytes, size_t count);
  // Makes room for `count` more bytes: hands the held bytes on, or grows.
  // False (and Failed) when it cannot.
  bool MakeRoom(size_t count);

  DumpOutput* m_output;
  uint8_t* m_start = nullptr;
  uint8_t* m_at = nullptr;
  uint8_t* m_end = nullptr;
  bool m_failed = false;
};
