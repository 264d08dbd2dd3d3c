// The object behind an HRGN: an exact set of device pixels. The region
// functions and a device context's clip reach the same pixels through it.
#pragma once

#include "gdi/handle_table.h"
#include "raster/region.h"

namespace gdi {

class RegionObject : public GdiObject {
 public:
  RegionObject() : GdiObject(ObjectKind::Region) {}
  raster::Region region;
};

// The pixel set of a live region handle, or null for a null, stale or
// wrong-kind handle.
inline raster::Region* RegionOf(HRGN handle) {
  RegionObject* object = Lookup<RegionObject>(handle, ObjectKind::Region);
  return object ? &object->region : nullptr;
}

// Stores the region under a new HRGN. Null when the handle table is full or
// memory is short.
HRGN NewRegionHandle(raster::Region region);

}  // namespace gdi
