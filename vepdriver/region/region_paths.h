// A region as a set of polygons in Clipper's form, and the boolean
// operations on it. Every function here catches what Clipper may throw
// (it reports failure by exception) and answers false instead, so no
// exception leaves the library.
//
// A region held as RegionPaths is always normalised: the output of one
// Clipper operation, outer rings anticlockwise in Clipper's sense (positive
// area) and holes clockwise, no two rings crossing, filled by the
// non-zero rule.
#pragma once

#include <clipper.hpp>

#include "vepdriver.h"

namespace region {

using RegionPaths = ClipperLib::Paths;

// How a single polygon's own overlaps are filled: even-odd (GDI's
// ALTERNATE) or non-zero (WINDING).
enum class PolygonFill { EvenOdd, NonZero };

// The region covered by one polygon (count < 3 or null points: empty).
bool PolygonRegion(const POINT* points, int count, PolygonFill fill, RegionPaths& out);

// The rectangle [left, right] x [top, bottom], corners taken either way round.
void RectRegion(LONG left, LONG top, LONG right, LONG bottom, RegionPaths& out);

enum class RegionOp { Intersect, Union, Difference, Xor };

// out = a op b; out may be a or b.
bool CombineRegions(const RegionPaths& a, const RegionPaths& b, RegionOp op, RegionPaths& out);

// The same with each operand given as rings filled by its own rule (a
// polygon not yet normalised is its one ring and its fill rule).
bool CombineFilled(const RegionPaths& a, PolygonFill aFill, const RegionPaths& b, PolygonFill bFill, RegionOp op,
                   RegionPaths& out);

// Normalises rings filled by the given rule.
bool NormaliseRings(const RegionPaths& rings, PolygonFill fill, RegionPaths& out);

// True when some ring of a normalised region is a hole.
bool HasHoles(const RegionPaths& region);

// The region that a chain describes: its first element's polygon, then
// every later one combined by its mode (1 copy, 2 difference, 3 union,
// 4 exclusive or, anything else intersection). Each element's polygon is
// filled even-odd. A later element with fewer than 3 points (or null
// points) is left out; a first one starts from an empty area. Null chain:
// empty region.
bool ChainRegion(const QM_ClipRgn* chain, RegionPaths& out);

// The normalised region as a tree of outer rings and their holes.
bool RegionTree(const RegionPaths& region, ClipperLib::PolyTree& tree);

bool IsEmptyRegion(const RegionPaths& region);
// Non-zero-area bounding box; false (and box zeroed) for an empty region.
bool RegionBounds(const RegionPaths& region, RECT& box);
// True when the region is exactly one axis-aligned rectangle.
bool IsSingleRectRegion(const RegionPaths& region);

}  // namespace region
