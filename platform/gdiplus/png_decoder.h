// Reading a PNG file held in memory with libpng: every colour type and bit
// depth, interlaced or not, palette transparency included, to 8 bits per
// channel. Nothing past `size` bytes is read.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <memory>

#include "gdiplus/bitmap_image.h"

namespace gdiplus {

// True when the bytes start with the PNG signature.
bool LooksLikePng(const uint8_t* bytes, size_t size);

// The picture as a PixelFormat32bppARGB bitmap. Ok with `out` set;
// UnknownImageFormat for bytes libpng refuses or that end early;
// OutOfMemory for a picture beyond kMaxBitmapBytes.
Gdiplus::Status DecodePng(const uint8_t* bytes, size_t size, std::unique_ptr<BitmapImage>& out);

}  // namespace gdiplus
