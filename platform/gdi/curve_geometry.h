// Curves as point lists: Bézier flattening, ellipses and elliptic arcs, in
// any coordinate space (the caller transforms).
#pragma once

#include <vector>

namespace gdi {

struct DPoint {
  double x;
  double y;
};

// How flat a piece of a Bézier curve must be to be drawn straight, in
// device pixels: the two control points' distances from the chord add up to
// at most this. GDI flattens this coarsely; with this value our curves take
// its pixels.
inline constexpr double kBezierFlatness = 1.5;

// Appends the points of the cubic Bézier p0 p1 p2 p3 after p0 (p0 itself is
// not appended; p3 always is), subdividing until each piece's control
// points lie within `tolerance` (their distances from the chord added) of
// its chord. Subdivision depth is bounded, so any input ends.
void FlattenBezier(const DPoint& p0, const DPoint& p1, const DPoint& p2, const DPoint& p3, double tolerance,
                   std::vector<DPoint>& out);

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
