// Reading a BMP file held in memory: the 14-byte file header ("BM", the
// offset of the rows at byte 10), then a DIB as the platform's DIB reader
// takes it (gdi/dib_reader.h says which forms). Nothing past `size` bytes
// is read, whatever the headers claim.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <memory>

#include "gdiplus/bitmap_image.h"

namespace gdiplus {

// True when the bytes start as a BMP file does.
bool LooksLikeBmp(const uint8_t* bytes, size_t size);

// The picture as a PixelFormat32bppRGB bitmap (a BMP has no alpha that
// GDI+ keeps). Ok with `out` set; UnknownImageFormat for a header or body
// the reader refuses or bytes that end early; OutOfMemory for a picture
// too large to hold.
Gdiplus::Status DecodeBmp(const uint8_t* bytes, size_t size, std::unique_ptr<BitmapImage>& out);

}  // namespace gdiplus
