// The pixel transfer behind BitBlt, StretchBlt, StretchDIBits and
// SetDIBitsToDevice: device rectangles of a source surface through a ROP3
// and the destination's stretch mode onto a DC's surface (the rules are
// gdi.h's, beside BitBlt).
#pragma once

#include "gdi/device_context.h"

namespace gdi {

// The device pixels an extent covers along one axis: `count` of them from
// `first`, the lowest; `reversed` when the extent runs towards lower pixels.
struct AxisPixels {
  long long first = 0;
  long long count = 0;
  bool reversed = false;
};

// The pixels between two device coordinates; false out of the device range.
bool ToAxisPixels(double from, double to, AxisPixels& out);

// The device pixels of a logical rectangle given by a corner and extents.
// False under a rotating or shearing transform, or out of the device range.
bool DeviceArea(const DcState& state, int x, int y, int width, int height, AxisPixels& ax, AxisPixels& ay);

// The source pixel (0 the lowest of `s`) that destination pixel i (0 the
// lowest of `d`) takes under COLORONCOLOR along a row, or down a column
// when `vertical`; before any mirroring.
long long NearestSourcePixel(long long i, long long d, long long s, bool vertical);

// Where a transfer reads: the source's surface and its device pixels.
// `background` is the colour that becomes 1 on a monochrome destination
// (the source DC's background colour). With `ownColours` (a DIB's pixels)
// each pixel is its own colour, a 1-bit source's by its colour table, and
// a monochrome destination takes the nearer of its two colours; without,
// a 1-bit source paints the destination's text (0) and background (1)
// colours.
struct BltSource {
  const Bitmap* bitmap = nullptr;
  AxisPixels x, y;
  COLORREF background = 0x00FFFFFF;
  bool ownColours = false;
};

// Transfers onto `dest`'s surface at the device pixels dx, dy. `source`
// may be null for a ROP3 that reads no source. FALSE for a destination
// without a surface (or a metafile DC) and for a ROP3 that reads a source
// when none is given; TRUE otherwise, also when nothing lies inside the
// clip.
BOOL TransferPixels(DeviceContext& dest, const AxisPixels& dx, const AxisPixels& dy, const BltSource* source,
                    DWORD rop);

}  // namespace gdi
