// Cubic Bézier curves as the polylines GDI draws for them: PolyBezier,
// PolyBezierTo and the curves of a path (when it is stroked, filled or
// flattened) all come out as these points.
#pragma once

#include <vector>

#include "windows.h"

namespace gdi {

// Appends the vertices of the polyline that stands for the cubic Bézier
// curve p0 p1 p2 p3 (device pixels) after p0: p0 itself is not appended,
// and the last point appended is p3. Points may repeat. Any input ends: the
// curve is cut into at most 256 pieces. Coordinates must lie within the
// device range (about ±2^27), so that their sixteenths fit 64 bits with room.
void FlattenBezier(const POINT& p0, const POINT& p1, const POINT& p2, const POINT& p3, std::vector<POINT>& out);

}  // namespace gdi
