// The TIFF reader of ImageSource, on libtiff. Takes images stored in
// strips or tiles, with any compression libtiff decodes, contiguous
// samples of 8 bits (1 bit for bilevel and 1-bit palette images),
// top-left orientation:
// - bilevel or 1-bit palette: 1 bit, bottom-up, entries black and white
//   in the order the photometric interpretation says, or the palette's;
// - 8-bit grey or palette: 8 bits, top-down, a grey ramp (inverted for
//   white-is-zero) or the palette's 256 entries;
// - RGB: 24 bits, top-down, blue, green, red; a fourth sample that is not
//   marked as alpha is dropped;
// - grey or RGB with an alpha sample (associated or not): 32 bits,
//   top-down, blue, green, red, alpha, not premultiplied (associated
//   alpha is divided out); transparent.
// Rows of a stripped file are read one scanline at a time (libtiff goes
// back to the start of a strip for a row above the last one read); a tiled
// file is read one tile at a time into one tile buffer.
#pragma once

#include <memory>
#include <string>

#include "image_source.h"

// Null, with the reason in *error, for a file libtiff refuses or whose
// form this reader does not take.
std::unique_ptr<ImageSource> OpenTiffImageSource(const std::string& path, std::string* error);
