#include "record/clip_chain_copy.h"

#include <string.h>

#include "record/arena.h"
#include "record/byte_count.h"

namespace {

bool ElementCanBeCopied(const QM_ClipRgn* element) {
  DWORD bytes = 0;
  if (!CountedBytes(element->count, sizeof(POINT), 0, &bytes)) return false;
  return element->count == 0 || element->points != nullptr;
}

// Every element copyable and the chain ends (a loop is found by a second
// walker going two links per step).
bool ChainCanBeCopied(const QM_ClipRgn* chain) {
  const QM_ClipRgn* fast = chain;
  for (const QM_ClipRgn* element = chain; element; element = element->next) {
    if (!ElementCanBeCopied(element)) return false;
    if (fast) fast = fast->next;
    if (fast) fast = fast->next;
    if (fast && fast == element->next) return false;
  }
  return true;
}

}  // namespace

int CopyClipChain(const QM_ClipRgn* chain, QM_ClipRgn** copy) {
  *copy = nullptr;
  if (!ChainCanBeCopied(chain)) return 0;
  QM_ClipRgn* first = nullptr;
  QM_ClipRgn* last = nullptr;
  for (const QM_ClipRgn* element = chain; element; element = element->next) {
    QM_ClipRgn* made = static_cast<QM_ClipRgn*>(payloadArena.Allocate(sizeof(QM_ClipRgn)));
    if (!made) return 0;
    made->mode = element->mode;
    made->next = nullptr;
    made->count = element->count;
    DWORD bytes = static_cast<DWORD>(element->count) * sizeof(POINT);
    made->points = static_cast<POINT*>(payloadArena.Allocate(bytes));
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
