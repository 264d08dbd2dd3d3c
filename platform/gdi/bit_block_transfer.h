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
// (the source DC's background colour). With `ownColours` (a DIB's pixels,
// or a 1-bit DIB section drawn on a colour surface) each pixel is its own
// colour, a 1-bit source's by its colour table, and a monochrome
// destination takes the nearer of its two colours; without, a 1-bit source
// paints the destination's text (0) and background (1) colours. Colour
// pixels reach a destination of another format through their colours (the
// destination's value for each); between surfaces of one format and table
// the values move as they are.
// With `skipped` (a 32-bit bitmap decoded from run-length rows), a pixel
// whose top byte is set (kSkippedPixel) is no pixel: its destination
// pixels are left as they are.
struct BltSource {
  const Bitmap* bitmap = nullptr;
  AxisPixels x, y;
  COLORREF background = 0x00FFFFFF;
  bool ownColours = false;
  bool skipped = false;
};

// A monochrome mask choosing per pixel between two ROP3s (MaskBlt): the
// transfer's own where the mask bit is 1, `background` where it is 0.
// Mask pixel (x, y) answers for the destination's lowest device pixel, and
// the mask covers the whole destination rectangle.
struct BltMask {
  const Bitmap* bitmap = nullptr;
  long long x = 0, y = 0;
  DWORD background = 0;
};

// Transfers onto `dest`'s surface at the device pixels dx, dy. `source`
// may be null for ROP3s that read no source. FALSE for a destination
// without a surface (or a metafile DC) and for a ROP3 that reads a source
// when none is given; TRUE otherwise, also when nothing lies inside the
// clip.
BOOL TransferPixels(DeviceContext& dest, const AxisPixels& dx, const AxisPixels& dy, const BltSource* source, DWORD rop,
                    const BltMask* mask = nullptr);

// BitBlt and StretchBlt (and MaskBlt with a mask) from another DC's
// surface, or from none for ROP3s that read no source: maps both logical
// rectangles to device pixels and transfers. On a metafile DC it only
// checks the arguments. FALSE (ERROR_INVALID_PARAMETER) for a mask that
// does not cover the destination rectangle.
BOOL TransferFromDc(DeviceContext& dest, int x, int y, int width, int height, HDC sourceDc, int sx, int sy, int sw,
                    int sh, DWORD rop, const BltMask* mask = nullptr);

}  // namespace gdi
