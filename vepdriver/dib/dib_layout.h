// The geometry of an uncompressed DIB's pixel array, computed without
// wrap-around from its header.
#pragma once

#include "windows.h"

struct DibLayout {
  DWORD rowBytes;  // one row, padded to 4 bytes
  DWORD rows;      // |biHeight|
  DWORD totalBytes;
};

// The smallest header this library reads (BITMAPINFOHEADER).
constexpr DWORD kInfoHeaderBytes = sizeof(BITMAPINFOHEADER);

// True for a header of at least 40 bytes describing an uncompressed DIB
// (BI_RGB at 1, 4, 8, 16, 24 or 32 bits, BI_BITFIELDS at 16 or 32) with a
// positive width, a non-zero height and a pixel array whose size fits in
// 32 bits; its layout is then stored.
bool UncompressedDibLayout(const BITMAPINFOHEADER* header, DibLayout* layout);
