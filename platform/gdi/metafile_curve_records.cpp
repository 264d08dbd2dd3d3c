// EMR_ANGLEARC and EMR_EXTFLOODFILL, played through AngleArc and
// ExtFloodFill; EMR_POLYDRAW and EMR_POLYDRAW16:
// the points (POINTL, or POINTS for the
// 16-bit form) and then one type byte for each, all inside the record,
// played through PolyDraw (which refuses types that make no figures).
#include <vector>

#include "gdi/emf_records.h"
#include "gdi/metafile_player.h"

namespace gdi {

bool PlayCurveRecord(MetafilePlayer& player, const RecordView& record) {
  switch (record.Type()) {
    case EMR_ANGLEARC: {
      emf::AngleArcRecord r;
      return record.Read(0, r) &&
             AngleArc(player.Dc(), r.center.x, r.center.y, r.radius, r.startAngle, r.sweepAngle) != FALSE;
    }
    case EMR_EXTFLOODFILL: {
      emf::ExtFloodFillRecord r;
      return record.Read(0, r) && ExtFloodFill(player.Dc(), r.start.x, r.start.y, r.color, r.mode) != FALSE;
    }
    case EMR_POLYDRAW:
    case EMR_POLYDRAW16: {
      emf::PolyRecord r;
      if (!record.Read(0, r) || r.count > INT32_MAX) return false;
      const bool shortPoints = record.Type() == EMR_POLYDRAW16;
      const uint64_t pointBytes = uint64_t{r.count} * (shortPoints ? sizeof(POINTS) : sizeof(POINTL));
      std::vector<POINT> points;
      std::vector<BYTE> types;
      if (!record.Holds(sizeof r, 1, pointBytes) || !record.ReadArray(sizeof r + pointBytes, r.count, types))
        return false;
      if (shortPoints) {
        std::vector<POINTS> shorts;
        if (!record.ReadArray(sizeof r, r.count, shorts)) return false;
        points.reserve(shorts.size());
        for (const POINTS& p : shorts) points.push_back({p.x, p.y});
      } else if (!record.ReadArray(sizeof r, r.count, points)) {
        return false;
      }
      return PolyDraw(player.Dc(), points.data(), types.data(), static_cast<int>(r.count)) != FALSE;
    }
    default:
      return false;
  }
}

}  // namespace gdi
