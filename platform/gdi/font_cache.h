// The fonts realised so far, kept by what they were realised from (the
// LOGFONTW up to its face name's terminator and the FontDevice), so that a
// font made again for the same text costs a look-up, not a face match. At
// most kMaxFonts are kept, the least recently used going first (with their
// glyph caches, at most 64 MB); a font in use by a caller stays alive until
// the caller lets it go.
//
// Callers hold the text lock (gdi/text_lock.h).
#pragma once

#include <memory>

#include "gdi/device_context.h"
#include "gdi/realized_font.h"

namespace gdi {

inline constexpr size_t kMaxFonts = 32;

// The realised font for `log` on `device`; null when no face can be had.
std::shared_ptr<RealizedFont> FindRealizedFont(const LOGFONTW& log, const FontDevice& device);

// The realised font of the font selected in a DC, for its state and
// device; null when no face can be had.
std::shared_ptr<RealizedFont> FontOfDc(const DeviceContext& dc);

}  // namespace gdi
