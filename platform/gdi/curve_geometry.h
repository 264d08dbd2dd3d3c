// Curves as point lists: ellipses and elliptic arcs, in any coordinate
// space (the caller transforms). Bézier curves: bezier_flattening.h.
#pragma once

#include <vector>

namespace gdi {

struct DPoint {
  double x;
  double y;
};

// Points on the ellipse inscribed in the box (left, top)-(right, bottom),
// `segments` of them, going from angle `start` through `sweep` radians
// (angles measured as on the screen: 0 at the right, positive sweeps
// counterclockwise as seen with y growing downwards). Both ends included.
void EllipseArc(double left, double top, double right, double bottom, double start, double sweep, int segments,
                std::vector<DPoint>& out);

// A number of segments for a whole ellipse whose larger radius is
// `radius` device pixels: enough that no chord strays more than a quarter
// pixel from the curve.
int EllipseSegments(double radius);

}  // namespace gdi
