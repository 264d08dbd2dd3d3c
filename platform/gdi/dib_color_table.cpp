// GetDIBColorTable and SetDIBColorTable: the colour table of the palette
// DIB section a memory DC has selected. The contracts are in gdi.h.
#include <string.h>

#include <algorithm>

#include "gdi/bitmap.h"
#include "gdi/entry_point.h"

using namespace gdi;

namespace {

// The palette DIB section selected in `c`, or null.
Bitmap* PaletteSection(DeviceContext& c) {
  Bitmap* surface = c.IsMemory() ? c.Surface() : nullptr;
  return surface && surface->isDibSection && surface->format->indexed ? surface : nullptr;
}

// How many of `count` entries from `start` lie within the table.
UINT EntriesWithin(const Bitmap& section, UINT start, UINT count) {
  const UINT size = static_cast<UINT>(section.colorCount);
  return start >= size ? 0 : std::min(count, size - start);
}

}  // namespace

extern "C" {

UINT WINAPI GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors) {
  return DcCall(dc, "GetDIBColorTable").Int("start", start).Int("count", count).Run(0u, [&](DeviceContext& c) -> UINT {
    const Bitmap* section = PaletteSection(c);
    if (!section || !colors) return 0;
    const UINT n = EntriesWithin(*section, start, count);
    memcpy(colors, section->colors + start, n * sizeof(RGBQUAD));
    return n;
  });
}

UINT WINAPI SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors) {
  return DcCall(dc, "SetDIBColorTable").Int("start", start).Int("count", count).Run(0u, [&](DeviceContext& c) -> UINT {
    Bitmap* section = PaletteSection(c);
    if (!section || !colors) return 0;
    const UINT n = EntriesWithin(*section, start, count);
    for (UINT i = 0; i < n; ++i) {
      section->colors[start + i] = colors[i];
      section->colors[start + i].rgbReserved = 0;
    }
    return n;
  });
}

}  // extern "C"
