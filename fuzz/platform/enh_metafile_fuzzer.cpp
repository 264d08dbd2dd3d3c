// SetEnhMetaFileBits on arbitrary bytes, given in a buffer of exactly their
// size so that any read past them is caught. Bytes it takes must come back
// unchanged through GetEnhMetaFileBits and GetEnhMetaFileHeader, and must
// hold the header and end record the checks promise.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "windows.h"

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFFFFFFu) return 0;
  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(size), data);
  if (!metafile) {
    Check(GetLastError() == ERROR_INVALID_DATA || (size == 0 && GetLastError() == ERROR_INVALID_PARAMETER));
    return 0;
  }
  // A metafile holds at least a header of 88 bytes and an EMR_EOF of 20.
  Check(size >= 108);
  std::vector<uint8_t> bytes(size);
  Check(GetEnhMetaFileBits(metafile, static_cast<UINT>(size), bytes.data()) == size);
  Check(memcmp(bytes.data(), data, size) == 0);
  ENHMETAHEADER header = {};
  UINT headerSize = GetEnhMetaFileHeader(metafile, 0, nullptr);
  Check(headerSize >= 88 && headerSize % 4 == 0 && headerSize <= size - 20);
  Check(GetEnhMetaFileHeader(metafile, sizeof header, &header) ==
        (headerSize < sizeof header ? headerSize : sizeof header));
  Check(header.iType == EMR_HEADER && header.dSignature == ENHMETA_SIGNATURE && header.nBytes == size);
  // The last field of the last record, EMR_EOF, repeats that record's size.
  uint32_t eofSize, eofType;
  memcpy(&eofSize, data + size - 4, 4);
  Check(eofSize >= 20 && eofSize <= size - headerSize);
  memcpy(&eofType, data + size - eofSize, 4);
  Check(eofType == EMR_EOF);
  Check(DeleteEnhMetaFile(metafile));
  return 0;
}
