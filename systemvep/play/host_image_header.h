// HostImageHeader: the 1064-byte header buffer into which a host image's
// GetBitmapInfo writes: a BITMAPINFOHEADER and room for all 256 colour
// entries, zeroed before the host fills it.
#pragma once

#include "windows.h"

struct HostImageHeader {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];

  BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(this); }
};
static_assert(sizeof(HostImageHeader) == 1064);
static_assert(offsetof(BITMAPINFO, bmiColors) == offsetof(HostImageHeader, colors));
