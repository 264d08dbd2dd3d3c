// Sizes of a DIB's parts: the pixel array and the colour table.
#include "dib/dib_layout.h"
#include "vepdriver.h"

namespace {

// The colour table of a DIB of more than 8 bits is an optional palette;
// no more than this many entries of it are counted.
constexpr DWORD kLargestOptionalPalette = 256;
constexpr int kBitFieldMasks = 3;

}  // namespace

DWORD QM_GetDIBPixelSize(const BITMAPINFOHEADER* header) {
  if (!header || header->biSize < kInfoHeaderBytes) return 0;
  DibLayout layout;
  if (UncompressedDibLayout(header, &layout)) return layout.totalBytes;
  if (header->biCompression == BI_RGB || header->biCompression == BI_BITFIELDS) return 0;
  // Compressed pixels (RLE, JPEG, PNG): only the header knows their size.
  return header->biSizeImage;
}

int QM_GetDIBColorCount(const BITMAPINFOHEADER* header) {
  if (!header || header->biSize < kInfoHeaderBytes) return 0;
  const WORD bits = header->biBitCount;
  const DWORD used = header->biClrUsed;
  if (bits == 0) return 0;
  if (bits <= 8) {
    const DWORD full = 1u << bits;
    return static_cast<int>(used != 0 && used < full ? used : full);
  }
  int count = static_cast<int>(used < kLargestOptionalPalette ? used : kLargestOptionalPalette);
  // A 40-byte header is followed by the three masks; larger headers hold
  // them inside.
  if (header->biCompression == BI_BITFIELDS && header->biSize == kInfoHeaderBytes && (bits == 16 || bits == 32))
    count += kBitFieldMasks;
  return count;
}
