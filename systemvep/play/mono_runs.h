// DrawMonoRuns: a transparent monochrome image drawn at destination
// resolution, one opaque ExtTextOutW rectangle (ETO_OPAQUE, no text) in the
// foreground colour per run of foreground pixels in each destination row.
// A row of background costs no call at all.
//
// A negative width or height is first normalised (the rectangle taken from
// its other corner, the image not mirrored). Destination row r shows the
// picture's row trunc(r * srcHeight / height), counted from its top, and
// destination column c its column trunc(c * srcWidth / width), in double
// precision: the rule by which StretchDIBits grows and shrinks, so that an
// enlarged picture repeats each row as often as the other routines do. The
// picture's top row is the last row in memory for a bottom-up image
// (positive biHeight) and the first for a top-down one. A run from column
// c0 up to c1 (exclusive) of row r fills (x + c0, y + r, x + c1, y + r + 1).
//
// The background colour of hdc is the fill colour during the call and is
// put back at its end. Nothing is drawn for a source of no pixels, or a
// rectangle whose corners do not fit 32-bit coordinates.
#pragma once

#include "play/mono_image.h"

void DrawMonoRuns(HDC hdc, int x, int y, int width, int height, BITMAPINFO* info, const BYTE* pixels, int srcWidth,
                  int srcHeight);
