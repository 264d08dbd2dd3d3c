// Flattening of cubic Bézier point lists (1 + 3k points: a start, then two
// control points and an end per curve, as PolyBezier takes them) into
// integer polylines, for the inside clip, which cuts lines and fills
// polygons but knows no curves.
#pragma once

#include "play/point_buffer.h"
#include "windows.h"

// Appends to `out` the polyline through the curves: the start point, then
// for each curve points on it at even steps of its parameter, its end point
// last, each rounded to the nearest integer point (clamped to the 32-bit
// range), repeated points left out. The steps are as many as keep each
// chord within `tolerance` logical units of its curve, at most 1024 a curve
// and 2^22 points for the whole list (the coarsest curves first pass that
// bound by being cut into fewer steps).
//
// False, with `out` unchanged, when count is not 1 + 3k (PolyBezier draws
// nothing of such a list either), points is null or memory runs out.
bool FlattenBezier(const POINT* points, int count, double tolerance, PointBuffer* out);
