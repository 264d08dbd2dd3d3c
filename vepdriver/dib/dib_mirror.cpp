// Reversing the row order of a DIB's pixels in place.
#include <algorithm>

#include "dib/dib_layout.h"
#include "vepdriver.h"

namespace {

constexpr int kMirrorRows = 1;

}  // namespace

BOOL QM_MirrorBitmapDibBits(void* bits, const BITMAPINFO* info, int direction) {
  if (!bits || !info || direction != kMirrorRows) return FALSE;
  DibLayout layout;
  if (!UncompressedDibLayout(&info->bmiHeader, &layout)) return FALSE;
  BYTE* top = static_cast<BYTE*>(bits);
  BYTE* bottom = top + static_cast<size_t>(layout.rows - 1) * layout.rowBytes;
  for (; top < bottom; top += layout.rowBytes, bottom -= layout.rowBytes)
    std::swap_ranges(top, top + layout.rowBytes, bottom);
  return TRUE;
}
