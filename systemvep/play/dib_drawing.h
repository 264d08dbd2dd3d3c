// DrawDib: one DIB drawn onto a device context as the S_StretchDIBits and
// S_DrawDIB steps play a DibCopy, and as bridge-mode StretchDIBits and
// DrawDIB draw the host's DIB at once. The steps and bridge mode share it,
// so that bridge mode prints what playing prints.
#pragma once

#include "play/gdiplus_session.h"
#include "play/playback_state.h"
#include "record/raster_records.h"
#include "windows.h"

// How a DIB is drawn.
enum class DibDrawing {
  kStretch,   // StretchDIBits with the recorded raster operation
  kHalftone,  // HALFTONE; 1 bit per pixel with SRCAND, 32 through GDI+ with the alpha channel, others not at all
};

// The two parts of a DibCopy: the BITMAPINFO (header and colour table) and
// the pixels at biSize + 4 x QM_GetDIBColorCount. False when the block is
// null or shorter than its header, table and pixels say.
bool ViewDibCopy(BYTE* copy, int size, BITMAPINFO** info, BYTE** pixels);

// A negative destination height: the rows of `pixels` are flipped in place
// (QM_MirrorBitmapDibBits), destHeight is added to yDest and destHeight made
// positive, so that the picture drawn upright is the one the negative
// height mirrors. Pixels the companion library cannot flip (a compressed
// DIB) keep `where` as it is: GDI mirrors them itself.
void UprightDib(DibParams& where, const BITMAPINFO* info, BYTE* pixels);

// Between SaveDC and RestoreDC (kHalftone first sets HALFTONE): the inside
// clip of `insideClip` applied (null: no inside clip, as in bridge mode),
// then the drawing of `how`: StretchDIBits(hdc, the eight values of `where`,
// pixels, info, usage, rop), or for kHalftone by biBitCount: 1 ->
// StretchDIBits with SRCAND in place of the recorded rop, so that white
// leaves the page as it was; 32 -> the alpha path (play/alpha_dib_drawing.h)
// through `gdiplus`; other depths draw nothing.
void DrawDib(HDC hdc, DibDrawing how, const DibParams& where, const BITMAPINFO* info, const BYTE* pixels,
             PlaybackState* insideClip, GdiplusSession& gdiplus);
