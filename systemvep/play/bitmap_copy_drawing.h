// DrawBitmapCopy: one bitmap stretched onto a device context with SRCCOPY,
// as the S_StretchBlt step plays a BitmapCopy and as bridge-mode StretchBlt
// draws the host's bitmap at once.
//
// Between SaveDC and RestoreDC: a bitmap made with CreateBitmapIndirect from
// the rows laid out as a device-dependent bitmap holds them
// (play/device_bitmap_rows.h), selected into a memory DC compatible with
// hdc, then StretchBlt(hdc, destination, memory DC, source, SRCCOPY) with
// the values of `where`; the bitmap and the memory DC are released before
// RestoreDC. No stretch mode is set and no clip applied. When the bitmap
// cannot be made (rows that cannot be read, a depth or size GDI refuses)
// nothing is drawn: the memory DC's own 1 x 1 bitmap would paint the
// rectangle instead.
#pragma once

#include "record/raster_records.h"
#include "windows.h"

// `bitmap` describes the rows at bmBits, bmWidthBytes apart, top row first,
// or bottom row first when `bottomUp` is set (a bottom-up DIB section).
void DrawBitmapCopy(HDC hdc, const BITMAP& bitmap, bool bottomUp, const BltParams& where);
