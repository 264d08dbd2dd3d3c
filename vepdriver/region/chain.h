// Building and releasing QM_ClipRgn chains inside the library. Every
// element and every points array is its own QM_Alloc block, so that
// QM_DeleteRgn can release any chain that the library made.
#pragma once

#include "vepdriver.h"

namespace region {

// A new element with a copy of count points (count <= 0 or points null
// gives an element without points). Null when memory runs out.
QM_ClipRgn* NewChainElement(int mode, const POINT* points, int count);

// A new element that takes over a points array already made with
// QM_Alloc (or null with count 0). Null when memory runs out; the
// points array is then released.
QM_ClipRgn* NewChainElementOwning(int mode, POINT* points, int count);

// A points array of count entries from QM_Alloc; null when count is not
// positive or the size would overflow or memory runs out.
POINT* NewPointsArray(int count);

// Number of usable points of an element: its count when positive and the
// points pointer is set, otherwise 0.
inline int UsableCount(const QM_ClipRgn& element) {
  return (element.count > 0 && element.points != nullptr) ? element.count : 0;
}

}  // namespace region
