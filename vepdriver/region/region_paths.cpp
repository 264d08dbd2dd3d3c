// Region booleans over Clipper, with the chain's combine modes.
#include "region/region_paths.h"

#include <algorithm>

#include "region/chain.h"
#include "region/exact_orientation.h"
#include "region/fine_grid.h"
#include "region/rounding_repair.h"

namespace region {

namespace {

ClipperLib::Path PathOf(const POINT* points, int count) {
  ClipperLib::Path path;
  path.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) path.emplace_back(points[i].x, points[i].y);
  return path;
}

// One Clipper operation on points already on a fine grid. Clipper drops
// rings without area; what is left is the region.
bool ExecuteFine(ClipperLib::ClipType type, const RegionPaths& subject, ClipperLib::PolyFillType subjectFill,
                 const RegionPaths& clip, ClipperLib::PolyFillType clipFill, RegionPaths& out) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(subject, ClipperLib::ptSubject, true);
  clipper.AddPaths(clip, ClipperLib::ptClip, true);
  // Clipper reports failure when no ring has any area; the answer is
  // then simply empty.
  const ClipperLib::IntRect bounds = clipper.GetBounds();
  const bool nothing = bounds.left == 0 && bounds.top == 0 && bounds.right == 0 && bounds.bottom == 0;
  out.clear();
  return clipper.Execute(type, out, subjectFill, clipFill) || nothing;
}

// The operation on the fine grid (see fine_grid.h), its result brought
// back to integer points (see rounding_repair.h).
bool Run(ClipperLib::ClipType type, const RegionPaths& subject, ClipperLib::PolyFillType subjectFill,
         const RegionPaths& clip, ClipperLib::PolyFillType clipFill, RegionPaths& out) {
  try {
    FineGrid grid;
    grid.Fit(subject, clip);
    RegionPaths fineSubject, fineClip, fine, result;
    grid.ToFine(subject, fineSubject);
    grid.ToFine(clip, fineClip);
    if (!ExecuteFine(type, fineSubject, subjectFill, fineClip, clipFill, fine)) return false;
    SettleOnIntegers(fine, grid, result);
    out.swap(result);
    return true;
  } catch (...) {
    return false;
  }
}

void DropStraightVertices(ClipperLib::Path& ring) {
  ClipperLib::Path kept;
  kept.reserve(ring.size());
  for (const ClipperLib::IntPoint& p : ring) {
    while (kept.size() >= 2 &&
           Orientation(kept[kept.size() - 2].X, kept[kept.size() - 2].Y, kept.back().X, kept.back().Y, p.X, p.Y) == 0)
      kept.pop_back();
    kept.push_back(p);
  }
  // The seam where the ring closes.
  bool changed = true;
  while (changed && kept.size() >= 3) {
    changed = false;
    const size_t n = kept.size();
    if (Orientation(kept[n - 2].X, kept[n - 2].Y, kept[n - 1].X, kept[n - 1].Y, kept[0].X, kept[0].Y) == 0) {
      kept.pop_back();
      changed = true;
    } else if (Orientation(kept[n - 1].X, kept[n - 1].Y, kept[0].X, kept[0].Y, kept[1].X, kept[1].Y) == 0) {
      kept.erase(kept.begin());
      changed = true;
    }
  }
  ring.swap(kept);
}

ClipperLib::ClipType ClipTypeOf(RegionOp op) {
  switch (op) {
    case RegionOp::Intersect:
      return ClipperLib::ctIntersection;
    case RegionOp::Union:
      return ClipperLib::ctUnion;
    case RegionOp::Difference:
      return ClipperLib::ctDifference;
    case RegionOp::Xor:
      return ClipperLib::ctXor;
  }
  return ClipperLib::ctIntersection;
}

}  // namespace

bool PolygonRegion(const POINT* points, int count, PolygonFill fill, RegionPaths& out) {
  out.clear();
  if (points == nullptr || count < 3) return true;
  try {
    RegionPaths ring{PathOf(points, count)};
    const auto type = fill == PolygonFill::EvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
    return Run(ClipperLib::ctUnion, ring, type, RegionPaths{}, type, out);
  } catch (...) {
    return false;
  }
}

void RectRegion(LONG left, LONG top, LONG right, LONG bottom, RegionPaths& out) {
  out.clear();
  const LONG l = std::min(left, right), r = std::max(left, right);
  const LONG t = std::min(top, bottom), b = std::max(top, bottom);
  if (l == r || t == b) return;
  // Anticlockwise in Clipper's sense (positive area), as normalised outers are.
  out.push_back({{l, t}, {l, b}, {r, b}, {r, t}});
  if (!ClipperLib::Orientation(out[0])) std::reverse(out[0].begin(), out[0].end());
}

bool CombineRegions(const RegionPaths& a, const RegionPaths& b, RegionOp op, RegionPaths& out) {
  return Run(ClipTypeOf(op), a, ClipperLib::pftNonZero, b, ClipperLib::pftNonZero, out);
}

