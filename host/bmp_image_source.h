// The BMP reader of ImageSource. Reads the file header, an info header of
// any of the documented sizes (12-byte core, 40, 52, 56, 108 and 124
// bytes), a colour table and uncompressed pixels of 1, 4, 8, 16, 24 or 32
// bits (BI_RGB, or BI_BITFIELDS for 16 and 32 bits), stored bottom-up or
// top-down. Run-length and embedded JPEG/PNG pixels are refused.
//
// The DIB it gives: 1 bit bottom-up; 4, 8, 24 and 32 bits in the file's own
// row order; 16 bits and BI_BITFIELDS 32 bits turned into 24 and 32-bit
// BI_RGB (blue, green, red, and a zero fourth byte). Indexed images carry a
// full table (2, 16 or 256 entries, those past the file's table black,
// rgbReserved 0). A BMP is opaque: the fourth byte of 32-bit pixels is not
// read as alpha. Rows are read with a seek each, so any band costs only its
// own rows.
#pragma once

#include <memory>
#include <string>

#include "image_source.h"

// Null, with the reason in *error, for a file that is not a BMP this
// reader takes, whose header is damaged, or whose pixels the file does not
// hold whole.
std::unique_ptr<ImageSource> OpenBmpImageSource(const std::string& path, std::string* error);
