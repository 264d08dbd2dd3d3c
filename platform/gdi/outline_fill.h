// Painting the outline of a wide pen's stroke (pixel_stroker.h) as one area.
//
// The pixels are exactly those of the polygon rule of raster/polygon_scan.h:
// the simple pieces of the outline are filled together under WINDING (a
// pixel is painted where the signed crossings to its left, counted as the
// scan converter counts them, do not sum to zero), each crossing piece is
// filled on its own under WINDING, and the stroke is the union of all, each
// pixel painted once.
//
// How it is fast. The crossings are added up per row, and the rows are taken
// a band of a few dozen at a time: every edge is stepped only over its own
// rows (cut to the bounds), its crossings are sorted within the band by a
// radix sort, and no row ever walks the edges of other rows. So the work of
// a figure is its own edges' rows plus its painted runs, whatever the
// surface or the number of figures; memory is the outline's plus a band of
// crossings, held in thread-local scratch that later calls reuse.
#pragma once

#include "gdi/painter.h"
#include "gdi/pixel_stroker.h"

namespace gdi {

// Paints `outline` with `painter` (which cuts to its bounds and clip, and may
// capture instead of painting), its tipCentres taken as their tips' rows. False, with nothing painted, when memory runs
// out.
bool FillStrokeOutline(const PixelOutline& outline, Painter& painter);

// Paints each piece of `outline` on its own (each filled under WINDING by the
// same rule, each of its tipCentres as its tip's rows), piece after piece:
// the union, with the pixels that pieces share painted more than once. Only for outlines whose pieces wind at most once
// about any pixel, and painters on which a pixel painted twice looks
// painted once (or that capture).
void PaintStrokePieces(const PixelOutline& outline, Painter& painter);

}  // namespace gdi
