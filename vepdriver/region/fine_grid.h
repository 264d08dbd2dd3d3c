// The finer grid that the library hands its polygons to Clipper on.
//
// Clipper sweeps polygons on its integer grid: at every scanbeam it rounds
// the x of each active edge to an integer. An edge that passes less than
// half a unit beside a vertex then seems to run through it, and when the
// edges from there on have the same slope Clipper takes the sliver between
// them for two edges lying on each other and drops it (a triangle of area
// 4 with corners (0,0), (3,14), (5,26) comes back empty). Two edges that
// cross less than a unit from a scanbeam are not seen to cross, and the
// rings come back overlapping.
//
// So the operands are translated to put the centre of their box at the
// origin and multiplied by a power of two S no smaller than the box's
// larger side. A vertex of integer polygons and an edge that does not pass
// through it are at least 1/side apart along x, which is at least a whole
// unit of the fine grid, so Clipper sees them apart. Points of integer
// polygons are exact on the fine grid and come back exactly; points that
// Clipper makes (crossings of edges) are rounded to the nearest integer
// point. S is kept small enough for the fine coordinates to stay below
// 2^46, where Clipper's sweep, which works in doubles, is still exact to
// well under a unit; for operands wider than about 5.9 million units
// (where S times half the side would reach 2^45) S is smaller than the
// side and the guarantee weakens accordingly.
#pragma once

#include <cstdint>

#include <clipper.hpp>

namespace region {

class FineGrid {
 public:
  // The grid for operands made of the points of a and b.
  void Fit(const ClipperLib::Paths& a, const ClipperLib::Paths& b);

  // The paths with every point moved onto the fine grid.
  void ToFine(const ClipperLib::Paths& in, ClipperLib::Paths& out) const;

  // The integer point whose cell holds a fine point: cells are the
  // half-open squares [c - 1/2, c + 1/2) around integer points.
  ClipperLib::IntPoint Nearest(const ClipperLib::IntPoint& fine) const {
    return {((fine.X + m_scale / 2) >> m_shift) + m_originX, ((fine.Y + m_scale / 2) >> m_shift) + m_originY};
  }
  // True when the fine point is an integer point.
  bool IsExact(const ClipperLib::IntPoint& fine) const { return ((fine.X | fine.Y) & (m_scale - 1)) == 0; }
  // The fine point of an integer point.
  ClipperLib::IntPoint Fine(const ClipperLib::IntPoint& p) const {
    return {(p.X - m_originX) * m_scale, (p.Y - m_originY) * m_scale};
  }
  int64_t scale() const { return m_scale; }

 private:
  int64_t m_originX = 0, m_originY = 0;
  int m_shift = 1;
  int64_t m_scale = 2;
};

}  // namespace region
