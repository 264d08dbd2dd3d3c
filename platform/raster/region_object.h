// The object behind an HRGN. It is gdi::RegionObject, declared beside the
// handle table (gdi/handle_table.h): a GdiObject of kind Region holding a
// raster::Region in device pixels. One class for both sides, so the region
// functions and the device context's clip reach the same pixels.
#pragma once

#include <utility>

#include "gdi/handle_table.h"
#include "raster/region.h"
#include "windows.h"

namespace raster {

using RegionObject = gdi::RegionObject;

// The pixels of a live region handle, or null for a null, stale or
// wrong-kind handle.
inline Region* RegionOf(HRGN handle) { return gdi::RegionOf(handle); }

// Stores the region under a new HRGN. Returns null when the handle table
// is full or memory is short.
HRGN NewRegionHandle(Region region);

}  // namespace raster
