// Writing a normalised region as a chain of hole-free polygons.
#include "region/chain_form.h"

#include <algorithm>
#include <vector>

#include "region/chain.h"
#include "region/hole_bridge.h"

namespace region {

namespace {

// Halving a polygon whose holes could not all be joined stops after this
// many levels.
constexpr int kMaxSplitDepth = 32;

QM_ClipRgn* ElementOf(const ClipperLib::Path& ring, int mode) {
  if (ring.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  const int count = static_cast<int>(ring.size());
  POINT* points = NewPointsArray(count);
  if (points == nullptr) return nullptr;
  for (int i = 0; i < count; ++i) {
    points[i].x = static_cast<LONG>(ring[i].X);
    points[i].y = static_cast<LONG>(ring[i].Y);
  }
  return NewChainElementOwning(mode, points, count);
}

class ChainWriter {
 public:
  bool Append(const ClipperLib::Path& ring) {
    QM_ClipRgn* element = ElementOf(ring, m_first == nullptr ? 1 : 3);
    if (element == nullptr) return false;
    *m_link = element;
    m_link = &element->next;
    return true;
  }
  bool AppendTree(ClipperLib::PolyTree& tree, int depth);
  QM_ClipRgn* Take() {
    QM_ClipRgn* chain = m_first;
    m_first = nullptr;
    m_link = &m_first;
    return chain;
  }
  ~ChainWriter() { VEPDriver::QM_DeleteRgn(m_first); }

 private:
  bool AppendOuter(const ClipperLib::PolyNode& node, int depth);
  QM_ClipRgn* m_first = nullptr;
  QM_ClipRgn** m_link = &m_first;
};

bool ChainWriter::AppendTree(ClipperLib::PolyTree& tree, int depth) {
  for (const ClipperLib::PolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext())
    if (!node->IsHole() && !AppendOuter(*node, depth)) return false;
  return true;
}

// One outer ring and its holes. When some hole cannot be joined by a cut
// (rings touching in ways the cuts do not allow for), the polygon is cut
// in two by a straight line through that hole's inside, so that the hole
// opens onto the line in both halves, and each half is written on its own.
bool ChainWriter::AppendOuter(const ClipperLib::PolyNode& node, int depth) {
  if (node.Childs.empty()) return Append(node.Contour);
  std::vector<const ClipperLib::Path*> holes;
  for (const ClipperLib::PolyNode* child : node.Childs) holes.push_back(&child->Contour);
  ClipperLib::Path joined;
  if (JoinHoles(node.Contour, holes, joined)) return Append(joined);
  if (depth >= kMaxSplitDepth) return false;

  RegionPaths polygon{node.Contour};
  for (const ClipperLib::Path* h : holes) polygon.push_back(*h);
  RECT box;
  RegionBounds(polygon, box);
  for (const ClipperLib::Path* h : holes) {
    RECT hb;
    RegionBounds(RegionPaths{*h}, hb);
    RECT halves[2];
    if (static_cast<int64_t>(hb.right) - hb.left >= 2) {
      const LONG c = static_cast<LONG>(hb.left + (static_cast<int64_t>(hb.right) - hb.left) / 2);
      halves[0] = RECT{box.left, box.top, c, box.bottom};
      halves[1] = RECT{c, box.top, box.right, box.bottom};
    } else if (static_cast<int64_t>(hb.bottom) - hb.top >= 2) {
      const LONG c = static_cast<LONG>(hb.top + (static_cast<int64_t>(hb.bottom) - hb.top) / 2);
      halves[0] = RECT{box.left, box.top, box.right, c};
      halves[1] = RECT{box.left, c, box.right, box.bottom};
    } else {
      continue;  // too small to be cut through; try another hole
    }
    for (const RECT& half : halves) {
      RegionPaths rect, part;
      RectRegion(half.left, half.top, half.right, half.bottom, rect);
      ClipperLib::PolyTree tree;
      if (!CombineRegions(polygon, rect, RegionOp::Intersect, part) || !RegionTree(part, tree) ||
          !AppendTree(tree, depth + 1))
        return false;
    }
    return true;
  }
  return false;
}

}  // namespace

bool ChainFromRegion(const RegionPaths& region, QM_ClipRgn*& chain) {
  chain = nullptr;
  if (region.empty()) return true;
  ChainWriter writer;
  try {
    if (!HasHoles(region)) {
      // Every ring is an outer ring of its own; no tree is needed.
      for (const ClipperLib::Path& ring : region)
        if (!writer.Append(ring)) return false;
    } else {
      ClipperLib::PolyTree tree;
      if (!RegionTree(region, tree) || !writer.AppendTree(tree, 0)) return false;
    }
  } catch (...) {
    return false;
  }
  chain = writer.Take();
  return true;
}

}  // namespace region
