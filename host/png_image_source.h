// The PNG reader of ImageSource, on libpng. Every colour type and depth is
// read; 16-bit samples are narrowed to 8.
//
// The DIB it gives:
// - 1-bit grey or palette: 1 bit, bottom-up, the two entries black and
//   white or the palette's. When tRNS makes exactly one of the two entries
//   fully transparent and leaves the other opaque, the image is a
//   transparent 1-bit image whose transparent entry carries rgbReserved 255
//   and whose other entry 0 (the drawing takes the entry with the smaller
//   rgbReserved as the foreground).
// - 2, 4 and 8-bit palette: 8 bits, top-down, the palette's entries.
// - 2 to 16-bit grey: 8 bits, top-down, a grey ramp of 256 entries.
// - RGB: 24 bits, top-down, blue, green, red.
// - An alpha channel, or tRNS other than the 1-bit case above: 32 bits,
//   top-down, blue, green, red, alpha, not premultiplied; transparent.
// A non-interlaced file is read row by row from the start; asking for rows
// above the last one read opens the file again. An interlaced file can only
// be read whole (CanReadInBands() is false).
#pragma once

#include <memory>
#include <string>

#include "image_source.h"

// Null, with the reason in *error, for a file libpng refuses or whose
// header it finds damaged.
std::unique_ptr<ImageSource> OpenPngImageSource(const std::string& path, std::string* error);
