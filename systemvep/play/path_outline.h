// The figures of a path collected under the inside clip (QM_Region), as the
// player reads them: bounding box and outline.
#pragma once

#include "play/point_buffer.h"
#include "vepdriver.h"
#include "windows.h"

// The inclusive bounding box of every entry with points, (0, 0, 0, 0) when
// there is none. Entries of one point or a straight line count too (a
// stroked path draws them).
RECT CollectedPathBounds(const QM_Region& region);

// The collected figures as one closed outline whose area, by either fill
// rule, is the area the path's figures have together under that rule, as
// FillPath paints it: the figures one after the other, each closed on its
// own first point, every figure after the first reached from the first
// figure's start and left back to it along the same straight line (a line
// walked both ways adds nothing to the area under either rule). A curve
// entry is flattened to within `tolerance`. False when memory runs out;
// entries without points, and curves of a count PolyBezier does not take,
// add nothing.
bool CollectedPathOutline(const QM_Region& region, double tolerance, PointBuffer* outline);
