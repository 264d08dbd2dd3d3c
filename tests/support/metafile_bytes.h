// Enhanced metafile bytes written out field by field for tests, in the
// order and sizes the records lay them out (little-endian); the smallest
// whole metafile, an EMR_HEADER of 108 bytes and an EMR_EOF of 20; and the
// bytes of a metafile handle.
#pragma once

#include <stdint.h>
#include <string.h>

#include <vector>

#include "windows.h"

class MetafileBytes {
 public:
  MetafileBytes& Dword(uint32_t value) { return Put(&value, 4); }
  MetafileBytes& Long(int32_t value) { return Put(&value, 4); }
  MetafileBytes& Word(uint16_t value) { return Put(&value, 2); }
  MetafileBytes& Byte(uint8_t value) { return Put(&value, 1); }
  MetafileBytes& Short(int16_t value) { return Put(&value, 2); }
  MetafileBytes& Float(float value) { return Put(&value, 4); }
  // left, top, right, bottom (or x, y; cx, cy for the two-field forms)
  MetafileBytes& Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return Long(left).Long(top).Long(right).Long(bottom);
  }
  MetafileBytes& Pair(int32_t a, int32_t b) { return Long(a).Long(b); }
  MetafileBytes& Text(const char16_t* text, size_t units) { return Put(text, units * 2); }
  MetafileBytes& Zeros(size_t count) {
    m_bytes.insert(m_bytes.end(), count, 0);
    return *this;
  }
  MetafileBytes& Append(const std::vector<uint8_t>& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }

  const std::vector<uint8_t>& bytes() const { return m_bytes; }
  size_t size() const { return m_bytes.size(); }

 private:
  MetafileBytes& Put(const void* value, size_t count) {
    const uint8_t* p = static_cast<const uint8_t*>(value);
    m_bytes.insert(m_bytes.end(), p, p + count);
    return *this;
  }
  std::vector<uint8_t> m_bytes;
};

// The header's fields from nBytes on, for a metafile of `bytes` bytes and
// `records` records with no description, made on a 1920 x 1080 display of
// 508 x 286 mm (508000 x 285750 micrometres).
inline MetafileBytes& HeaderTail(MetafileBytes& b, uint32_t bytes, uint32_t records) {
  return b.Dword(bytes)
      .Dword(records)
      .Word(1)                // nHandles: the reserved entry 0 only
      .Word(0)                // sReserved
      .Dword(0)               // nDescription
      .Dword(0)               // offDescription
      .Dword(0)               // nPalEntries
      .Pair(1920, 1080)       // szlDevice
      .Pair(508, 286)         // szlMillimeters
      .Dword(0)               // cbPixelFormat
      .Dword(0)               // offPixelFormat
      .Dword(0)               // bOpenGL
      .Pair(508000, 285750);  // szlMicrometers
}

// EMR_EOF without palette entries: type 14, size 20, nPalEntries 0,
// offPalEntries 16, SizeLast 20.
inline MetafileBytes& EofRecord(MetafileBytes& b) { return b.Dword(14).Dword(20).Dword(0).Dword(16).Dword(20); }

inline std::vector<uint8_t> MinimalMetafile() {
  MetafileBytes b;
  b.Dword(1)
      .Dword(108)          // EMR_HEADER, 108 bytes
      .Rect(0, 0, -1, -1)  // rclBounds: nothing drawn
      .Rect(0, 0, -1, -1)  // rclFrame
      .Dword(0x464D4520)   // dSignature " EMF"
      .Dword(0x00010000);  // nVersion
  HeaderTail(b, 128, 2);
  EofRecord(b);
  return b.bytes();
}

// A record's type and size, for the fields to follow.
inline MetafileBytes RecordStart(uint32_t type, uint32_t size) {
  MetafileBytes b;
  b.Dword(type).Dword(size);
  return b;
}

// A metafile of `records` between its header (bounds and frame as given,
// nHandles `handles`, the reference device of HeaderTail) and EMR_EOF.
inline std::vector<uint8_t> MetafileOf(const std::vector<MetafileBytes>& records, uint16_t handles, const RECT& bounds,
                                       const RECT& frame) {
  MetafileBytes body;
  for (const MetafileBytes& r : records) body.Append(r.bytes());
  MetafileBytes b;
  b.Dword(1).Dword(108).Rect(bounds.left, bounds.top, bounds.right, bounds.bottom);
  b.Rect(frame.left, frame.top, frame.right, frame.bottom).Dword(0x464D4520).Dword(0x00010000);
  HeaderTail(b, static_cast<uint32_t>(108 + body.size() + 20), static_cast<uint32_t>(records.size() + 2));
  std::vector<uint8_t> bytes = b.bytes();
  bytes[56] = static_cast<uint8_t>(handles);  // nHandles
  bytes[57] = static_cast<uint8_t>(handles >> 8);
  bytes.insert(bytes.end(), body.bytes().begin(), body.bytes().end());
  MetafileBytes eof;
  EofRecord(eof);
  bytes.insert(bytes.end(), eof.bytes().begin(), eof.bytes().end());
  return bytes;
}

// The bytes of a metafile handle, through GetEnhMetaFileBits; empty for a
// bad handle.
inline std::vector<uint8_t> BitsOf(HENHMETAFILE metafile) {
  std::vector<uint8_t> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  if (!bytes.empty() && GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data()) != bytes.size())
    bytes.clear();
  return bytes;
}
