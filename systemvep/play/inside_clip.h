// The inside clip: with PlotContext::useInsideClip set the player leaves the
// device context unclipped and confines each drawing itself to a region
// kept in the PlotContext (clipData, clipRgn, clipIsRect, clipBox,
// clipMinRect, hasClipMinRect). The state is started by S_StartDoc, rebuilt
// by each S_SetClipRgn (play/clip_step.cpp) and released by Close.
//
// Invariant once a document has started: clipData is a library-made chain
// in standard form (or a one-rectangle chain), clipRgn a region object built
// on it, clipBox its bounding box, and clipMinRect, when hasClipMinRect is
// set, a rectangle wholly inside it.
#pragma once

#include "play/playback_state.h"

// Releases the context's clip chain and region object, if any, and clears
// them.
void ReleaseInsideClip(PlotContext* context);

// The inside clip of a starting document: the printable page (0, 0,
// HORZRES, VERTRES) of the printer DC (PlotContext::hdc), a plain rectangle.
// The region object is built on it at once, and the minimal rectangle is
// the page itself, so that the figures and paths of the document's start
// are clipped to the page like those after an S_SetClipRgn. Whatever clip
// state the context held before is released.
void StartInsideClip(PlaybackState& state);

// True when the inclusive bounds of `bounds` lie within clipMinRect on all
// four sides (clipMinRect.left <= bounds.left, bounds.right <=
// clipMinRect.right, and the same for top and bottom) and clipMinRect is
// valid (hasClipMinRect): the figure can be drawn as it is.
bool LiesInMinimalRect(const PlotContext& context, const RECT& bounds);

// Confines the next drawing on state.hdc to the inside-clip region: nothing
// when the inside clip is off; IntersectClipRect with clipBox while the
// region is a plain rectangle (or there is no region object yet); else the
// region's polygons made a clip path (BeginPath, one Polygon per element of
// the region's standard form, EndPath, SelectClipPath RGN_COPY), so an empty
// region clips everything away. The clip stays in the DC: the caller saves
// and restores the DC around it, or selects no clip afterwards.
void ApplyInsideClip(PlaybackState& state);
