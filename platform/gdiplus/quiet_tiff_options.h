// The options every libtiff handle of the platform opens with: warnings and
// errors go nowhere (libtiff would print them to standard error; a refused
// file is the caller's to report), and no single block libtiff allocates
// may exceed a bound.
#pragma once

#include <tiffio.h>

namespace gdiplus {

// New options for TIFFClientOpenExt, to be freed with TIFFOpenOptionsFree
// once the handle is closed; null when memory runs out. The first call also
// clears libtiff's process-wide handlers, which a few of its paths use
// instead of the handle's own.
TIFFOpenOptions* QuietTiffOptions(tmsize_t maxBlock);

}  // namespace gdiplus
