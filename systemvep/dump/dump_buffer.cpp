#include "dump/dump_buffer.h"

#include <cstdlib>

namespace {

// The first block of a buffer that keeps everything in memory.
constexpr size_t kFirstMemoryBytes = 64 * 1024;

}  // namespace

DumpBuffer::DumpBuffer(DumpOutput* output) : m_output(output) {
  const size_t bytes = output ? kPieceBytes : kFirstMemoryBytes;
  m_start = static_cast<uint8_t*>(malloc(bytes));
  if (!m_start) {
    Fail();
    return;
  }
  m_at = m_start;
  m_end = m_start + bytes;
}

DumpBuffer::~DumpBuffer() { free(m_start); }

bool DumpBuffer::MakeRoom(size_t count) {
  if (!m_start) return false;
  if (m_output) {
    // After a failure the held bytes are dropped to make room.
    if (!m_failed && m_at != m_start && !m_output->Write(m_start, Size())) Fail();
    m_at = m_start;
    return count <= static_cast<size_t>(m_end - m_start);
  }
  if (m_failed) return false;
  const size_t held = Size();
  const size_t capacity = static_cast<size_t>(m_end - m_start);
  if (count >= SIZE_MAX - held) {
    Fail();
    return false;
  }
  size_t wanted = capacity;
  while (wanted - held <= count) {
    if (wanted > SIZE_MAX / 2) {
      wanted = held + count + 1;
      break;
    }
    wanted *= 2;
  }
  uint8_t* grown = static_cast<uint8_t*>(realloc(m_start, wanted));
  if (!grown) {
    Fail();
    return false;
  }
  m_start = grown;
  m_at = grown + held;
  m_end = grown + wanted;
  return true;
}

void DumpBuffer::PutSlow(const void* bytes, size_t count) {
  if (count == 0 || !m_start) return;
  const uint8_t* from = static_cast<const uint8_t*>(bytes);
  if (!m_output) {
    if (!MakeRoom(count)) return;
    memcpy(m_at, from, count);
    m_at += count;
    return;
  }
  if (count >= kPieceBytes) {
    // A large run goes on directly, behind what is held.
    MakeRoom(0);
    if (!m_failed && !m_output->Write(from, count)) Fail();
    return;
  }
  const size_t room = static_cast<size_t>(m_end - m_at);
  memcpy(m_at, from, room);
  m_at += room;
  MakeRoom(count - room);
  memcpy(m_at, from + room, count - room);
  m_at += count - room;
}

uint8_t* DumpBuffer::Reserve(size_t count) {
  if (count > kMaxReserve) {
    Fail();
    return nullptr;
  }
  if (count < static_cast<size_t>(m_end - m_at)) return m_at;
  return MakeRoom(count) ? m_at : nullptr;
}

bool DumpBuffer::Flush() {
  if (m_output) MakeRoom(0);
  return !m_failed;
}
