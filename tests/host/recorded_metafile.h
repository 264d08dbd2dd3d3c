// Metafiles recorded for the tests of the metafile input: the drawing
// calls a test makes on a metafile DC whose reference is a virtual printer
// of 254 dpi, one pixel a tenth of a millimetre, and whose frame is
// (0, 0)-(2000, 1500) in 0.01 mm: 200 x 150 reference pixels. The bytes
// are returned (empty when the metafile cannot be made).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <cstring>

#include "windows.h"

// A printer paper of 20 x 15 mm at 254 dpi: 200 x 150 pixels.
inline DEVMODEW ReferencePaper() {
  DEVMODEW dm = {};
  dm.dmSize = sizeof(DEVMODEW);
  dm.dmFields = DM_PAPERWIDTH | DM_PAPERLENGTH | DM_PRINTQUALITY;
  dm.dmPaperWidth = 200;
  dm.dmPaperLength = 150;
  dm.dmPrintQuality = 254;
  return dm;
}

inline std::vector<uint8_t> RecordMetafile(const std::function<void(HDC)>& draw) {
  const DEVMODEW paper = ReferencePaper();
  HDC reference = CreateDCW(u"WINSPOOL", u"Plotter", nullptr, &paper);
  const RECT frame = {0, 0, 2000, 1500};
  HDC dc = CreateEnhMetaFileW(reference, nullptr, &frame, u"test\0picture\0");
  std::vector<uint8_t> bytes;
  if (dc) {
    draw(dc);
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
    bytes.resize(size);
    if (size == 0 || GetEnhMetaFileBits(metafile, size, bytes.data()) != size) bytes.clear();
    DeleteEnhMetaFile(metafile);
  }
  DeleteDC(reference);
  return bytes;
}

// The offset of each record in the bytes, found by their sizes.
struct RecordPlace {
  uint32_t type;
  uint32_t offset;
};
inline std::vector<RecordPlace> RecordPlaces(const std::vector<uint8_t>& bytes) {
  std::vector<RecordPlace> places;
  for (size_t at = 0; at + 8 <= bytes.size();) {
    uint32_t type, size;
    std::memcpy(&type, &bytes[at], 4);
    std::memcpy(&size, &bytes[at + 4], 4);
    places.push_back({type, static_cast<uint32_t>(at)});
    if (size < 8) break;
    at += size;
  }
  return places;
}
