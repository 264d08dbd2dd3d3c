// What the three ways of drawing a transparent monochrome image share: the
// image's two colour entries, which of them is the foreground, and the
// signature of a drawing routine (play/mono_two_pass.h, play/mono_masked.h,
// play/mono_runs.h).
//
// The image is a 1-bit DIB: its BITMAPINFO with at least two colour entries
// (the header buffer of DrawHostImage holds 256) and its pixel array, each
// row padded to 32 bits, the most significant bit of a byte the leftmost
// pixel. Its foreground is entry 1 when entry 1's rgbReserved byte is
// smaller (as an unsigned byte) than entry 0's, else entry 0, also on a tie;
// the other entry is the background. Only the foreground reaches the
// device: the background leaves what is already there.
#pragma once

#include "windows.h"

// A routine that draws the image's foreground into (x, y, width, height) of
// hdc, the srcWidth x srcHeight pixels of the whole image scaled to it. The
// stretch mode and clip of hdc are the caller's; the routine leaves the
// DC's colours and selected objects, and the colour table of info, as it
// found them.
using MonoRoutine = void (*)(HDC hdc, int x, int y, int width, int height, BITMAPINFO* info, const BYTE* pixels,
                             int srcWidth, int srcHeight);

// 0 or 1: the index of the foreground entry of info's colour table.
inline int MonoForegroundIndex(const BITMAPINFO& info) {
  return info.bmiColors[1].rgbReserved < info.bmiColors[0].rgbReserved ? 1 : 0;
}

// The COLORREF of the foreground entry's red, green and blue.
inline COLORREF MonoForegroundColor(const BITMAPINFO& info) {
  const RGBQUAD& entry = info.bmiColors[MonoForegroundIndex(info)];
  return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}
