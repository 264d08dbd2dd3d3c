// Reading a TIFF file held in memory with libtiff: the first image of the
// file in any of the baseline forms (bilevel, grey, palette, RGB, RGB with
// an alpha sample, associated or not), in strips or in tiles, with any
// compression libtiff decodes (none, LZW, Deflate, PackBits among them), in
// either byte order. libtiff reads through procedures over the caller's
// bytes, so nothing past `size` is read, and its warnings and errors are
// dropped: a refused file is the caller's to report.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <memory>

#include "gdiplus/bitmap_image.h"

namespace gdiplus {

// True when the bytes start with a classic TIFF header ("II*\0" or "MM\0*").
bool LooksLikeTiff(const uint8_t* bytes, size_t size);

// The picture as a PixelFormat32bppARGB bitmap, as PNG files are read:
// forms without an alpha sample are opaque, associated alpha is divided
// out, unassociated alpha kept as it stands. (A caller may so give any
// loaded TIFF an alpha of its own with GdipBitmapSetPixel.) Ok with `out`
// set; OutOfMemory for a picture whose width x height x 4 bytes are beyond
// kMaxBitmapBytes (refused before anything is allocated);
// UnknownImageFormat for bytes libtiff refuses, a form it cannot turn into
// colours, a strip or tile that is missing or damaged, or a header that
// claims far more pixels than the file's bytes could hold.
Gdiplus::Status DecodeTiff(const uint8_t* bytes, size_t size, std::unique_ptr<BitmapImage>& out);

}  // namespace gdiplus
