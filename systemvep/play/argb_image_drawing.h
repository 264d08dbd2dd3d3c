// DrawArgbImage: a 32-bit image with an alpha channel (non-premultiplied
// ARGB: bytes blue, green, red, alpha) drawn through GDI+ into (x, y,
// width, height) of hdc, each pixel laid over what is there by its alpha
// (source over).
//
// The pixels are wrapped without a copy (GdipCreateBitmapFromScan0,
// PixelFormat32bppARGB, rows of 4 x biWidth bytes) with the picture's top
// row first: for a bottom-up image (positive biHeight) that is the last row
// in memory, reached by a negative stride; for a top-down one the first.
// The Graphics on hdc measures in device pixels (ScaleToDevicePixels).
//
// GDI+ is started through `gdiplus` when it is first needed; when it cannot
// start, or the header describes no image GDI+ can wrap (biWidth or
// biHeight 0, rows beyond the address space), nothing is drawn. Every GDI+
// object made here is gone when the call returns.
#pragma once

#include "play/gdiplus_session.h"
#include "windows.h"

void DrawArgbImage(HDC hdc, GdiplusSession& gdiplus, const BITMAPINFOHEADER& header, BYTE* pixels, int x, int y,
                   int width, int height);
