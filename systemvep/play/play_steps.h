// The steps of the player, one per instruction kind it plays. Each takes
// the PlaybackState whose `instruction` is the one to play and returns true
// for the walk to go on, false to end it (only a failed StartDocW does).
//
// Without the inside clip (PlotContext::useInsideClip clear) a drawing step
// comes down to the GDI call of the same name on state.hdc. With it the DC
// carries no clip region: the steps cut lines, polygons and paths to the
// inside-clip region themselves (play/inside_clip.h).
#pragma once

#include "play/playback_state.h"

// ---- Document and page (play/document_steps.cpp) -------------------------
// StartDocW with the recorded DOCINFOW; false when it answers 0 or less.
// Under the inside clip, the clip then starts as the printable page.
bool PlayStartDoc(PlaybackState& state);
bool PlayEndDoc(PlaybackState& state);
// StartPage, then the 1 cm grid on the new page when grillwork is set: its
// size and resolution from the printer DC, its lines on state.hdc.
bool PlayStartPage(PlaybackState& state);
bool PlayEndPage(PlaybackState& state);

// ---- Figures (play/figure_steps.cpp) --------------------------------------
// SetPixel in drawColor.
bool PlaySetPixel(PlaybackState& state);
// Polyline / PolyBezier / Polygon. Under the inside clip: collected while a
// path is open; drawn as they are when their bounding box lies in the
// minimal rectangle; else lines are cut to the region (a curve is first
// flattened) and polygons intersected with it (a polygon of 2 points, which
// GDI outlines there and back, is cut as that line).
bool PlayPolyline(PlaybackState& state);
bool PlayPolyBezier(PlaybackState& state);
bool PlayPolygon(PlaybackState& state);

// ---- Paths (play/path_steps.cpp) ------------------------------------------
// Under the inside clip BeginPath and EndPath open and close the collection
// in PlotContext::region; FillPath and StrokeAndFillPath draw it clipped.
bool PlayBeginPath(PlaybackState& state);
bool PlayEndPath(PlaybackState& state);
bool PlayFillPath(PlaybackState& state);
// The outline is a solid pen of width 0 in drawColor, whatever pen is set.
bool PlayStrokeAndFillPath(PlaybackState& state);

// ---- Drawing state (play/state_steps.cpp) ---------------------------------
// The pen the player's rule makes of the recorded PenRecord
// (play/pen_and_brush_rules.h) replaces the selected one, which is deleted;
// drawColor takes its colour.
bool PlaySetPen(PlaybackState& state);
// The same for the brush of the recorded LOGBRUSH (a pattern brush sets the
// text colour too).
bool PlaySetBrush(PlaybackState& state);
// SetPolyFillMode; under the inside clip also kept in PlotContext::fillMode
// for the fills of collected paths.
bool PlaySetPolyFillMode(PlaybackState& state);
bool PlaySetROP2(PlaybackState& state);

// ---- Clip region (play/clip_step.cpp) -------------------------------------
// Without the inside clip: the DC's clip becomes the recorded region. With
// it: the inside-clip state is rebuilt from the region and the page.
bool PlaySetClipRgn(PlaybackState& state);

// ---- Text (play/text_step.cpp) --------------------------------------------
// ExtTextOutW of the recorded characters at the base point, with the
// recorded advances when the record holds them, the DC set up by
// ScopedTextDrawing (record/scoped_text_drawing.h) with drawColor as the
// text colour. Under the inside clip the text is confined by
// ApplyInsideClip, and the DC is left with no clip region.
bool PlayTextOutW(PlaybackState& state);

// ---- Metafile (play/metafile_step.cpp) ------------------------------------
// The recorded bytes made a metafile (SetEnhMetaFileBits) and played into
// the recorded rectangle between SaveDC and RestoreDC, in GM_ADVANCED,
// confined by ApplyInsideClip, the recorded transform (narrowed to an
// XFORM) applied before the DC's world transform (MWT_LEFTMULTIPLY); the
// world transform and the graphics mode are put back before RestoreDC.
// The bytes are released once played and the instruction's data cleared,
// so a second play of the list plays nothing for it and calls nothing on
// the DC; bytes that are no metafile are released as well, with nothing
// played and the DC's state put back. Playing a tile of the offscreen path
// keeps the bytes for the next tile: Close releases them.
bool PlayMetafile(PlaybackState& state);

// ---- Bitmaps and DIBs (play/dib_steps.cpp) --------------------------------
// The BitmapCopy stretched with SRCCOPY (play/bitmap_copy_drawing.h), no
// stretch mode set and no inside clip.
bool PlayStretchBlt(PlaybackState& state);
// The DibCopy drawn with StretchDIBits and the recorded raster operation,
// confined by ApplyInsideClip (play/dib_drawing.h). A negative destination
// height flips the copy's rows in place and rewrites the record's yDest and
// destHeight, so that it is drawn upright.
bool PlayStretchDIBits(PlaybackState& state);
// The same in HALFTONE: 1 bit per pixel with SRCAND, 32 bits with the alpha
// channel through GDI+, other depths not at all. A 32-bit image that
// cannot pass through its files is left out with a message, and the rest
// of the list is played.
bool PlayDrawDIB(PlaybackState& state);

// ---- Host image (play/image_step.cpp) -------------------------------------
// DrawHostImage in the player's form (play/host_image_drawing.h); a null
// image draws nothing and touches no DC state.
bool PlayDrawImage(PlaybackState& state);
