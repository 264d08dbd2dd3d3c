// Scan conversion of polygons in device pixels, with GDI's pixel rules:
// a pixel (x, y) is painted when its centre-sampling point lies inside the
// polygon under the fill rule, with left and top edges included and right
// and bottom edges left out, so polygons that share an edge never paint a
// pixel twice and a rectangle (l, t, r, b) paints exactly l <= x < r,
// t <= y < b.
#pragma once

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
// a row in increasing x and never overlapping.
using SpanSink = std::function<void(const Span&)>;

// Fills the union of `polygonCount` closed polygons whose point counts are
// given in `counts` (points back to back in `points`) under `fillMode`
// (ALTERNATE or WINDING). Only pixels inside `bounds` are emitted. Counts
// below 2 contribute nothing. Returns false (and emits nothing) for
// negative counts or a null array with a non-zero count.
bool ScanPolygons(const POINT* points, const int* counts, int polygonCount, int fillMode, const RECT& bounds,
                  const SpanSink& sink);

}  // namespace raster
