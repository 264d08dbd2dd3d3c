#include "play/mono_two_pass.h"

namespace {

// One pass with `entry` of info's table blacked out for its duration.
void PassWithEntryBlack(HDC hdc, int x, int y, int width, int height, BITMAPINFO* info, const BYTE* pixels,
                        int srcWidth, int srcHeight, int entry, DWORD rop) {
  const RGBQUAD kept = info->bmiColors[entry];
  info->bmiColors[entry] = RGBQUAD{0, 0, 0, 0};
  StretchDIBits(hdc, x, y, width, height, 0, 0, srcWidth, srcHeight, pixels, info, DIB_RGB_COLORS, rop);
  info->bmiColors[entry] = kept;
}

}  // namespace

void DrawMonoTwoPass(HDC hdc, int x, int y, int width, int height, BITMAPINFO* info, const BYTE* pixels, int srcWidth,
                     int srcHeight) {
  if (!info || !pixels) return;
  const int foreground = MonoForegroundIndex(*info);
  PassWithEntryBlack(hdc, x, y, width, height, info, pixels, srcWidth, srcHeight, foreground, SRCAND);
  PassWithEntryBlack(hdc, x, y, width, height, info, pixels, srcWidth, srcHeight, 1 - foreground, SRCPAINT);
}
