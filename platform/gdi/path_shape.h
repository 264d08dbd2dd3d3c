// The figure Rectangle, Ellipse and RoundRect add to an open path: lines and
// Bézier curves laid out the way GetPath reports them after EndPath.
//
// The shape is built in device space on a box whose sides are parallel to
// the axes. It starts on the right side (Rectangle at the top right corner,
// Ellipse at the middle, RoundRect where the top right corner's curve
// begins) and runs counterclockwise on the screen; under AD_CLOCKWISE the
// same points come in reverse order. An ellipse quarter is one cubic Bézier
// curve whose control points lie kPathEllipseConstant of the radius from
// the quarter's ends along the box's sides.
//
// Points round to the nearest pixel, with these ties: coordinates measured
// from a right or bottom corner (the corner curves of RoundRect on those
// sides) round down, all others up, except the Ellipse's closing point,
// whose y rounds down (so a centre on a half pixel starts and ends the
// ellipse one pixel apart).
#pragma once

#include <vector>

#include "gdi/device_context.h"
#include "gdi/figure_drawing.h"

namespace gdi {

inline constexpr double kPathEllipseConstant = 0.5542847498;

enum class PathShapeKind { Rectangle, Ellipse, RoundRect };

// One vertex of a shape's figure: its position, PT_ type, and whether a tie
// in x or in y rounds down instead of up.
struct PathShapeVertex {
  DPoint point;
  BYTE type;
  bool xTieDown = false;
  bool yTieDown = false;
};

// The closed figure of a shape on the box left <= right, top <= bottom;
// `cornerWidth` and `cornerHeight` (RoundRect only, at most the box's size,
// not negative) give the size of the ellipse whose quarters round its
// corners. `clockwise` reverses the order.
std::vector<PathShapeVertex> PathShapeFigure(PathShapeKind kind, double left, double top, double right, double bottom,
                                             double cornerWidth, double cornerHeight, bool clockwise);

// Adds the shape to the open path of `dc`. The box and corner size are in
// logical units as the drawing call takes them. In GM_COMPATIBLE the
// device box leaves out its right column and bottom row and an empty one
// adds nothing; in GM_ADVANCED the box is taken whole. A world transform
// that rotates or shears builds the shape in world space instead and maps
// each point. False when a point leaves the device range or memory runs
// out.
bool AddPathShape(DeviceContext& dc, PathShapeKind kind, int left, int top, int right, int bottom, int cornerWidth,
                  int cornerHeight);

}  // namespace gdi
