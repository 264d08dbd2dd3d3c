// The records that scale the page, fix the clip's base and set the layout:
// EMR_SCALEWINDOWEXTEX and EMR_SCALEVIEWPORTEXTEX play through
// ScaleWindowExtEx and ScaleViewportExtEx; EMR_SETMETARGN makes the clip
// at that point the base every later clip record stays inside (the meta
// region: a clip set back to none goes back to it); EMR_SETLAYOUT of 0 is
// the layout a DC has already, while any other layout (right to left, its
// bitmaps unmirrored or not) is one our DCs do not draw in, so the record
// is passed over.
#include "gdi/emf_records.h"
#include "gdi/metafile_player.h"

namespace gdi {

bool PlayPageRecord(MetafilePlayer& player, const RecordView& record) {
  HDC dc = player.Dc();
  switch (record.Type()) {
    case EMR_SCALEWINDOWEXTEX:
    case EMR_SCALEVIEWPORTEXTEX: {
      emf::ScaleExtentRecord r;
      if (!record.Read(0, r)) return false;
      return (record.Type() == EMR_SCALEWINDOWEXTEX ? ScaleWindowExtEx : ScaleViewportExtEx)(
                 dc, r.xNum, r.xDenom, r.yNum, r.yDenom, nullptr) != FALSE;
    }
    case EMR_SETMETARGN:
      player.SetMetaRegion();
      return true;
    case EMR_SETLAYOUT: {
      emf::ValueRecord r;
      return record.Read(0, r) && r.value == 0;
    }
    default:
      return false;
  }
}

}  // namespace gdi
