// The region drawing records: EMR_FILLRGN, EMR_FRAMERGN, EMR_INVERTRGN and
// EMR_PAINTRGN. Each carries its region as RGNDATA in logical units, which
// is made into a region and handed to FillRgn, FrameRgn, InvertRgn or
// PaintRgn, so that the DC's transform (the playing's mapping included)
// places it as it places every other drawing. The RGNDATA is checked before
// it is read: its header inside the region data, the region data inside the
// record, the rectangles (nCount of them, and nRgnSize bytes when it gives
// more than none) inside what follows the header. The brush of EMR_FILLRGN
// and EMR_FRAMERGN is an index into the object table, or a stock object.
#include <vector>

#include "gdi/emf_records.h"
#include "gdi/metafile_player.h"

namespace gdi {
namespace {

// The region of the RGNDATA of `size` bytes at `offset`; null when the
// data is not whole or the region cannot be made.
HRGN RegionAt(const RecordView& record, uint64_t offset, uint32_t size) {
  RGNDATAHEADER header;
  if (!record.Holds(offset, size, 1) || size < sizeof header || !record.Read(offset, header)) return nullptr;
  if (header.dwSize < sizeof header || header.dwSize > size || header.iType != RDH_RECTANGLES) return nullptr;
  const uint32_t rectBytes = size - header.dwSize;
  if (header.nCount > rectBytes / sizeof(RECT) || header.nRgnSize > rectBytes) return nullptr;
  std::vector<uint8_t> data;
  if (!record.ReadArray(offset, size, data)) return nullptr;
  return ExtCreateRegion(nullptr, size, reinterpret_cast<const RGNDATA*>(data.data()));
}

// The brush a record names: a table entry or a stock brush.
HBRUSH BrushAt(const MetafilePlayer& player, uint32_t index) {
  HGDIOBJ object = index & ENHMETA_STOCK_OBJECT ? GetStockObject(static_cast<int>(index & ~ENHMETA_STOCK_OBJECT))
                                                : player.Object(index);
  return object && GetObjectType(object) == OBJ_BRUSH ? static_cast<HBRUSH>(object) : nullptr;
}

// Plays `draw(region)` on the region at `offset` and deletes the region.
template <typename Draw>
bool WithRegion(const RecordView& record, uint64_t offset, uint32_t size, Draw&& draw) {
  HRGN region = RegionAt(record, offset, size);
  if (!region) return false;
  const bool drawn = draw(region) != FALSE;
  DeleteObject(region);
  return drawn;
}

}  // namespace

bool PlayRegionRecord(MetafilePlayer& player, const RecordView& record) {
  HDC dc = player.Dc();
  switch (record.Type()) {
    case EMR_FILLRGN: {
      emf::FillRgnRecord r;
      if (!record.Read(0, r)) return false;
      HBRUSH brush = BrushAt(player, r.ihBrush);
      if (!brush) return false;
      return WithRegion(record, sizeof r, r.regionDataSize, [&](HRGN rgn) { return FillRgn(dc, rgn, brush); });
    }
    case EMR_FRAMERGN: {
      emf::FrameRgnRecord r;
      if (!record.Read(0, r)) return false;
      HBRUSH brush = BrushAt(player, r.ihBrush);
      if (!brush) return false;
      return WithRegion(record, sizeof r, r.regionDataSize,
                        [&](HRGN rgn) { return FrameRgn(dc, rgn, brush, r.stroke.cx, r.stroke.cy); });
    }
    case EMR_INVERTRGN:
    case EMR_PAINTRGN: {
      emf::RegionRecord r;
      if (!record.Read(0, r)) return false;
      return WithRegion(record, sizeof r, r.regionDataSize, [&](HRGN rgn) {
        return record.Type() == EMR_INVERTRGN ? InvertRgn(dc, rgn) : PaintRgn(dc, rgn);
      });
    }
    default:
      return false;
  }
}

}  // namespace gdi
