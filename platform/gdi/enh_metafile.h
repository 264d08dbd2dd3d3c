// The object behind an HENHMETAFILE: the metafile's bytes, checked to be a
// whole metafile when the object is made (the rules are set out in
// win32/gdi_metafile.h) and never changed afterwards.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "gdi/handle_table.h"

namespace gdi {

class EnhMetafile : public GdiObject {
 public:
  explicit EnhMetafile(std::vector<uint8_t> bytes) : GdiObject(ObjectKind::EnhMetafile), m_bytes(std::move(bytes)) {}

  const std::vector<uint8_t>& Bytes() const { return m_bytes; }

 private:
  std::vector<uint8_t> m_bytes;
};

// Whether the `size` bytes at `data` form a whole metafile. Reads nothing
// past data + size; false for null data.
bool IsEnhMetafile(const uint8_t* data, size_t size);

// Writes a metafile's bytes to the file at the Linux path `path`: first to
// a new file beside it, then renamed over it, so that the file is either
// replaced whole or left as it was and no partial file remains. Returns
// ERROR_SUCCESS or the Windows error code.
DWORD WriteMetafileFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A new metafile handle owning `bytes`. Null with ERROR_INVALID_DATA when
// they are no whole metafile, and when the handle table is full.
HENHMETAFILE NewEnhMetafile(std::vector<uint8_t> bytes);

}  // namespace gdi
