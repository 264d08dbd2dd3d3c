// Scan conversion of polygons in device pixels, with GDI's pixel rules.
//
// The rule, exactly. GDI's integer coordinates name pixel centres, so
// pixel (x, y) is painted when the point (x, y) is inside the figure under
// the fill rule. An edge from (xa, ya) to (xb, yb) with ya < yb covers the
// rows ya <= y < yb: its top row and not its bottom one, so at a vertex
// where one edge ends and the next begins the row counts the pair once,
// and a top apex (two edges starting at one point) paints nothing there.
// A horizontal edge covers no row; it only joins the edges beside it, so
// the row of a top horizontal edge is painted and that of a bottom one is
// not. On a row, a point exactly on a crossing X is painted when the
// crossing enters the figure (left edges in) and not when it leaves
// (right edges out): painting runs from ceil(X_enter) up to but not
// including ceil(X_leave). So a rectangle polygon (l, t)-(r, b) paints
// exactly l <= x < r, t <= y < b; polygons that share an edge never paint
// a pixel twice; and zero-area parts paint nothing.
//
// Fill rules: ALTERNATE paints where a ray crosses the edges an odd number
// of times, WINDING where the signed crossings do not sum to zero. All
// polygons of one call form one figure (as PolyPolygon fills them), so
// under ALTERNATE an overlap of two polygons is a hole.
//
// Arithmetic is exact for every 32-bit coordinate, and work is bounded by
// the rows inside the bounds asked for, never by the coordinate range.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <functional>

#include "windows.h"

namespace raster {

// A run of painted pixels on row y: x0 <= x < x1.
struct Span {
  int32_t y;
  int32_t x0;
  int32_t x1;
};

// Receives the spans of one scan conversion, rows in increasing y, spans of
// a row in increasing x, never overlapping and never touching.
using SpanSink = std::function<void(const Span&)>;

// Fills the polygons whose point counts are given in `counts` (points back
// to back in `points`; each polygon is closed from its last point to its
// first) under `fillMode` (ALTERNATE or WINDING). Only pixels inside
// `bounds` are emitted. Counts below 2 contribute nothing. Returns false
// (and emits nothing) for negative counts, a null array with a non-zero
// count, a point total whose size overflows, a fill mode that is neither
// rule, or too little memory.
bool ScanPolygons(const POINT* points, const int* counts, int polygonCount, int fillMode, const RECT& bounds,
                  const SpanSink& sink);

// Receives rows top <= y < bottom that all have the same runs: `count`
// pairs in `runs` (x0, x1, x0, x1, ...), increasing, never touching, and
// possibly none. Returning false stops the scan.
using RowRunSink = std::function<bool(int32_t top, int32_t bottom, const int32_t* runs, size_t count)>;

// As ScanPolygons, but delivers rows in groups: consecutive rows on which
// no crossing moves come as one group, so a tall rectangle costs one call.
// Stops (and returns false) when the sink returns false or after
// `maxGroups` groups; otherwise returns what ScanPolygons would.
bool ScanPolygonRows(const POINT* points, const int* counts, int polygonCount, int fillMode, const RECT& bounds,
                     size_t maxGroups, const RowRunSink& sink);

}  // namespace raster
