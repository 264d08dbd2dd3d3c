/*
 * Sorts pixel formats into those the bitmap functions store, those only recognised and the rest,
 * and gives the pixel size of the stored ones.
 */
#include "gdiplus/pixel_format.h"

namespace gdiplus {

FormatSupport SupportOf(Gdiplus::PixelFormat format) {
  switch (format) {
    case PixelFormat24bppRGB:
    case PixelFormat32bppRGB:
    case PixelFormat32bppARGB:
    case PixelFormat32bppPARGB:
      return FormatSupport::Read;
    case PixelFormat1bppIndexed:
    case PixelFormat4bppIndexed:
    case PixelFormat8bppIndexed:
    case PixelFormat16bppGrayScale:
    case PixelFormat16bppRGB555:
    case PixelFormat16bppRGB565:
    case PixelFormat16bppARGB1555:
    case PixelFormat48bppRGB:
    case PixelFormat64bppARGB:
    case PixelFormat64bppPARGB:
      return FormatSupport::Known;
    default:
      return FormatSupport::Unknown;
  }
}

// Answers 4 for everything but 24bppRGB, even for formats that are not Read, so SupportOf has to
// be consulted first.
int BytesPerPixel(Gdiplus::PixelFormat format) { return format == PixelFormat24bppRGB ? 3 : 4; }

}  // namespace gdiplus
