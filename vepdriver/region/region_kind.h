// GDI's answers for the shape of a region: NULLREGION 1, SIMPLEREGION 2
// (one rectangle), COMPLEXREGION 3.
#pragma once

#include "region/region_paths.h"

namespace region {

inline int RegionKind(const RegionPaths& r) {
  if (IsEmptyRegion(r)) return 1;
  return IsSingleRectRegion(r) ? 2 : 3;
}

}  // namespace region
