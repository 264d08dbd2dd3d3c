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

// The pixels an arc of the ellipse in the device box (left <= x < right,
// top <= y < bottom) runs through, from the radial through (xs, ys) to the
// one through (xe, ye) (device pixels), counterclockwise as seen on the screen or
// clockwise, in the order they are walked; its last point comes last. They
// are a run of the one-pixel outline (PaintRoundedShape's), walked by
// their centres' angles on the ellipse's own axes. A radial, measured from
// the box's centre pixel (floor((left + right) / 2), floor((top + bottom) /
// 2)), picks the first pixel at or past it whose mark is: the pixel
// centre's offset from the centre of the box's pixel centres in half
// pixels, each odd component moved one towards zero, taken as a
// direction (a radial below the horizontal axis, as the arc is walked,
// passes over a mark it meets exactly). The run starts at the
// start radial's pixel and its last
// point is the pixel before the end radial's; when both radials pick the
// same pixel the run is the whole outline. False when a side of the box
// exceeds kMaxOutlineSide or memory runs out.
bool EllipseArcRun(const RECT& box, LONG xs, LONG ys, LONG xe, LONG ye, bool clockwise, std::vector<POINT>& out);

// Paints the arc of EllipseArcRun, all but its last point, with the
// selected pen (a null pen paints nothing); pixels outside the surface are
// skipped.
bool PaintEllipseArc(const DeviceContext& dc, const RECT& box, LONG xs, LONG ys, LONG xe, LONG ye, bool clockwise);

// Whether PaintEllipseSector can paint a pie or chord of the box: a pen
// is selected (a null one or the one-pixel pen UsesRoundedShapeModel
// takes), the box lies within the surface and there is no clip region.
bool CanPaintEllipseSector(const DeviceContext& dc, const RECT& box);

// Paints the pie (or with pie false the chord) of the arc of
// EllipseArcRun. Unless the pen is null it draws the whole run, closed by
// cosmetic lines from the pixel (floor((left + right) / 2), floor((top +
// bottom) / 2)) to the run's first point and from its last point back
// there, or for a chord by one line from the last point to the first,
// each pixel once. The brush fills, by the polygon rules, the polygon
// through that centre pixel (for a pie) and every pixel of the run, except
// where the pen paints. False when CanPaintEllipseSector does not hold or
// memory runs out.
bool PaintEllipseSector(const DeviceContext& dc, const RECT& box, LONG xs, LONG ys, LONG xe, LONG ye, bool clockwise,
                        bool pie);

}  // namespace gdi
