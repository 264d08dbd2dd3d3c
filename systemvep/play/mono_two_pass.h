// DrawMonoTwoPass: a transparent monochrome image drawn in two StretchDIBits
// passes over the destination. The first, SRCAND, with the foreground entry
// made black, blackens the foreground area and leaves a white background's
// area as it was; the second, SRCPAINT, with the background entry made
// black, paints the foreground colour into the blackened area and leaves
// the rest. Both passes scale the whole image to (x, y, width, height) as
// StretchDIBits does, so a negative width or height mirrors it.
//
// The two colour entries of info are changed for the passes and hold their
// own values again when the routine returns: info must not be shared with
// another drawing at the same time. The DC's state is not touched.
#pragma once

#include "play/mono_image.h"

void DrawMonoTwoPass(HDC hdc, int x, int y, int width, int height, BITMAPINFO* info, const BYTE* pixels, int srcWidth,
                     int srcHeight);
