// Writing a normalised region as a chain of hole-free polygons.
#include "region/chain_form.h"

#include <vector>

#include "region/chain.h"
#include "region/hole_bridge.h"

namespace region {

namespace {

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

}  // namespace

bool ChainFromRegion(const RegionPaths& region, QM_ClipRgn*& chain) {
  chain = nullptr;
  if (region.empty()) return true;
  if (!HasHoles(region)) {
    // Every ring is an outer ring of its own; no tree is needed.
    QM_ClipRgn** link = &chain;
    for (const ClipperLib::Path& ring : region) {
      QM_ClipRgn* element = ElementOf(ring, chain == nullptr ? 1 : 3);
      if (element == nullptr) {
        VEPDriver::QM_DeleteRgn(chain);
        chain = nullptr;
        return false;
      }
      *link = element;
      link = &element->next;
    }
    return true;
  }
  ClipperLib::PolyTree tree;
  if (!RegionTree(region, tree)) return false;
  QM_ClipRgn** link = &chain;
  std::vector<const ClipperLib::Path*> holes;
  ClipperLib::Path joined;
  bool ok = true;
  try {
    for (const ClipperLib::PolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
      if (node->IsHole()) continue;
      holes.clear();
      for (const ClipperLib::PolyNode* child : node->Childs) holes.push_back(&child->Contour);
      const ClipperLib::Path* ring = &node->Contour;
      if (!holes.empty()) {
        if (!JoinHoles(node->Contour, holes, joined)) {
          ok = false;
          break;
        }
        ring = &joined;
      }
      QM_ClipRgn* element = ElementOf(*ring, chain == nullptr ? 1 : 3);
      if (element == nullptr) {
        ok = false;
        break;
      }
      *link = element;
      link = &element->next;
    }
  } catch (...) {
    ok = false;
  }
  if (!ok) {
    VEPDriver::QM_DeleteRgn(chain);
    chain = nullptr;
  }
  return ok;
}

}  // namespace region
