#include "record/device_clip_region.h"

#include <new>

namespace {

// The element's polygon as a region in device coordinates (the points are
// converted on a copy), or null when GDI cannot make it or memory runs out.
HRGN DevicePolygonRegion(HDC dc, const QM_ClipRgn& element) {
  if (element.count < 0 || (element.count > 0 && !element.points)) return nullptr;
  POINT* device = new (std::nothrow) POINT[element.count];
  if (!device) return nullptr;
  for (int i = 0; i < element.count; ++i) device[i] = element.points[i];
  HRGN region = nullptr;
  if (LPtoDP(dc, device, element.count)) region = CreatePolygonRgn(device, element.count, ALTERNATE);
  delete[] device;
  return region;
}

}  // namespace

int GdiCombineMode(int mode) {
  switch (mode) {
    case 1:
      return RGN_COPY;
    case 2:
      return RGN_DIFF;
    case 3:
      return RGN_OR;
    case 4:
      return RGN_XOR;
    default:
      return RGN_AND;
  }
}

HRGN DeviceClipRegion(HDC dc, const QM_ClipRgn* chain) {
  if (!chain) return nullptr;
  HRGN area = DevicePolygonRegion(dc, *chain);
  if (!area) return nullptr;
  for (const QM_ClipRgn* element = chain->next; element; element = element->next) {
    HRGN polygon = DevicePolygonRegion(dc, *element);
    if (!polygon) continue;
    const int mode = GdiCombineMode(element->mode);
    // RGN_COPY copies its first source: the polygon replaces the area.
    if (mode == RGN_COPY)
      CombineRgn(area, polygon, nullptr, RGN_COPY);
    else
      CombineRgn(area, area, polygon, mode);
    DeleteObject(polygon);
  }
  return area;
}
