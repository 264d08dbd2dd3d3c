// The HRGN functions of GDI, over raster::Region objects in the handle
// table. Every failure answers the documented failure value and leaves the
// regions involved as they were; running out of memory is such a failure.
#include <stdint.h>
#include <string.h>

#include <cmath>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "gdi/entry_point.h"
#include "gdi/region_object.h"

namespace gdi {

HRGN NewRegionHandle(raster::Region region) {
  std::unique_ptr<RegionObject> object(new (std::nothrow) RegionObject);
  if (!object) return nullptr;
  object->region = std::move(region);
  return static_cast<HRGN>(AddObject(std::move(object)));
}

}  // namespace gdi

using namespace gdi;
using raster::Region;

namespace {

RECT Ordered(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return RECT{left, top, right, bottom};
}

HRGN FromPolygons(const POINT* points, const INT* counts, int polygonCount, int fillMode) {
  return Guarded<HRGN>(nullptr, [&]() -> HRGN {
    Region region;
    if (!Region::BuildFromPolygons(points, counts, polygonCount, fillMode, &region)) return nullptr;
    return NewRegionHandle(std::move(region));
  });
}

// What `body` gives for the pixels of a live region handle; `failure` with
// ERROR_INVALID_HANDLE for any other handle.
template <typename Result, typename Body>
Result OnRegion(HRGN region, Result failure, Body&& body) {
  Region* r = RegionOf(region);
  if (!r) return InvalidHandle(failure);
  return Guarded(failure, [&]() -> Result { return body(*r); });
}

}  // namespace

extern "C" {

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
  return Guarded<HRGN>(nullptr, [&] { return NewRegionHandle(Region::FromRect(Ordered(left, top, right, bottom))); });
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
  Region* out = RegionOf(destination);
  Region* a = RegionOf(source1);
  Region* b = mode == RGN_COPY ? a : RegionOf(source2);
  if (!out || !a || !b) return InvalidHandle(ERROR);
  return Guarded(ERROR, [&] { return Region::TryCombine(*a, *b, mode, out) ? out->Complexity() : ERROR; });
}

int WINAPI GetRgnBox(HRGN region, LPRECT rect) {
  return OnRegion(region, ERROR, [&](Region& r) {
    if (!rect) return ERROR;
    *rect = r.Bounds();
    return r.Complexity();
  });
}

int WINAPI OffsetRgn(HRGN region, int dx, int dy) {
  return OnRegion(region, ERROR, [&](Region& r) { return r.Offset(dx, dy) ? r.Complexity() : ERROR; });
}

BOOL WINAPI PtInRegion(HRGN region, int x, int y) {
  return OnRegion(region, FALSE, [&](Region& r) -> BOOL { return r.Contains(x, y); });
}

BOOL WINAPI RectInRegion(HRGN region, const RECT* rect) {
  return OnRegion(region, FALSE, [&](Region& r) -> BOOL {
    return rect && r.Intersects(Ordered(rect->left, rect->top, rect->right, rect->bottom));
  });
}

BOOL WINAPI EqualRgn(HRGN region1, HRGN region2) {
  const Region* a = RegionOf(region1);
  const Region* b = RegionOf(region2);
  if (!a || !b) return InvalidHandle(ERROR);
  return *a == *b ? TRUE : FALSE;
}

BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  return OnRegion(region, FALSE, [&](Region& r) {
    r = Region::FromRect(Ordered(left, top, right, bottom));
    return TRUE;
  });
}

DWORD WINAPI GetRegionData(HRGN region, DWORD count, LPRGNDATA data) {
  return OnRegion<DWORD>(region, 0, [&](Region& r) -> DWORD {
    const size_t rects = r.Rects().size();
    // At most Region::kMaxRects rects, so this stays far below 2^32.
    const uint64_t rectBytes = uint64_t{rects} * sizeof(RECT);
    const uint64_t needed = sizeof(RGNDATAHEADER) + rectBytes;
    if (!data) return static_cast<DWORD>(needed);
    if (count < needed) return 0;
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(rects);
    data->rdh.nRgnSize = static_cast<DWORD>(rectBytes);
    data->rdh.rcBound = r.Bounds();
    if (rects) memcpy(data->Buffer, r.Rects().data(), static_cast<size_t>(rectBytes));
    return count;
  });
}

HRGN WINAPI ExtCreateRegion(const XFORM* xform, DWORD count, const RGNDATA* data) {
  if (!data || count < sizeof(RGNDATAHEADER)) return nullptr;
  RGNDATAHEADER header;
  memcpy(&header, data, sizeof header);  // the data need not be aligned
  if (header.dwSize < sizeof header || header.dwSize > count || header.iType != RDH_RECTANGLES) return nullptr;
  if (header.nCount > (count - header.dwSize) / sizeof(RECT)) return nullptr;
  const uint8_t* at = reinterpret_cast<const uint8_t*>(data) + header.dwSize;
  return Guarded<HRGN>(nullptr, [&]() -> HRGN {
    std::vector<POINT> points;
    std::vector<int> counts;
    points.reserve(size_t{header.nCount} * 4);
    counts.reserve(header.nCount);
    for (DWORD i = 0; i < header.nCount; ++i) {
      RECT r;
      memcpy(&r, at + size_t{i} * sizeof r, sizeof r);
      if (r.left >= r.right || r.top >= r.bottom) continue;
      const double corners[4][2] = {{double(r.left), double(r.top)},
                                    {double(r.right), double(r.top)},
                                    {double(r.right), double(r.bottom)},
                                    {double(r.left), double(r.bottom)}};
      for (const auto& c : corners) {
        double x = c[0], y = c[1];
        if (xform) {
          x = c[0] * xform->eM11 + c[1] * xform->eM21 + xform->eDx;
          y = c[0] * xform->eM12 + c[1] * xform->eM22 + xform->eDy;
        }
        x = std::floor(x + 0.5);
        y = std::floor(y + 0.5);
        if (!(x >= INT32_MIN && x <= INT32_MAX && y >= INT32_MIN && y <= INT32_MAX)) return nullptr;
        points.push_back({static_cast<LONG>(x), static_cast<LONG>(y)});
      }
      counts.push_back(4);
    }
    Region region;
    if (!counts.empty() &&
        !Region::BuildFromPolygons(points.data(), counts.data(), static_cast<int>(counts.size()), WINDING, &region))
      return nullptr;
    return NewRegionHandle(std::move(region));
  });
}

}  // extern "C"
