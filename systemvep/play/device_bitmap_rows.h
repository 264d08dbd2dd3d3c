// DeviceBitmapRows: the pixel rows of a bitmap laid out as a device-dependent
// bitmap holds them, for CreateBitmapIndirect. GDI reads the bits it is
// given there as rows of the WORD-aligned length for the bitmap's width and
// depth, top row first, whatever bmWidthBytes says. The rows of a DIB
// section are 4-byte aligned (a 10-pixel row at 24 bits takes 32 bytes, a
// device-dependent one 30), and a bottom-up section keeps its top row last,
// so its bits handed over as they are would come out sheared or upside
// down.
#pragma once

#include <vector>

#include "windows.h"

// Fills `rows` with the bitmap's rows, each cut to the WORD-aligned length
// ((bmWidth x bmBitsPixel + 15) / 16 x 2 bytes), top row first. The rows are
// read from bmBits, bmWidthBytes apart, top row first, or bottom row first
// when `bottomUp` is set. *widthBytes is the new row length. False, with
// `rows` left empty, when bmBits is null, the size is not positive, the
// source rows are shorter than the pixels need, or the size does not fit
// in memory.
bool DeviceBitmapRows(const BITMAP& bitmap, bool bottomUp, std::vector<BYTE>* rows, LONG* widthBytes);
