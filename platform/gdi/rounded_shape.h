// Ellipses and rounded rectangles as GDI paints them with a one-pixel pen
// (or none) in device space: an ellipse's shape has the rows
// EllipseRowExtent gives; a rounded rectangle's is the set of pixels whose
// centres lie inside it, its corners' ellipse being shrunk by a small
// margin (kEllipseMargin); a shape's outline is the shape's pixels with a 4-way
// neighbour outside the shape, and its fill the rest. Outline and fill
// never share a pixel.
#pragma once

#include <vector>

#include "gdi/device_context.h"

namespace gdi {

// The margin, in pixels, by which a rounded rectangle's corner ellipse is
// shrunk on every side before its pixel centres are tested.
inline constexpr double kEllipseMargin = 0.085;

// Whether the DC's pen lets a rounded shape be painted by this model: a
// null pen or a solid pen one pixel wide, no path open, no world
// transform.
bool UsesRoundedShapeModel(const DeviceContext& dc);

// Paints the ellipse in the device box, or with cornerWidth and
// cornerHeight > 0 the rounded rectangle whose corners are quarters of
// that ellipse size. The box is left <= x < right, top <= y < bottom.
bool PaintRoundedShape(const DeviceContext& dc, const RECT& box, double cornerWidth, double cornerHeight);

// The largest box side, in device pixels, that OutlinePolygon takes.
inline constexpr LONG kMaxOutlineSide = 1 << 15;

// The closed polygon GDI strokes a wide pen along for the ellipse in the
// device box (or, with cornerWidth and cornerHeight > 0, for the rounded
// rectangle): a vertex on every pixel of the shape's one-pixel outline
// (PaintRoundedShape's), quadrant by quadrant counterclockwise as seen on
// the screen, starting at the right end of the horizontal axis. Within a
// quadrant the vertices follow the angle about the box's centre; a run of
// pixels on an axis is walked outwards at the quadrant's end and back in at
// the next one's start, so a flat ellipse's middle row is a spike out and
// back. Filled, the polygon gives the shape's brush pixels; stroked, its
// wide outline. False when a side of the box exceeds kMaxOutlineSide or
// memory runs out.
bool OutlinePolygon(const RECT& box, double cornerWidth, double cornerHeight, std::vector<POINT>& out);

// Paints the part of the ellipse curve of the device box whose pixel
// centres lie at angles from `start` through `sweep` radians (measured as
// EllipseArc measures them, on the ellipse's own axes), with the selected
// pen. The curve is the one through the centres of the box's pixels, each
// column (each row where it is steeper than 45 degrees) taking the pixel
// nearest to it; a box under 2 pixels wide or high takes the outline
// PaintRoundedShape gives it instead.
bool PaintEllipseArc(const DeviceContext& dc, const RECT& box, double start, double sweep);

}  // namespace gdi
