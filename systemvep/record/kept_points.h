// The points Polyline and Polygon keep: a point is dropped when it equals
// the last point kept (same x and same y), so a figure never holds the
// same point twice in a row. The last point kept always equals the point
// before (that one was kept, or dropped for being equal to it), so a point
// is kept exactly when it differs from its predecessor; the first point is
// always kept.
#pragma once

#include "windows.h"

// The number of points kept of `count` (0 for 0). Reads each point once;
// uses SSE2 where the processor has it.
DWORD CountKeptPoints(const POINT* points, DWORD count);

// Copies the kept points, in order, to `out`, which holds
// CountKeptPoints(points, count) points. Runs of kept points are copied
// with memcpy.
void CopyKeptPoints(const POINT* points, DWORD count, POINT* out);

// CountKeptPoints without SSE2, one point after the other; the two give the
// same count (the tests compare them).
DWORD CountKeptPointsScalar(const POINT* points, DWORD count);
