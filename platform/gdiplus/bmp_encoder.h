// Writing a bitmap as a BMP file in memory: a 14-byte file header and a
// 40-byte BITMAPINFOHEADER, rows bottom-up, BI_RGB. Pictures without alpha
// are written with 24 bits per pixel; pictures with alpha with 32, the
// alpha (not premultiplied) in each pixel's fourth byte.
#pragma once

#include <stdint.h>

#include <vector>

#include "gdiplus/bitmap_image.h"

namespace gdiplus {

// The file's bytes in `out`. Ok, or OutOfMemory when they cannot be held
// (a file of 4 GiB or more, or memory running out).
Gdiplus::Status EncodeBmp(const BitmapImage& image, std::vector<uint8_t>& out);

}  // namespace gdiplus
