// DrawHostImage: one host image (HostImage, driver/host/host_image.h) drawn
// on a device context, in one of two forms:
//  - the player's (DrawHostImage), for an S_DrawImage instruction: on
//    state.hdc, confined by ApplyInsideClip, a transparent monochrome image
//    drawn by the routine PlotContext::monoTransparency selects (1
//    DrawMonoTwoPass, 2 DrawMonoRuns, any other value DrawMonoMasked), GDI+
//    through the playing's session (state.gdiplus);
//  - the immediate one (DrawHostImageAtOnce), for DrawImage in bridge mode:
//    on the given DC, no inside clip, a transparent monochrome image always
//    by DrawMonoMasked, GDI+ through a session of the call's own.
//
// Both bracket the drawing with SaveDC / RestoreDC, draw in HALFTONE, and
// make every call on the image's rendition (CreateRendition(50.0, 50.0,
// 0.0, 0, 0)), which is released at the end; a null rendition draws nothing
// and nothing more is asked of the image. The rendition's header (a zeroed
// 1064-byte buffer filled by GetBitmapInfo), placement (top-left corner,
// horizontal and vertical device units per pixel) and pixels give:
//  - opaque, whole: one StretchDIBits (SRCCOPY) of GetBits onto the placed
//    rectangle; opaque, banded: play/host_image_bands.h;
//  - transparent, 1 bit per pixel, whole: the monochrome routine;
//  - transparent, 32 bits per pixel, whole: play/argb_image_drawing.h;
//  - anything else (transparent and banded, transparent of another depth, a
//    biHeight of -2^31 or a null pixel pointer): nothing is drawn.
// The placed rectangle: x and y the corner truncated, width biWidth x the
// horizontal scale and height |biHeight| x the vertical, each product in
// double precision truncated with TruncateToLong.
//
// The image itself is neither released nor kept: its reference belongs to
// the instruction or to the host.
#pragma once

#include "host_image.h"
#include "play/playback_state.h"

void DrawHostImage(PlaybackState& state, HostImage* image);
void DrawHostImageAtOnce(HDC hdc, HostImage* image);
