// Curves added to the open path of the DC being played.
//
// GDI flattens a path's curves on device pixels, by a rule whose rounding
// depends on where the curve lies (halvings truncate toward zero, so a
// curve moved by a tile's corner into negative coordinates comes out as
// other vertices). A tile of the offscreen path draws the page with its
// device coordinates moved by the tile's corner, so a curve added to a
// tile's path as a curve would not be the one direct playing draws. In a
// tile the curve is therefore flattened on the printer DC, in the page's
// own device coordinates, and its vertices are added to the tile's path as
// lines; elsewhere it is added as the curve.
#pragma once

#include "play/playback_state.h"
#include "windows.h"

// Adds the curves of `points` (PolyBezier's form: a start point, then
// three points a curve) to state.hdc's open path.
void AddCurveToPath(const PlaybackState& state, const POINT* points, int count);
