// The records that draw or build paths: the current position, lines,
// polylines, polygons and Béziers (32-bit points, and the 16-bit forms),
// rectangles, ellipses, rounded rectangles, arcs, chords, pies, single
// pixels, and the path records (EMR_BITBLT is a bitmap record). The bounds
// a poly or path record carries are the recorder's; drawing does not need
// them.
#include <vector>

#include "gdi/emf_records.h"
#include "gdi/metafile_player.h"

namespace gdi {
namespace {

// The `count` points at `offset`: POINTL, or POINTS for the 16-bit forms.
bool ReadPoints(const RecordView& record, uint64_t offset, uint64_t count, bool shortPoints, std::vector<POINT>& out) {
  if (!shortPoints) return record.ReadArray(offset, count, out);
  std::vector<POINTS> small;
  if (!record.ReadArray(offset, count, small)) return false;
  out.resize(small.size());
  for (size_t i = 0; i < small.size(); ++i) out[i] = {small[i].x, small[i].y};
  return true;
}

bool Poly(HDC dc, DWORD type, const RecordView& record) {
  emf::PolyRecord r;
  std::vector<POINT> points;
  const bool shortPoints = type >= EMR_POLYBEZIER16;
  if (!record.Read(0, r) || !ReadPoints(record, sizeof r, r.count, shortPoints, points)) return false;
  const int count = static_cast<int>(points.size());  // a record holds fewer than 2^30 points
  switch (type) {
    case EMR_POLYLINE:
    case EMR_POLYLINE16:
      return Polyline(dc, points.data(), count);
    case EMR_POLYGON:
    case EMR_POLYGON16:
      return Polygon(dc, points.data(), count);
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIER16:
      return PolyBezier(dc, points.data(), points.size());
    case EMR_POLYBEZIERTO:
    case EMR_POLYBEZIERTO16:
      return PolyBezierTo(dc, points.data(), points.size());
    default:  // EMR_POLYLINETO, EMR_POLYLINETO16
      return PolylineTo(dc, points.data(), points.size());
  }
}

// Group counts, then the points; the counts must add up to the points.
bool PolyPoly(HDC dc, DWORD type, const RecordView& record) {
  emf::PolyPolyRecord r;
  std::vector<DWORD> counts;
  std::vector<POINT> points;
  const bool shortPoints = type == EMR_POLYPOLYLINE16 || type == EMR_POLYPOLYGON16;
  if (!record.Read(0, r) || !record.ReadArray(sizeof r, r.groups, counts)) return false;
  uint64_t total = 0;
  for (DWORD c : counts) total += c;
  if (total != r.count || counts.empty()) return false;
  if (!ReadPoints(record, sizeof r + uint64_t{r.groups} * 4, r.count, shortPoints, points)) return false;
  if (type == EMR_POLYPOLYLINE || type == EMR_POLYPOLYLINE16)
    return PolyPolyline(dc, points.data(), counts.data(), static_cast<DWORD>(counts.size()));
  std::vector<INT> groups(counts.begin(), counts.end());  // each below 2^30, as the points are
  return PolyPolygon(dc, points.data(), groups.data(), static_cast<int>(groups.size()));
}

bool Shape(HDC dc, DWORD type, const RecordView& record) {
  switch (type) {
    case EMR_RECTANGLE:
    case EMR_ELLIPSE: {
      emf::RectRecord r;
      if (!record.Read(0, r)) return false;
      const RECTL& b = r.rect;
      return type == EMR_RECTANGLE ? Rectangle(dc, b.left, b.top, b.right, b.bottom)
                                   : Ellipse(dc, b.left, b.top, b.right, b.bottom);
    }
    case EMR_ROUNDRECT: {
      emf::RoundRectRecord r;
      if (!record.Read(0, r)) return false;
      return RoundRect(dc, r.box.left, r.box.top, r.box.right, r.box.bottom, r.corner.cx, r.corner.cy);
    }
    default: {  // EMR_ARC, EMR_ARCTO, EMR_CHORD, EMR_PIE
      emf::ArcRecord r;
      if (!record.Read(0, r)) return false;
      auto draw = type == EMR_ARC ? &Arc : type == EMR_ARCTO ? &ArcTo : type == EMR_CHORD ? &Chord : &Pie;
      return draw(dc, r.box.left, r.box.top, r.box.right, r.box.bottom, r.start.x, r.start.y, r.end.x, r.end.y);
    }
  }
}

bool PathRecord(HDC dc, DWORD type, const RecordView& record) {
  switch (type) {
    case EMR_BEGINPATH:
      return BeginPath(dc);
    case EMR_ENDPATH:
      return EndPath(dc);
    case EMR_CLOSEFIGURE:
      return CloseFigure(dc);
    case EMR_FLATTENPATH:
      return FlattenPath(dc);
    case EMR_ABORTPATH:
      return AbortPath(dc);
    default: {  // EMR_FILLPATH, EMR_STROKEPATH, EMR_STROKEANDFILLPATH: then their bounds
      emf::RectRecord r;
      if (!record.Read(0, r)) return false;
      return type == EMR_FILLPATH ? FillPath(dc) : type == EMR_STROKEPATH ? StrokePath(dc) : StrokeAndFillPath(dc);
    }
  }
}

}  // namespace

bool PlayDrawingRecord(MetafilePlayer& player, const RecordView& record) {
  HDC dc = player.Dc();
  const DWORD type = record.Type();
  switch (type) {
    case EMR_MOVETOEX:
    case EMR_LINETO: {
      emf::PairRecord r;
      if (!record.Read(0, r)) return false;
      return type == EMR_MOVETOEX ? MoveToEx(dc, r.first, r.second, nullptr) : LineTo(dc, r.first, r.second);
    }
    case EMR_SETPIXELV: {
      emf::SetPixelVRecord r;
      return record.Read(0, r) && SetPixelV(dc, r.pixel.x, r.pixel.y, r.color);
    }
    case EMR_POLYLINE:
    case EMR_POLYGON:
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYLINE16:
    case EMR_POLYGON16:
    case EMR_POLYBEZIER16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
      return Poly(dc, type, record);
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
      return PolyPoly(dc, type, record);
    case EMR_RECTANGLE:
    case EMR_ELLIPSE:
    case EMR_ROUNDRECT:
    case EMR_ARC:
    case EMR_ARCTO:
    case EMR_CHORD:
    case EMR_PIE:
      return Shape(dc, type, record);
    default:
      return PathRecord(dc, type, record);
  }
}

}  // namespace gdi
