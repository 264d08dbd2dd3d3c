// DrawMonoMasked: a transparent monochrome image drawn through a mask. The
// image is first stretched into a 1-bit mask bitmap of the destination's
// size (foreground 0, background 1); two BitBlt passes then put it on the
// destination: SRCAND with the mask's 0 bits arriving black (the foreground
// area blackened, the background left), and SRCPAINT with its 0 bits in the
// foreground colour and its 1 bits black (the foreground painted, the rest
// left).
//
// A negative width or height mirrors the image within the rectangle it
// covers, as StretchDIBits (and so DrawMonoTwoPass) does: the mask is made
// of |width| x |height| pixels with the image stretched into it mirrored,
// and blitted over the pixels from the start back (start + extent < p <=
// start). A width or height of 0, or a mask that cannot be made, draws
// nothing.
//
// The background and text colours of hdc are changed for the passes and put
// back; the memory DC and mask bitmap live for the call only. info is read,
// never changed.
#pragma once

#include "play/mono_image.h"

void DrawMonoMasked(HDC hdc, int x, int y, int width, int height, BITMAPINFO* info, const BYTE* pixels, int srcWidth,
                    int srcHeight);
