// Writing a surface as a PNG file: 8-bit RGB, rows top to bottom.
#pragma once

#include <string>

#include "gdi/bitmap.h"

namespace gdi {

// Writes `bitmap` to the Linux path `path`. Returns false when the file
// cannot be made or written (the partial file is removed).
bool WritePng(const Bitmap& bitmap, const std::string& path);

}  // namespace gdi
