#include "dib/dib_layout.h"

namespace {

bool IsUncompressedFormat(DWORD compression, WORD bitCount) {
  if (compression == BI_BITFIELDS) return bitCount == 16 || bitCount == 32;
  if (compression != BI_RGB) return false;
  switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool UncompressedDibLayout(const BITMAPINFOHEADER* header, DibLayout* layout) {
  if (!header || header->biSize < kInfoHeaderBytes) return false;
  if (!IsUncompressedFormat(header->biCompression, header->biBitCount)) return false;
  if (header->biWidth <= 0 || header->biHeight == 0) return false;
  long long rowBits = static_cast<long long>(header->biWidth) * header->biBitCount;
  long long rowBytes = (rowBits + 31) / 32 * 4;
  long long rows = header->biHeight < 0 ? -static_cast<long long>(header->biHeight) : header->biHeight;
  long long total = rowBytes * rows;
  if (total > 0xFFFFFFFFll) return false;
  layout->rowBytes = static_cast<DWORD>(rowBytes);
  layout->rows = static_cast<DWORD>(rows);
  layout->totalBytes = static_cast<DWORD>(total);
  return true;
}
