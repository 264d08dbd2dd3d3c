// The one lock text works under: font matching, the font library and the
// caches of realised fonts and glyphs are shared by every DC, and each text
// call holds this lock for its whole run. GDI is called from one thread in
// practice; the lock keeps two from corrupting the caches.
#pragma once

#include <mutex>

namespace gdi {

std::unique_lock<std::mutex> LockText();

}  // namespace gdi
