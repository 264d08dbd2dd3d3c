// Writing a surface's pixels as a device-independent bitmap, as GetDIBits
// gives them: the caller's BITMAPINFOHEADER (40 bytes or one of the longer
// forms, whose extra fields are left alone) names the depth, the
// compression and the row order; the writer chooses the colour table and
// masks GDI writes and maps each pixel to the nearest colour the DIB holds.
//
// Written:
//  - 1 bit per pixel: a 1-bit surface's own two colours (black and white
//    for a monochrome bitmap, its colour table for a 1-bit DIB section); a
//    colour surface's pixels as the nearer of black and white;
//  - 4 bits: a 4-bit surface's own table and indexes; any other surface in
//    the 16 VGA colours (black, the eight half-intensity colours with light
//    grey, dark grey and the full-intensity ones, white last);
//  - 8 bits: an 8-bit surface's own table and indexes;
//  - 16 bits: BI_RGB as 5-5-5, BI_BITFIELDS as 5-5-5 or 5-6-5 (masks all
//    zero ask for 5-6-5); each channel keeps its top bits;
//  - 24 bits (BI_RGB) and 32 bits (BI_RGB, or BI_BITFIELDS with the
//    8-8-8 masks or zero masks that ask for them);
//  - rows bottom-up (positive biHeight) or top-down (negative), padded to
//    4 bytes.
// A palette surface's table has the depth's full count of entries, those
// past its own entries black.
// Refused: 8 bits per pixel of a surface of another depth (GDI fills its
// table with a 256-colour halftone palette whose entries it does not
// publish, and the writer does not make up a table in its place), every
// other depth, biPlanes other than 1, compressed rows, masks other than
// those above, a header shorter than BITMAPINFOHEADER, a width or height
// other than the surface's, and rows of 4 GiB or more (biSizeImage could
// not hold their size).
#pragma once

#include <stdint.h>

#include "gdi/bitmap.h"
#include "gdi/dib_reader.h"
#include "windows.h"

namespace gdi {

// The format GetDIBits writes for `surface` when the caller's header is
// `header` and the masks, for BI_BITFIELDS, are the three DWORDs after it
// (`masks`, null when there are none). DibRefusal::None when `out` holds a
// format the writer writes; its `colors` are the table to give back.
DibRefusal DibOutputFormat(const Bitmap& surface, const BITMAPINFOHEADER& header, const DWORD* masks, DibFormat& out);

// Writes scan lines `firstScan` .. `firstScan + lines - 1` of `surface` in
// `format` to `bits`, the first one first. Scan lines count from the
// bottom of the picture in a bottom-up format and from the top in a
// top-down one; the caller keeps the range within the surface's height
// and `bits` at least format.BitsFor(lines) bytes long. Padding bytes are
// zero.
void WriteDibScanLines(const Bitmap& surface, const DibFormat& format, int firstScan, int lines, uint8_t* bits);

// The surface row (0 at the top) of scan line `scan` of a DIB of `height`
// rows.
inline int SurfaceRowOfScan(int scan, int height, bool topDown) { return topDown ? scan : height - 1 - scan; }

}  // namespace gdi
