// Writing a bitmap as a PNG file in memory with libpng: 8-bit RGB for
// pictures without alpha, 8-bit RGBA (alpha not premultiplied) for those
// with it.
#pragma once

#include <stdint.h>

#include <vector>

#include "gdiplus/bitmap_image.h"

namespace gdiplus {

// The file's bytes in `out`. Ok; OutOfMemory when memory runs out;
// Win32Error when libpng refuses.
Gdiplus::Status EncodePng(const BitmapImage& image, std::vector<uint8_t>& out);

}  // namespace gdiplus
