#include "record/clip_chain_copy.h"

#include <string.h>

#include "record/arena.h"
#include "record/byte_count.h"

ClipChainFault CheckClipChain(const QM_ClipRgn* chain) {
  // A loop is found by a second walker going two links per step.
  const QM_ClipRgn* fast = chain;
  for (const QM_ClipRgn* element = chain; element; element = element->next) {
    DWORD bytes = 0;
    if (element->count < 0) return ClipChainFault::kNegativeCount;
    if (element->count > 0 && !element->points) return ClipChainFault::kMissingPoints;
    if (!CountedBytes(element->count, sizeof(POINT), 0, &bytes)) return ClipChainFault::kTooLarge;
    if (fast) fast = fast->next;
    if (fast) fast = fast->next;
    if (fast && fast == element->next) return ClipChainFault::kEndless;
  }
  return ClipChainFault::kNone;
}

int CopyClipChain(const QM_ClipRgn* chain, QM_ClipRgn** copy) {
  *copy = nullptr;
  if (CheckClipChain(chain) != ClipChainFault::kNone) return 0;
  QM_ClipRgn* first = nullptr;
  QM_ClipRgn* last = nullptr;
  for (const QM_ClipRgn* element = chain; element; element = element->next) {
    QM_ClipRgn* made = static_cast<QM_ClipRgn*>(payloadArena.AllocateAligned(sizeof(QM_ClipRgn)));
    if (!made) return 0;
    made->mode = element->mode;
    made->next = nullptr;
    made->count = element->count;
    DWORD bytes = static_cast<DWORD>(element->count) * sizeof(POINT);
    made->points = static_cast<POINT*>(payloadArena.AllocateAligned(bytes));
    if (!made->points) return 0;
    if (bytes) memcpy(made->points, element->points, bytes);
    if (last)
      last->next = made;
    else
      first = made;
    last = made;
  }
  *copy = first;
  return 1;
}
