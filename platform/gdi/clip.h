// Changing a DC's clip region.
#pragma once

#include "gdi/device_context.h"

namespace gdi {

// Combines the DC's clip with `region` (device pixels) by `mode`
// (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY). A DC without a clip
// region combines as if its clip were its whole surface; RGN_COPY with a
// null region removes the clip. Returns the new clip's complexity or ERROR
// (and the clip is left as it was).
int CombineClip(DeviceContext& dc, const raster::Region* region, int mode);

// The device pixels of a logical rectangle (right and bottom left out) as
// a region: a rectangle, or the transformed rectangle's polygon under a
// rotating world transform, kept to the device's area (dc.Bounds()).
// False when it maps outside the device range.
bool LogicalRectRegion(const DeviceContext& dc, int left, int top, int right, int bottom, raster::Region& out);

}  // namespace gdi
