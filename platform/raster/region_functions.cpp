// The HRGN functions of GDI, over raster::Region objects in the handle
// table. Every failure answers the documented failure value and leaves the
// regions involved as they were; running out of memory is such a failure.
#include <stdint.h>
#include <string.h>

#include <memory>
#include <new>
#include <utility>

#include "raster/region.h"
#include "raster/region_object.h"
#include "windows.h"

namespace raster {

HRGN NewRegionHandle(Region region) {
  std::unique_ptr<RegionObject> object(new (std::nothrow) RegionObject);
  if (!object) return nullptr;
  object->region = std::move(region);
  return static_cast<HRGN>(gdi::AddObject(std::move(object)));
}

}  // namespace raster

namespace {

using raster::Region;

// Runs body, turning an allocation failure into the failure value.
template <typename T, typename Body>
T Guarded(T failure, Body&& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return failure;
  }
}

RECT Ordered(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return RECT{left, top, right, bottom};
}

HRGN FromPolygons(const POINT* points, const INT* counts, int polygonCount, int fillMode) {
  return Guarded<HRGN>(nullptr, [&]() -> HRGN {
    Region region;
    if (!Region::BuildFromPolygons(points, counts, polygonCount, fillMode, &region)) return nullptr;
    return raster::NewRegionHandle(std::move(region));
  });
}

}  // namespace

extern "C" {

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
  return Guarded<HRGN>(nullptr, [&] { return raster::NewRegionHandle(Region::FromRect(Ordered(left, top, right, bottom))); });
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN WINAPI CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (!points || count < 2) return nullptr;
  return FromPolygons(points, &count, 1, fillMode);
}

HRGN WINAPI CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygonCount, int fillMode) {
  if (!points || !counts || polygonCount < 1) return nullptr;
  return FromPolygons(points, counts, polygonCount, fillMode);
}

int WINAPI CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  Region* out = raster::RegionOf(destination);
  Region* a = raster::RegionOf(source1);
  Region* b = mode == RGN_COPY ? a : raster::RegionOf(source2);
  if (!out || !a || !b) return ERROR;
  return Guarded<int>(ERROR, [&] { return Region::TryCombine(*a, *b, mode, out) ? out->Complexity() : ERROR; });
}

int WINAPI GetRgnBox(HRGN region, LPRECT rect) {
  const Region* r = raster::RegionOf(region);
  if (!r || !rect) return ERROR;
  *rect = r->Bounds();
  return r->Complexity();
}

int WINAPI OffsetRgn(HRGN region, int dx, int dy) {
  Region* r = raster::RegionOf(region);
  if (!r || !r->Offset(dx, dy)) return ERROR;
  return r->Complexity();
}

BOOL WINAPI PtInRegion(HRGN region, int x, int y) {
  const Region* r = raster::RegionOf(region);
  return r && r->Contains(x, y) ? TRUE : FALSE;
}

BOOL WINAPI RectInRegion(HRGN region, const RECT* rect) {
  const Region* r = raster::RegionOf(region);
  if (!r || !rect) return FALSE;
  return r->Intersects(Ordered(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE : FALSE;
}

BOOL WINAPI EqualRgn(HRGN region1, HRGN region2) {
  const Region* a = raster::RegionOf(region1);
  const Region* b = raster::RegionOf(region2);
  if (!a || !b) return ERROR;
  return *a == *b ? TRUE : FALSE;
}

BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  Region* r = raster::RegionOf(region);
  if (!r) return FALSE;
  *r = Region::FromRect(Ordered(left, top, right, bottom));
  return TRUE;
}

DWORD WINAPI GetRegionData(HRGN region, DWORD count, LPRGNDATA data) {
  const Region* r = raster::RegionOf(region);
  if (!r) return 0;
  const size_t rects = r->Rects().size();
  // At most Region::kMaxRects rects, so this stays far below 2^32.
  const uint64_t rectBytes = uint64_t{rects} * sizeof(RECT);
  const uint64_t needed = sizeof(RGNDATAHEADER) + rectBytes;
  if (!data) return static_cast<DWORD>(needed);
  if (count < needed) return 0;
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(rects);
  data->rdh.nRgnSize = static_cast<DWORD>(rectBytes);
  data->rdh.rcBound = r->Bounds();
  if (rects) memcpy(data->Buffer, r->Rects().data(), static_cast<size_t>(rectBytes));
  return count;
}

}  // extern "C"
