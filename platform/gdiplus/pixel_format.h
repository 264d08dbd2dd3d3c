// The pixel formats bitmaps are stored in, and what their values mean.
#pragma once

#include "gdiplus.h"

namespace gdiplus {

enum class FormatSupport { Read, Known, Unknown };

// Read: the bitmap functions store this format; Known: a documented format
// they do not store; Unknown: no pixel format at all.
FormatSupport SupportOf(Gdiplus::PixelFormat format);

// Bytes per pixel of a format that is Read.
int BytesPerPixel(Gdiplus::PixelFormat format);

}  // namespace gdiplus
