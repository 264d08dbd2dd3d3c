// The GDI region of a QM_ClipRgn chain, built in device coordinates: the
// form in which bridge mode and the player clip the printer device context
// to a region the host gave as a chain of polygons.
#pragma once

#include "vepdriver.h"
#include "windows.h"

// GDI's combine mode for a later element's mode: 1 RGN_COPY, 2 RGN_DIFF,
// 3 RGN_OR, 4 RGN_XOR, any other value RGN_AND.
int GdiCombineMode(int mode);

// The region of the chain's area on `dc`: each element's points are
// converted with LPtoDP on a copy and made a polygon region by the ALTERNATE
// rule; the first element's polygon is the base (its mode is not used) and
// each later one is combined into it by its mode (RGN_COPY: the polygon
// replaces the area). A later polygon GDI cannot make (fewer than 3 points,
// a point beyond the device range) is left out. Null when the chain is
// null, its first polygon cannot be made or memory runs out; else a region
// the caller deletes. The chain must hold readable points for its counts
// (a recorded copy does).
HRGN DeviceClipRegion(HDC dc, const QM_ClipRgn* chain);
