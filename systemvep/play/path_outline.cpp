#include "play/path_outline.h"

#include "play/bezier_flattening.h"
#include "record/instruction_kinds.h"

namespace {

bool HasPoints(const QM_RegionEntry* entry) { return entry && entry->count > 0 && entry->points; }

}  // namespace

RECT CollectedPathBounds(const QM_Region& region) {
  RECT bounds = {0, 0, 0, 0};
  bool first = true;
  for (QM_RegionEntry** at = region.m_begin; at != region.m_end; ++at) {
    if (!HasPoints(*at)) continue;
    CRect figure;
    VEPDriver::QM_GetPointsRect((*at)->points, (*at)->count, &figure);
    if (first) {
      bounds = figure;
      first = false;
      continue;
    }
    if (figure.left < bounds.left) bounds.left = figure.left;
    if (figure.top < bounds.top) bounds.top = figure.top;
    if (figure.right > bounds.right) bounds.right = figure.right;
    if (figure.bottom > bounds.bottom) bounds.bottom = figure.bottom;
  }
  return bounds;
}

bool CollectedPathOutline(const QM_Region& region, double tolerance, PointBuffer* outline) {
  POINT anchor = {0, 0};
  bool first = true;
  PointBuffer curve;
  for (QM_RegionEntry** at = region.m_begin; at != region.m_end; ++at) {
    if (!HasPoints(*at)) continue;
    const POINT* points = (*at)->points;
    int count = (*at)->count;
    if ((*at)->kind == S_PolyBezier) {
      curve.Clear();
      if (!FlattenBezier(points, count, tolerance, &curve)) {
        if ((count - 1) % 3 == 0) return false;  // memory
        continue;
      }
      points = curve.Data();
      count = curve.Count();
    }
    if (!outline->Reserve(static_cast<long long>(count) + 2)) return false;
    for (int i = 0; i < count; ++i) outline->Push(points[i]);
    outline->Push(points[0]);
    if (first) {
      anchor = points[0];
      first = false;
    } else {
      outline->Push(anchor);
    }
  }
  return true;
}
