#include "host/metafile_input/metafile_conversion.h"

#include "host/metafile_input/metafile_record_layouts.h"
#include "vepdriver.h"

namespace metafile_input::conversion {

void Converter::CombineClip(const ClipArea& area, int mode) {
  CWrenRgn current, other;
  if (m_state.clip) {
    for (const std::vector<POINT>& polygon : *m_state.clip) {
      CWrenRgn piece;
      piece.CreatePolygonRgn(polygon.data(), static_cast<int>(polygon.size()), ALTERNATE);
      current.CombineRgn(&current, &piece, RGN_OR);
    }
  } else {
    current.CreateRectRgn(-kUnclipped, -kUnclipped, kUnclipped, kUnclipped);
  }
  for (const std::vector<POINT>& polygon : area) {
    CWrenRgn piece;
    piece.CreatePolygonRgn(polygon.data(), static_cast<int>(polygon.size()), ALTERNATE);
    other.CombineRgn(&other, &piece, RGN_OR);
  }
  current.CombineRgn(&current, &other, mode);
  ClipArea result;
  for (const QM_ClipRgn* e = current.GetClipRgnRef(); e; e = e->next)
    if (e->count >= 3 && e->points) result.emplace_back(e->points, e->points + e->count);
  m_state.clip = std::move(result);
}

const char* Converter::ClipRect(const Record& r) {
  BoxRecordLayout b;
  if (!r.Read(b)) return "too short for its box";
  const double l = b.box.left, t = b.box.top, rt = b.box.right, bt = b.box.bottom;
  CombineClip({Device(std::vector<DoublePoint>{{l, t}, {rt, t}, {rt, bt}, {l, bt}})},
              r.type == EMR_INTERSECTCLIPRECT ? RGN_AND : RGN_DIFF);
  return nullptr;
}

const char* Converter::ExtSelectClipRgn(const Record& r) {
  ExtSelectClipRgnRecordLayout c;
  if (!r.Read(c)) return "too short for its region";
  if (!r.Holds(sizeof c, c.cbRgnData, 1)) return "region data past the record's end";
  if (c.mode < RGN_AND || c.mode > RGN_COPY) return "unknown region mode";
  if (c.cbRgnData == 0) {
    // No region: RGN_COPY removes the clip; the others need one.
    if (c.mode == RGN_COPY) m_state.clip.reset();
    return nullptr;
  }
  RGNDATAHEADER h;
  if (c.cbRgnData < sizeof h) return "region header past the record's end";
  std::memcpy(&h, r.bytes + sizeof c, sizeof h);
  if (h.nCount > (c.cbRgnData - sizeof h) / sizeof(RECT)) return "region rectangles past the record's end";
  // The region's rectangles are in the reference device's pixels.
  ClipArea area;
  for (uint32_t i = 0; i < h.nCount; ++i) {
    RECT rc;
    std::memcpy(&rc, r.bytes + sizeof c + sizeof h + i * sizeof rc, sizeof rc);
    const double l = rc.left, t = rc.top, rt = rc.right, bt = rc.bottom;
    std::vector<POINT> polygon;
    for (const DoublePoint& p : std::vector<DoublePoint>{{l, t}, {rt, t}, {rt, bt}, {l, bt}})
      polygon.push_back({Round(m_base.X(p.x, p.y)), Round(m_base.Y(p.x, p.y))});
    area.push_back(std::move(polygon));
  }
  if (c.mode == RGN_COPY) {
    m_state.clip = ClipArea{};
    CombineClip(area, RGN_OR);
  } else {
    CombineClip(area, static_cast<int>(c.mode));
  }
  return nullptr;
}

}  // namespace metafile_input::conversion
