/*
 * The static mutex is built on the first call and handed back locked; the caller's unique_lock
 * releases it. A second call on a thread that still holds it would deadlock.
 */
#include "gdi/text_lock.h"

namespace gdi {

std::unique_lock<std::mutex> LockText() {
  static std::mutex lock;
  return std::unique_lock<std::mutex>(lock);
}

}  // namespace gdi
