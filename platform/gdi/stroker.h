// Stroking with a geometric pen in the pen's own space, for transforms that
// rotate or shear it (pixel_stroker.h strokes on device pixels): a polyline
// becomes polygons whose union, filled under WINDING, is the stroke. Every
// polygon comes out with the same orientation, so overlapping pieces never
// cancel.
#pragma once

#include <vector>

#include "gdi/curve_geometry.h"
#include "windows.h"

namespace gdi {

struct StrokeStyle {
  double halfWidth = 0.5;
  int endCap = PS_ENDCAP_ROUND;  // PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE or PS_ENDCAP_FLAT
  int join = PS_JOIN_ROUND;      // PS_JOIN_ROUND, PS_JOIN_BEVEL or PS_JOIN_MITER
  double miterLimit = 10;        // miter length / width beyond which a miter is bevelled
  int circleSegments = 16;       // for round caps and joins
  std::vector<double> dashes;    // dash, gap, dash, ... lengths; empty for solid
  // Where the stroke can be seen, in the same space as the points and
  // already grown by the stroke's reach: pieces wholly outside are left
  // out, and dashes outside are skipped over without being made, so a
  // figure reaching far off the surface costs no more than its visible part.
  bool clipped = false;
  double viewLeft = 0, viewTop = 0, viewRight = 0, viewBottom = 0;
};

using Polygon = std::vector<DPoint>;

// Appends the stroke of `points` (closed: a last segment back to the first
// point, joined at every corner, no caps) to `out`. Repeated points are
// dropped; a figure of one distinct point gets its caps only (a dot for
// round and square caps).
void StrokePolyline(const std::vector<DPoint>& points, bool closed, const StrokeStyle& style,
                    std::vector<Polygon>& out);

}  // namespace gdi
