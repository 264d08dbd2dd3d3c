// DrawAlphaDib: a 32-bit DIB drawn with its alpha channel through GDI+, for
// the halftone drawing of DIBs (play/dib_drawing.h).
//
// The DIB passes through two files of the transfer folder
// (play/transfer_file.h): written as a .bmp (QM_SaveBmp), loaded into a
// CImage and saved by it as a .tif, which GDI+ loads as a bitmap. The
// alpha that the file round trip does not keep is put back pixel by pixel
// from the top byte of the DIB's pixels, each image row taken from its own
// row of the DIB: the last row in memory for the top of a bottom-up DIB
// (positive biHeight), the first for a top-down one. The bitmap is then
// drawn with GdipDrawImageRectI into the destination rectangle of `where`
// (the whole image: the source rectangle is not used) on a Graphics of hdc
// scaled to device pixels (play/device_pixel_scale.h).
//
// Both files are removed on every path. GDI+ comes from `gdiplus`: when it
// cannot start, nothing is drawn. When a file cannot be made, the CImage
// holds no bitmap after Load, Save fails or GDI+ cannot read the .tif
// back, the image is not drawn and the message box "bmp file save fail" is
// shown with an OK button; the caller goes on with the rest of its work.
#pragma once

#include "play/gdiplus_session.h"
#include "record/raster_records.h"
#include "windows.h"

// `info` is the DIB's header (biBitCount 32, rows of 4 x biWidth bytes) and
// `pixels` its pixel array.
void DrawAlphaDib(HDC hdc, const DibParams& where, const BITMAPINFO* info, const BYTE* pixels, GdiplusSession& gdiplus);
