// The clip records: IntersectClipRect, ExcludeClipRect, OffsetClipRgn,
// SelectClipPath and ExtSelectClipRgn. The region of EMR_EXTSELECTCLIPRGN
// is in the reference device's pixels: its rectangles are mapped onto this
// DC's pixels by the playing's mapping. After each record the clip is kept
// inside the clip the playing started with, so that a metafile can narrow
// the clip it is played under but never widen it.
#include <math.h>

#include <vector>

#include "gdi/clip.h"
#include "gdi/device_context.h"
#include "gdi/emf_records.h"
#include "gdi/metafile_player.h"

namespace gdi {
namespace {

// A device coordinate rounded to the nearest pixel, kept to GDI's range.
LONG Rounded(double v) {
  constexpr double kLimit = 134217727.0;
  if (!(v > -kLimit)) return static_cast<LONG>(-kLimit);
  if (!(v < kLimit)) return static_cast<LONG>(kLimit);
  return static_cast<LONG>(floor(v + 0.5));
}

// The region of `rects` (reference device pixels) on the DC's pixels.
bool MappedRegion(const DeviceContext& dc, const std::vector<RECT>& rects, raster::Region& out) {
  const PlaybackMapping& p = dc.state.playback;
  std::vector<POINT> points;
  std::vector<int> counts;
  points.reserve(rects.size() * 4);
  counts.reserve(rects.size());
  for (const RECT& r : rects) {
    if (r.left >= r.right || r.top >= r.bottom) continue;
    const double corners[4][2] = {{double(r.left), double(r.top)},
                                  {double(r.right), double(r.top)},
                                  {double(r.right), double(r.bottom)},
                                  {double(r.left), double(r.bottom)}};
    for (const auto& c : corners) {
      double x = c[0], y = c[1];
      if (p.active) {
        x = c[0] * p.m11 + c[1] * p.m21 + p.dx;
        y = c[0] * p.m12 + c[1] * p.m22 + p.dy;
      }
      points.push_back({Rounded(x), Rounded(y)});
    }
    counts.push_back(4);
  }
  if (counts.empty()) {
    out = raster::Region();
    return true;
  }
  return raster::Region::BuildFromPolygons(points.data(), counts.data(), static_cast<int>(counts.size()), WINDING,
                                           &out);
}

bool ExtSelectClipRegion(MetafilePlayer& player, const RecordView& record) {
  emf::ExtSelectClipRgnRecord r;
  if (!record.Read(0, r) || !record.Holds(sizeof r, r.rgnDataSize, 1)) return false;
  DeviceContext* dc = LookupDC(player.Dc());
  if (!dc) return false;
  if (r.rgnDataSize == 0) {
    // Only RGN_COPY takes no region: the clip goes back to the playing's.
    if (r.mode != RGN_COPY || CombineClip(*dc, nullptr, RGN_COPY) == ERROR) return false;
    player.KeepClipInside();
    return true;
  }
  RGNDATAHEADER header;
  std::vector<RECT> rects;
  if (!record.Read(sizeof r, header) || header.dwSize < sizeof header || header.dwSize > r.rgnDataSize) return false;
  if (header.nCount > (r.rgnDataSize - header.dwSize) / sizeof(RECT)) return false;
  if (!record.ReadArray(sizeof r + uint64_t{header.dwSize}, header.nCount, rects)) return false;
  raster::Region region;
  if (!MappedRegion(*dc, rects, region)) return false;
  if (CombineClip(*dc, &region, static_cast<int>(r.mode)) == ERROR) return false;
  player.KeepClipInside();
  return true;
}

}  // namespace

bool PlayClipRecord(MetafilePlayer& player, const RecordView& record) {
  HDC dc = player.Dc();
  switch (record.Type()) {
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXCLUDECLIPRECT: {
      emf::RectRecord r;
      if (!record.Read(0, r)) return false;
      const RECTL& b = r.rect;
      return (record.Type() == EMR_INTERSECTCLIPRECT ? IntersectClipRect(dc, b.left, b.top, b.right, b.bottom)
                                                     : ExcludeClipRect(dc, b.left, b.top, b.right, b.bottom)) != ERROR;
    }
    case EMR_OFFSETCLIPRGN: {
      emf::PairRecord r;
      if (!record.Read(0, r) || OffsetClipRgn(dc, r.first, r.second) == ERROR) return false;
      player.KeepClipInside();
      return true;
    }
    case EMR_SELECTCLIPPATH: {
      emf::ValueRecord r;
      if (!record.Read(0, r) || !SelectClipPath(dc, static_cast<int>(r.value))) return false;
      player.KeepClipInside();
      return true;
    }
    case EMR_EXTSELECTCLIPRGN:
      return ExtSelectClipRegion(player, record);
    default:
      return false;
  }
}

}  // namespace gdi