namespace {

ClipperLib::PolyFillType FillOf(PolygonFill fill) {
  return fill == PolygonFill::EvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
}

}  // namespace

bool CombineFilled(const RegionPaths& a, PolygonFill aFill, const RegionPaths& b, PolygonFill bFill, RegionOp op,
                   RegionPaths& out) {
  return Run(ClipTypeOf(op), a, FillOf(aFill), b, FillOf(bFill), out);
}

bool NormaliseRings(const RegionPaths& rings, PolygonFill fill, RegionPaths& out) {
  return Run(ClipperLib::ctUnion, rings, FillOf(fill), RegionPaths{}, FillOf(fill), out);
}

bool HasHoles(const RegionPaths& region) {
  for (const ClipperLib::Path& ring : region)
    if (!ClipperLib::Orientation(ring)) return true;
  return false;
}

bool ChainRegion(const QM_ClipRgn* chain, RegionPaths& out) {
  out.clear();
  if (chain == nullptr) return true;
  RegionPaths area;
  if (!PolygonRegion(chain->points, UsableCount(*chain), PolygonFill::EvenOdd, area)) return false;
  const QM_ClipRgn* e = chain->next;
  while (e != nullptr) {
    if (UsableCount(*e) < 3) {
      // No polygon can be made of it: it is left out of the combination,
      // as GDI leaves out a polygon region it cannot create.
      e = e->next;
      continue;
    }
    // A run of unions, differences or exclusive ors is merged in one
    // operation: the run's polygons are normalised one by one (so that each
    // keeps its own even-odd fill) and then combined with each other and
    // the area at once.
    const int mode = e->mode;
    RegionPaths element;
    if (!PolygonRegion(e->points, UsableCount(*e), PolygonFill::EvenOdd, element)) return false;
    e = e->next;
    if (mode == 1) {
      area.swap(element);
      continue;
    }
    if (mode == 2 || mode == 3 || mode == 4) {
      while (e != nullptr && e->mode == mode) {
        RegionPaths more;
        if (!PolygonRegion(e->points, UsableCount(*e), PolygonFill::EvenOdd, more)) return false;
        element.insert(element.end(), more.begin(), more.end());
        e = e->next;
      }
      if (mode == 3 || mode == 4) {
        // Normalised rings count +1 inside each polygon (holes cancel their
        // outer ring): a union is where the count is non-zero, an exclusive
        // or of them all where it is odd.
        const auto fill = mode == 3 ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd;
        element.insert(element.end(), area.begin(), area.end());
        if (!Run(ClipperLib::ctUnion, element, fill, RegionPaths{}, fill, area)) return false;
      } else if (!CombineRegions(area, element, RegionOp::Difference, area)) {
        return false;
      }
      continue;
    }
    const RegionOp op = mode == 4 ? RegionOp::Xor : RegionOp::Intersect;
    if (!CombineRegions(area, element, op, area)) return false;
  }
  out.swap(area);
  return true;
}

bool RegionTree(const RegionPaths& region, ClipperLib::PolyTree& tree) {
  try {
    // On the fine grid too, so that thin parts keep their shape. A
    // normalised region has no crossings left, so every point comes back
    // exactly. Not strictly simple: Clipper's pass for that is quadratic in
    // the number of rings. A hole may then touch its outer ring at a
    // vertex, which the cuts allow for.
    FineGrid grid;
    grid.Fit(region, RegionPaths{});
    RegionPaths fine;
    grid.ToFine(region, fine);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(fine, ClipperLib::ptSubject, true);
    if (!clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero)) return false;
    for (ClipperLib::PolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
      for (ClipperLib::IntPoint& p : node->Contour) p = grid.Nearest(p);
      // Rings may keep vertices in the middle of straight sides; they would
      // only add seams to nothing.
      DropStraightVertices(node->Contour);
    }
    return true;
  } catch (...) {
    return false;
  }
}

bool IsEmptyRegion(const RegionPaths& region) { return region.empty(); }

bool RegionBounds(const RegionPaths& region, RECT& box) {
  box = RECT{0, 0, 0, 0};
  bool any = false;
  for (const ClipperLib::Path& ring : region)
    for (const ClipperLib::IntPoint& p : ring) {
      const LONG x = static_cast<LONG>(p.X), y = static_cast<LONG>(p.Y);
      if (!any) {
        box = RECT{x, y, x, y};
        any = true;
      }
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  return any;
}

bool IsSingleRectRegion(const RegionPaths& region) {
  if (region.size() != 1 || region[0].size() != 4) return false;
  const ClipperLib::Path& r = region[0];
  for (int i = 0; i < 4; ++i) {
    const ClipperLib::IntPoint& a = r[i];
    const ClipperLib::IntPoint& b = r[(i + 1) % 4];
    if (a.X != b.X && a.Y != b.Y) return false;
  }
  return true;
}

}  // namespace region
