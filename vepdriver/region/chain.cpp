// Chains of QM_ClipRgn elements: making, copying and releasing them.
#include "region/chain.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace region {

POINT* NewPointsArray(int count) {
  if (count <= 0 || static_cast<size_t>(count) > SIZE_MAX / sizeof(POINT)) return nullptr;
  return static_cast<POINT*>(QM_Alloc(static_cast<size_t>(count) * sizeof(POINT)));
}

QM_ClipRgn* NewChainElementOwning(int mode, POINT* points, int count) {
  auto* element = static_cast<QM_ClipRgn*>(QM_Alloc(sizeof(QM_ClipRgn)));
  if (element == nullptr) {
    QM_Free(points);
    return nullptr;
  }
  element->mode = mode;
  element->next = nullptr;
  element->count = points != nullptr ? count : 0;
  element->points = points;
  return element;
}

QM_ClipRgn* NewChainElement(int mode, const POINT* points, int count) {
  POINT* copy = nullptr;
  if (count > 0 && points != nullptr) {
    copy = NewPointsArray(count);
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, points, static_cast<size_t>(count) * sizeof(POINT));
  } else {
    count = 0;
  }
  return NewChainElementOwning(mode, copy, count);
}

}  // namespace region

namespace VEPDriver {

QM_ClipRgn* QM_CreateRectRgnData(POINT topLeft, POINT bottomRight) {
  const LONG left = std::min(topLeft.x, bottomRight.x);
  const LONG right = std::max(topLeft.x, bottomRight.x);
  const LONG top = std::min(topLeft.y, bottomRight.y);
  const LONG bottom = std::max(topLeft.y, bottomRight.y);
  const POINT corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  return region::NewChainElement(1, corners, 4);
}

QM_ClipRgn* QM_CloneRgnData(const QM_ClipRgn* chain) {
  QM_ClipRgn* first = nullptr;
  QM_ClipRgn** link = &first;
  for (const QM_ClipRgn* e = chain; e != nullptr; e = e->next) {
    QM_ClipRgn* copy = region::NewChainElement(e->mode, e->points, region::UsableCount(*e));
    if (copy == nullptr) {
      QM_DeleteRgn(first);
      return nullptr;
    }
    *link = copy;
    link = &copy->next;
  }
  return first;
}

void QM_DeleteRgn(QM_ClipRgn* chain) {
  while (chain != nullptr) {
    QM_ClipRgn* next = chain->next;
    QM_Free(chain->points);
    QM_Free(chain);
    chain = next;
  }
}

}  // namespace VEPDriver
