// Writing a bitmap as a TIFF file in memory with libtiff: one page,
// little-endian, LZW-compressed strips of 8-bit RGB samples for pictures
// without alpha, or RGBA with an unassociated (not premultiplied) alpha
// sample for those with it. libtiff writes through procedures into memory
// and its messages are dropped.
#pragma once

#include <stdint.h>

#include <vector>

#include "gdiplus/bitmap_image.h"

namespace gdiplus {

// The file's bytes in `out`. Ok; OutOfMemory when memory runs out;
// Win32Error when libtiff refuses.
Gdiplus::Status EncodeTiff(const BitmapImage& image, std::vector<uint8_t>& out);

}  // namespace gdiplus
