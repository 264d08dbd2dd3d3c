// Writing a surface as a PNG file: 8-bit RGB, rows top to bottom.
#pragma once

#include <stdio.h>

#include <string>

#include "gdi/bitmap.h"

namespace gdi {

// Writes `bitmap` to the Linux path `path`. Returns false when the file
// cannot be made or written (the partial file is removed).
bool WritePng(const Bitmap& bitmap, const std::string& path);

// Writes `bitmap` as a PNG to the open `file` from its current position,
// for a caller that made the file itself (exclusively, under a name of its
// choosing). Returns false when a write failed; the file stays open and
// flushed as far as it got, and the caller removes it.
bool WritePng(const Bitmap& bitmap, FILE* file);

}  // namespace gdi
