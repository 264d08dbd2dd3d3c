// The records of the DC's modes, colours and transforms, and SaveDC and
// RestoreDC. A playing runs in GM_ADVANCED throughout; a world transform
// record played on its own puts the DC in GM_ADVANCED first, as the
// recording DC must have been to make it (no record names the graphics
// mode). Mode 4 of EMR_MODIFYWORLDTRANSFORM sets the transform as given.
#include "gdi/device_context.h"
#include "gdi/emf_records.h"
#include "gdi/metafile_player.h"

namespace gdi {
namespace {

constexpr DWORD kSetTransform = 4;

bool Value(const RecordView& record, uint32_t& value) {
  emf::ValueRecord r;
  if (!record.Read(0, r)) return false;
  value = r.value;
  return true;
}

bool Pair(const RecordView& record, LONG& first, LONG& second) {
  emf::PairRecord r;
  if (!record.Read(0, r)) return false;
  first = r.first;
  second = r.second;
  return true;
}

bool Advanced(HDC dc) {
  DeviceContext* context = LookupDC(dc);
  if (!context) return false;
  context->state.graphicsMode = GM_ADVANCED;
  return true;
}

bool PlayValue(MetafilePlayer& player, DWORD type, uint32_t value) {
  HDC dc = player.Dc();
  const int mode = static_cast<int>(value);
  switch (type) {
    case EMR_SETMAPMODE:
      return SetMapMode(dc, mode) != 0;
    case EMR_SETROP2:
      return SetROP2(dc, mode) != 0;
    case EMR_SETPOLYFILLMODE:
      return SetPolyFillMode(dc, mode) != 0;
    case EMR_SETBKMODE:
      return SetBkMode(dc, mode) != 0;
    case EMR_SETSTRETCHBLTMODE:
      return SetStretchBltMode(dc, mode) != 0;
    case EMR_SETARCDIRECTION:
      return SetArcDirection(dc, mode) != 0;
    case EMR_SETBKCOLOR:
      return SetBkColor(dc, value) != CLR_INVALID;
    case EMR_SETTEXTCOLOR:
      return SetTextColor(dc, value) != CLR_INVALID;
    case EMR_SETTEXTALIGN:
      return SetTextAlign(dc, value) != GDI_ERROR;
    case EMR_RESTOREDC: {
      // A level counted back from the newest save, -1 the newest.
      if (mode >= 0 || mode == INT32_MIN || !player.MayRestore(-mode)) return false;
      if (!RestoreDC(dc, mode)) return false;
      player.Restored(-mode);
      return true;
    }
    default:
      return false;
  }
}

bool PlayPair(MetafilePlayer& player, DWORD type, LONG first, LONG second) {
  HDC dc = player.Dc();
  switch (type) {
    case EMR_SETWINDOWEXTEX:
      return SetWindowExtEx(dc, first, second, nullptr);
    case EMR_SETWINDOWORGEX:
      return SetWindowOrgEx(dc, first, second, nullptr);
    case EMR_SETVIEWPORTEXTEX:
      return SetViewportExtEx(dc, first, second, nullptr);
    case EMR_SETVIEWPORTORGEX:
      return SetViewportOrgEx(dc, first, second, nullptr);
    case EMR_SETBRUSHORGEX:
      return SetBrushOrgEx(dc, first, second, nullptr);
    default:
      return false;
  }
}

}  // namespace

bool PlayStateRecord(MetafilePlayer& player, const RecordView& record) {
  HDC dc = player.Dc();
  const DWORD type = record.Type();
  switch (type) {
    case EMR_SAVEDC:
      if (!SaveDC(dc)) return false;
      player.SavedDC();
      return true;
    case EMR_SETWORLDTRANSFORM: {
      emf::SetWorldTransformRecord r;
      return record.Read(0, r) && Advanced(dc) && SetWorldTransform(dc, &r.xform);
    }
    case EMR_MODIFYWORLDTRANSFORM: {
      emf::ModifyWorldTransformRecord r;
      if (!record.Read(0, r) || !Advanced(dc)) return false;
      if (r.mode == kSetTransform) return SetWorldTransform(dc, &r.xform);
      return ModifyWorldTransform(dc, &r.xform, r.mode);
    }
    case EMR_SETMITERLIMIT: {
      emf::MiterLimitRecord r;
      return record.Read(0, r) && SetMiterLimit(dc, r.limit, nullptr);
    }
    case EMR_SETWINDOWEXTEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_SETVIEWPORTORGEX:
    case EMR_SETBRUSHORGEX: {
      LONG first, second;
      return Pair(record, first, second) && PlayPair(player, type, first, second);
    }
    default: {
      uint32_t value;
      return Value(record, value) && PlayValue(player, type, value);
    }
  }
}

}  // namespace gdi
