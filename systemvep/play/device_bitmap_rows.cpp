#include "play/device_bitmap_rows.h"

#include <string.h>

#include <new>

bool DeviceBitmapRows(const BITMAP& bitmap, bool bottomUp, std::vector<BYTE>* rows, LONG* widthBytes) {
  rows->clear();
  if (!bitmap.bmBits || bitmap.bmWidth <= 0 || bitmap.bmHeight <= 0 || bitmap.bmBitsPixel == 0) return false;
  const unsigned long long bits = static_cast<unsigned long long>(bitmap.bmWidth) * bitmap.bmBitsPixel;
  const unsigned long long used = (bits + 7) / 8;
  const unsigned long long aligned = (bits + 15) / 16 * 2;
  if (bitmap.bmWidthBytes < 0 || static_cast<unsigned long long>(bitmap.bmWidthBytes) < used) return false;
  const unsigned long long total = aligned * static_cast<unsigned long long>(bitmap.bmHeight);
  if (aligned > 0x7FFFFFFFull || total > 0x7FFFFFFFull) return false;
  try {
    rows->assign(static_cast<size_t>(total), 0);
  } catch (const std::bad_alloc&) {
    rows->clear();
    return false;
  }
  const BYTE* source = static_cast<const BYTE*>(bitmap.bmBits);
  for (LONG y = 0; y < bitmap.bmHeight; ++y) {
    const LONG from = bottomUp ? bitmap.bmHeight - 1 - y : y;
    memcpy(rows->data() + static_cast<size_t>(y) * aligned, source + static_cast<size_t>(from) * bitmap.bmWidthBytes,
           static_cast<size_t>(used));
  }
  *widthBytes = static_cast<LONG>(aligned);
  return true;
}
