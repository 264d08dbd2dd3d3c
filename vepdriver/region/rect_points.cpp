// Rectangles from points: the four-corner test and the bounding rectangle.
#include "vepdriver.h"

#include <algorithm>

namespace VEPDriver {

BOOL IsRect(const POINT* points, CRect* rect) {
  if (points == nullptr) return FALSE;
  // Going round the four corners, the sides alternate between horizontal
  // and vertical, starting with either, and none has zero length.
  bool horizontalFirst = points[0].y == points[1].y;
  for (int i = 0; i < 4; ++i) {
    const POINT& a = points[i];
    const POINT& b = points[(i + 1) % 4];
    const bool horizontal = ((i % 2) == 0) == horizontalFirst;
    if (horizontal ? (a.y != b.y || a.x == b.x) : (a.x != b.x || a.y == b.y)) return FALSE;
  }
  if (rect != nullptr) {
    rect->left = std::min(points[0].x, points[2].x);
    rect->right = std::max(points[0].x, points[2].x);
    rect->top = std::min(points[0].y, points[2].y);
    rect->bottom = std::max(points[0].y, points[2].y);
  }
  return TRUE;
}

BOOL QM_GetPointsRect(const POINT* points, int count, CRect* rect) {
  if (points == nullptr || count <= 0 || rect == nullptr) return FALSE;
  LONG left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, points[i].x);
    right = std::max(right, points[i].x);
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  rect->SetRect(left, top, right, bottom);
  return TRUE;
}

}  // namespace VEPDriver
