// Enhanced metafile bytes written by code, for the metafile scenes that play
// records a recording GDI would not write (32-bit point forms where the
// 16-bit form fits, records in unusual orders). Plain C++ only, so that the
// same bytes come out on Windows and on our platform.
//
// Records are appended whole: Record(type) starts one, the field writers
// add to it, and the next Record or Finish closes it by storing its size.
// Finish adds EMR_EOF and writes the header: rclBounds and rclFrame as
// given, the record and byte counts, nHandles, and the reference device:
// by default 1024 x 768 pixels, 271 x 203 mm (the one the recorded scenes
// were made on).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

class MetafileWriter {
 public:
  // `frame` in 0.01 mm; `handles` counts entry 0 and every object index
  // the records use.
  MetafileWriter(int32_t frameLeft, int32_t frameTop, int32_t frameRight, int32_t frameBottom, uint16_t handles)
      : m_frame{frameLeft, frameTop, frameRight, frameBottom}, m_handles(handles) {
    Record(1);  // EMR_HEADER, filled in by Finish
    m_bytes.resize(108);
  }
  // The same with a reference device of its own: its size in pixels and in
  // millimetres.
  MetafileWriter(int32_t frameLeft, int32_t frameTop, int32_t frameRight, int32_t frameBottom, uint16_t handles,
                 int32_t devicePixelsX, int32_t devicePixelsY, int32_t deviceMillimetresX, int32_t deviceMillimetresY)
      : m_frame{frameLeft, frameTop, frameRight, frameBottom},
        m_handles(handles),
        m_device{devicePixelsX, devicePixelsY, deviceMillimetresX, deviceMillimetresY} {
    Record(1);  // EMR_HEADER, filled in by Finish
    m_bytes.resize(108);
  }

  MetafileWriter& Record(uint32_t type) {
    Close();
    m_start = m_bytes.size();
    Dword(type).Dword(0);
    ++m_records;
    return *this;
  }
  MetafileWriter& Dword(uint32_t value) { return Put(&value, 4); }
  MetafileWriter& Long(int32_t value) { return Put(&value, 4); }
  MetafileWriter& Short(int16_t value) { return Put(&value, 2); }
  MetafileWriter& Float(float value) { return Put(&value, 4); }
  MetafileWriter& Pair(int32_t a, int32_t b) { return Long(a).Long(b); }
  MetafileWriter& Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return Long(left).Long(top).Long(right).Long(bottom);
  }

  // Adds EMR_EOF and completes the header; the writer is spent after.
  std::vector<uint8_t> Finish(int32_t boundsLeft, int32_t boundsTop, int32_t boundsRight, int32_t boundsBottom) {
    Record(14).Dword(0).Dword(16).Dword(20);  // EMR_EOF: no palette, offPalEntries 16, nSizeLast 20
    Close();
    std::vector<uint8_t> header;
    auto put = [&header](uint32_t value) {
      const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
      header.insert(header.end(), p, p + 4);
    };
    put(1);
    put(108);
    for (int32_t v : {boundsLeft, boundsTop, boundsRight, boundsBottom}) put(static_cast<uint32_t>(v));
    for (int32_t v : m_frame) put(static_cast<uint32_t>(v));
    put(0x464D4520);  // " EMF"
    put(0x00010000);  // nVersion
    put(static_cast<uint32_t>(m_bytes.size()));
    put(m_records);
    put(m_handles);                                            // nHandles in the low word, sReserved 0 in the high word
    put(0);                                                    // nDescription
    put(0);                                                    // offDescription
    put(0);                                                    // nPalEntries
    for (int32_t v : m_device) put(static_cast<uint32_t>(v));  // szlDevice, szlMillimeters
    put(0);                                                    // cbPixelFormat
    put(0);                                                    // offPixelFormat
    put(0);                                                    // bOpenGL
    put(static_cast<uint32_t>(m_device[2] * 1000));            // szlMicrometers
    put(static_cast<uint32_t>(m_device[3] * 1000));
    std::memcpy(m_bytes.data(), header.data(), header.size());
    return m_bytes;
  }

 private:
  MetafileWriter& Put(const void* value, size_t count) {
    const uint8_t* p = static_cast<const uint8_t*>(value);
    m_bytes.insert(m_bytes.end(), p, p + count);
    return *this;
  }
  // Pads the open record to a multiple of 4 bytes and stores its size.
  void Close() {
    if (m_start == kNone) return;
    while (m_bytes.size() % 4 != 0) m_bytes.push_back(0);
    const uint32_t size = static_cast<uint32_t>(m_bytes.size() - m_start);
    if (m_start != 0) std::memcpy(m_bytes.data() + m_start + 4, &size, 4);
    m_start = kNone;
  }

  static constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<uint8_t> m_bytes;
  size_t m_start = kNone;
  int32_t m_frame[4];
  uint32_t m_handles;
  int32_t m_device[4] = {1024, 768, 271, 203};
  uint32_t m_records = 0;
};
