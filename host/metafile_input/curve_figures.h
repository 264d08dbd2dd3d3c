// Curve figures: the ellipses, arcs, chords, pies and rounded rectangles of
// GDI as chains of cubic Bézier curves in logical coordinates (doubles), so
// that they can be mapped by any affine transform control point by control
// point and handed on as PolyBezier figures. A chain is 1 + 3n points: the
// start, then three points per curve. Straight edges of a figure are curves
// whose control points lie on the edge.
#pragma once

#include <vector>

namespace metafile_input {

struct DoublePoint {
  double x = 0;
  double y = 0;
};

using BezierChain = std::vector<DoublePoint>;

// An axis-aligned box given by two opposite corners (logical units, the
// corners as the figure's call gave them, after the caller's own
// adjustment for excluded right and bottom edges).
struct CurveBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The whole ellipse inscribed in the box, from its rightmost point, four
// quarter curves (13 points).
BezierChain EllipseChain(const CurveBox& box);

// The arc of the box's ellipse from the radial through `start` to the
// radial through `end`, both taken from the box's centre, in GDI's sense:
// counterclockwise on a page whose y grows downwards unless `clockwise`. A
// start and end on the same radial give the whole ellipse. An empty box
// gives a chain of its centre only.
BezierChain ArcChain(const CurveBox& box, DoublePoint start, DoublePoint end, bool clockwise);

// A chain continued with a straight edge to `to`.
void AppendLine(BezierChain& chain, DoublePoint to);

// The rectangle with corners rounded by quarters of an ellipse of
// cornerWidth x cornerHeight, from the top edge clockwise, closed.
BezierChain RoundRectChain(const CurveBox& box, double cornerWidth, double cornerHeight);

}  // namespace metafile_input
