// DrawHostImageBands: an opaque host image that gives its pixels in bands
// (IsBanded) drawn onto (x, y, destWidth, destHeight) of hdc without being
// held whole: one buffer of 1024 rows of the DIB row stride is read with
// ReadRows and drawn with StretchDIBits (SRCCOPY, DIB_RGB_COLORS) band after
// band, from the top of the picture down.
//
// A bottom-up image (positive biHeight) is read from its last 1024 rows in
// memory back to its first, the rows left over read last from row 0; a
// top-down one (negative biHeight) from row 0 on, the rest last; a biHeight
// of 0 draws nothing. The band that ends after n of the image's H rows ends
// at trunc(n / H * destHeight) (double precision, TruncateToLong) below y,
// and the last band takes whatever destination height is left, so the
// bands together cover exactly destHeight, without gaps or overlaps.
//
// The header's biHeight is set to each band's rows (negative for a
// top-down image) while it is drawn, and holds its own value again on
// return. Nothing is drawn when the buffer's size cannot be worked out
// (biWidth or biBitCount not positive, 2 GiB or more) or the memory
// cannot be had.
#pragma once

#include "host_image.h"
#include "windows.h"

// The rows of one band.
inline constexpr int kHostImageBandRows = 1024;

// The band buffer's bytes for a header: ((biBitCount x biWidth + 31) / 32)
// x 4 x 1024; 0 when it cannot be had (see above).
size_t HostImageBandBytes(const BITMAPINFOHEADER& header);

void DrawHostImageBands(HDC hdc, HostImage* rendition, BITMAPINFO* header, int x, int y, int destWidth, int destHeight);
