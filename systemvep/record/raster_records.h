// The records of the raster instructions: S_StretchBlt (21), S_StretchDIBits
// (22), S_DrawDIB (25) and S_DrawImage (27).
//
//   kind             node  param              data                size
//   S_StretchBlt      16   BltParams          BitmapCopy          -
//   S_StretchDIBits   20   DibParams          DibCopy             DibCopy bytes
//   S_DrawDIB         20   DibParams          DibCopy             DibCopy bytes
//   S_DrawImage       36   null               the HostImage       0
//
// The parameter records live in payloadArena. A BitmapCopy or DibCopy is
// one block of the array allocator (new BYTE[], released with delete[]),
// owned by its instruction until Close releases it; an S_DrawImage holds
// one reference on its HostImage (AddRef when recorded, Release at Close).
//
// BitmapCopy: a BITMAP (24 bytes) whose bmBits points at the pixel bytes
// that follow it at once, bmWidthBytes x bmHeight of them, top row first
// (a bottom-up DIB section's rows are copied in reverse): the block
// describes a bitmap by itself. bmWidthBytes is the section's row length,
// which need not be the WORD-aligned one CreateBitmapIndirect reads
// (play/device_bitmap_rows.h).
//
// DibCopy: the BITMAPINFOHEADER and its colour table as one run of
// biSize + 4 x QM_GetDIBColorCount bytes from the host's BITMAPINFO, then
// QM_GetDIBPixelSize pixel bytes, without gaps.
#pragma once

#include "record/byte_count.h"
#include "windows.h"

// Destination and source rectangles exactly as the host passed them.
struct BltParams {
  int xDest, yDest, destWidth, destHeight;
  int xSrc, ySrc, srcWidth, srcHeight;
};
static_assert(sizeof(BltParams) == 32);

struct DibParams {
  int xDest, yDest, destWidth, destHeight;
  int xSrc, ySrc, srcWidth, srcHeight;
  UINT usage;  // DIB_RGB_COLORS or DIB_PAL_COLORS, as passed
  DWORD rop;   // the raster operation, as passed
};
static_assert(sizeof(DibParams) == 40);
static_assert(offsetof(DibParams, usage) == 32 && offsetof(DibParams, rop) == 36);

static_assert(sizeof(BITMAP) == 24);

// The BitmapCopy's bytes for a bitmap of `widthBytes` x `height` pixel
// bytes; false when either is negative or the size does not fit in 32 bits.
inline bool BitmapCopyBytes(LONG widthBytes, LONG height, DWORD* bytes) {
  if (widthBytes < 0 || height < 0) return false;
  unsigned long long total = static_cast<unsigned long long>(widthBytes) * static_cast<unsigned long long>(height) + 24;
  if (total > 0xFFFFFFFFull) return false;
  *bytes = static_cast<DWORD>(total);
  return true;
}

// The DibCopy's parts for a header of `headerBytes` (biSize), `colorCount`
// table entries and `pixelBytes` of pixels: *tableEnd = biSize + 4 x
// colorCount (where the pixels start) and *total the whole block. False
// for a negative count or a size that does not fit in 32 bits.
inline bool DibCopyBytes(DWORD headerBytes, int colorCount, DWORD pixelBytes, DWORD* tableEnd, DWORD* total) {
  DWORD end = 0;
  if (!CountedBytes(colorCount, 4, headerBytes, &end)) return false;
  if (pixelBytes > 0xFFFFFFFFu - end) return false;
  *tableEnd = end;
  *total = end + pixelBytes;
  return true;
}
