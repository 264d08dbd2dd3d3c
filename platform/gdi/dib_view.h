// A DIB's rows seen as a bitmap without copying them: for StretchDIBits and
// SetDIBitsToDevice, which read only the rows their transfer maps, so that
// a large picture is never converted whole.
//
// A view is made for the uncompressed layouts the platform's surfaces
// store (gdi/pixel_format.h): BI_RGB at 1, 4, 8, 16 (5-5-5), 24 and 32 bits,
// and BI_BITFIELDS with the masks of 5-5-5, 5-6-5 or 8-8-8 words, either
// row order. Its colour table is the DIB's (read by gdi/dib_reader.h, so a
// core header's RGBTRIPLE table serves as well); an index past the table
// is black, as DibPixel reads it. Its pixels, taken as their own colours
// (BltSource::ownColours), are those of DibToBitmap's bitmap of the same
// rows. Other layouts (run-length rows, other masks) have no view.
#pragma once

#include <stdint.h>

#include <memory>

#include "gdi/bitmap.h"
#include "gdi/dib_reader.h"

namespace gdi {

// Whether `format` has a view.
bool HasDibView(const DibFormat& format);

// A read-only bitmap over the DIB's `rows` rows at `bits` (`bitsBytes`
// bytes), addressed top to bottom as the picture stands; the bitmap owns
// no pixels, must not outlive `bits`, and is never written. Null, with
// `refusal` set, when the format has no view (Compression), `rows` is not
// 1 .. format.height (Extent), the rows need more than `bitsBytes` bytes
// (Bits), or memory runs out (Memory).
std::unique_ptr<Bitmap> MakeDibView(const DibFormat& format, int rows, const void* bits, uint64_t bitsBytes,
                                    DibRefusal& refusal);

// The bitmap a transfer reads a DIB's `rows` rows from: the view where the
// format has one, else DibToBitmap's conversion (a 1-bit DIB kept 1-bit).
// Null, with `refusal` set, as those give it.
std::unique_ptr<Bitmap> DibSourceBitmap(const DibFormat& format, int rows, const void* bits, uint64_t bitsBytes,
                                        DibRefusal& refusal);

}  // namespace gdi
