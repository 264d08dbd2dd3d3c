// Wide lines on device pixels, built as GDI builds them: every piece of the
// outline is a polygon with whole-pixel corners, and the stroke is the union
// of the pixels those polygons paint under the polygon rule of
// raster/polygon_scan.h (so each pixel takes the ROP2 once).
//
// The rules, as pixel comparisons with the reference GDI show them (see
// pixel_stroker.cpp for the reasoning of each):
// - Sides. A segment's two sides lie at whole-pixel offsets from its end
//   points. Across the segment the pen covers D pixels per axis, with
//   D = floor(width * |n|) + 1 for each component of the unit normal n (a
//   horizontal or vertical segment: D = width); the side whose normal points
//   to +x (to +y on a vertical normal's absence, i.e. for a horizontal
//   segment) takes ceil(D / 2) and the other floor(D / 2).
// - Flat caps end the body at the end points; square caps move each end out
//   by the side offsets turned a quarter (half the width, rounded down, for
//   a horizontal or vertical segment); round caps add the round tip
//   (round_pen_tip.h).
// - Joins: round ones add the tip; a bevel fills the hull of the two
//   segments' faces at the corner, the face of a horizontal or vertical
//   segment ending there lying one pixel back along it; a miter adds the
//   rounded meeting point of the two outer sides (drawn through the outer
//   corners) to that hull, unless it lies farther than miterLimit * width / 2
//   from the corner.
// - Dashes (lengths in pixels along the figure) cut the figure into open
//   pieces, each stroked with caps and joins; a cut t along a segment lies at
//   the start plus t * (dx, dy) / length truncated towards zero per axis,
//   and a segment passes on its length rounded down to the next one.
#pragma once

#include <functional>
#include <vector>

#include "windows.h"

namespace gdi {

struct PixelPen {
  int width = 2;                 // pixels, 2 or more
  int endCap = PS_ENDCAP_ROUND;  // PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE or PS_ENDCAP_FLAT
  int join = PS_JOIN_ROUND;      // PS_JOIN_ROUND, PS_JOIN_BEVEL or PS_JOIN_MITER
  double miterLimit = 10;
  std::vector<double> dashes;  // dash, gap, dash, ... in pixels; empty for solid
};

// The pieces of a stroke. Polygons in `points`/`counts` are simple and wound
// the same way, so they fill together under WINDING; those in
// `crossingPoints`/`crossingCounts` may cross themselves and are each filled
// on their own (WINDING); the stroke is the union of all.
struct PixelOutline {
  std::vector<POINT> points;
  std::vector<int> counts;
  std::vector<POINT> crossingPoints;
  std::vector<int> crossingCounts;
  // Optional: where the pieces may be painted a batch at a time (their union
  // is the stroke however they are grouped, and a pixel painted twice looks
  // painted once), the stroker calls this whenever the outline holds
  // kOutlineBatchPoints points or more; it paints the pieces and empties the
  // four lists and tipCentres.
  std::function<void(PixelOutline&)> flush;
  // Where `flush` is set (the pieces painted apart), round tips come as their
  // centre pixels here instead of as rectangles in `points`: each is the tip
  // RoundPenTip(tipWidth) of round_pen_tip.h about its centre. The batch
  // counts a tip as one point.
  std::vector<POINT> tipCentres;
  int tipWidth = 0;
};

inline constexpr size_t kOutlineBatchPoints = 16384;

// The largest pen width taken, in pixels; wider pens are drawn this wide.
inline constexpr int kMaxPixelPenWidth = 1 << 24;

// Appends the outline of one figure to `out`: `points` in device pixels
// (repeated points are dropped), `closed` adding the segment back to the
// first point with a join there and no caps. Pieces lying wholly outside
// `view` are left out, so a figure reaching far beyond the surface costs no
// more than its visible part. A figure of one point gets a round tip when
// the caps are round and nothing otherwise.
void StrokePixelFigure(const std::vector<POINT>& points, bool closed, const PixelPen& pen, const RECT& view,
                       PixelOutline& out);

}  // namespace gdi
