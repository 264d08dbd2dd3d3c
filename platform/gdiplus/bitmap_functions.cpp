// The bitmap and image functions.
#include <stdint.h>

#include <memory>

#include "gdiplus/bitmap_image.h"
#include "gdiplus/image_file.h"

using namespace Gdiplus;
using gdiplus::BitmapImage;
using gdiplus::FindImage;

namespace {

// Checks a bitmap over the caller's memory: a stride that is a multiple of
// 4 and holds a row, and rows whose span fits a signed address offset (so
// that no pixel's offset from scan0 overflows).
bool WrappableRows(int width, int height, int stride, PixelFormat format) {
  // The caller has already checked that width and height are positive; a height of 0 would make
  // height - 1 wrap to a huge unsigned value below.
  if (stride % 4 != 0) return false;
  int64_t rowBytes = static_cast<int64_t>(width) * gdiplus::BytesPerPixel(format);
  // Widened before it is negated, because the lowest int has no positive counterpart in 32 bits.
  int64_t magnitude = stride < 0 ? -static_cast<int64_t>(stride) : stride;
  if (magnitude < rowBytes) return false;
  // The last row needs only its pixels, not a full stride: 3 rows of 15 bytes at stride -16 span
  // 16 * 2 + 15 = 47 bytes.
  return static_cast<uint64_t>(magnitude) * static_cast<uint64_t>(height - 1) + static_cast<uint64_t>(rowBytes) <=
         static_cast<uint64_t>(PTRDIFF_MAX);
}

// Hands ownership to the session and gives the caller a plain pointer as the handle. `raw` is
// taken first because the unique_ptr is moved from in the same call that needs the address. `*out`
// is written only after Add has returned.
GpStatus AddBitmap(std::unique_ptr<BitmapImage> image, GpBitmap** out) {
  BitmapImage* raw = image.get();
  gdiplus::session::Add(raw->address(), std::move(image));
  *out = raw;
  return Ok;
}

}  // namespace

GpStatus WINAPI DllExports::GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format,
                                                      BYTE* scan0, GpBitmap** bitmap) {
  return gdiplus::FlatCall([&] {
    if (!bitmap || width <= 0 || height <= 0) return InvalidParameter;
    // A format that is known but not readable answers NotImplemented, an unknown one
    // InvalidParameter; only readable ones go on to the size arithmetic.
    switch (gdiplus::SupportOf(format)) {
      case gdiplus::FormatSupport::Read:
        break;
      case gdiplus::FormatSupport::Known:
        return NotImplemented;
      case gdiplus::FormatSupport::Unknown:
        return InvalidParameter;
    }
    std::unique_ptr<BitmapImage> image;
    // With scan0 the bitmap keeps a pointer to the caller's pixels and copies nothing, so that
    // memory has to outlive the image. Without it `stride` is ignored and Allocate works out its
    // own.
    if (scan0) {
      if (!WrappableRows(width, height, stride, format)) return InvalidParameter;
      image = BitmapImage::Wrap(width, height, stride, format, scan0);
    } else {
      image = BitmapImage::Allocate(width, height, format);
      // The size is already known to be positive, so null here means the block is beyond
      // kMaxBitmapBytes.
      if (!image) return OutOfMemory;
    }
    return AddBitmap(std::move(image), bitmap);
  });
}

GpStatus WINAPI DllExports::GdipCreateBitmapFromFile(const WCHAR* filename, GpBitmap** bitmap) {
  return gdiplus::FlatCall([&] {
    if (!filename || !bitmap) return InvalidParameter;
    std::unique_ptr<BitmapImage> image;
    GpStatus status = gdiplus::LoadImageFile(filename, image);
    // A failed load passes its status on, registers nothing and leaves `*bitmap` unwritten.
    if (status != Ok) return status;
    return AddBitmap(std::move(image), bitmap);
  });
}

GpStatus WINAPI DllExports::GdipGetImageWidth(GpImage* image, UINT* width) {
  return gdiplus::FlatCall([&] {
    // The handle is looked up, not cast; when nothing is found the answer is InvalidParameter and
    // the output is not written.
    BitmapImage* b = FindImage(image);
    if (!b || !width) return InvalidParameter;
    *width = static_cast<UINT>(b->width());
    return Ok;
  });
}

GpStatus WINAPI DllExports::GdipGetImageHeight(GpImage* image, UINT* height) {
  return gdiplus::FlatCall([&] {
    BitmapImage* b = FindImage(image);
    if (!b || !height) return InvalidParameter;
    *height = static_cast<UINT>(b->height());
    return Ok;
  });
}

GpStatus WINAPI DllExports::GdipGetImagePixelFormat(GpImage* image, PixelFormat* format) {
  return gdiplus::FlatCall([&] {
    BitmapImage* b = FindImage(image);
    if (!b || !format) return InvalidParameter;
    *format = b->format();
    return Ok;
  });
}

GpStatus WINAPI DllExports::GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color) {
  return gdiplus::FlatCall([&] {
    BitmapImage* b = FindImage(bitmap);
    // Pixel does no range check of its own, so coordinates are checked here: a width of 10 accepts
    // x from 0 to 9.
    if (!b || !color || x < 0 || y < 0 || x >= b->width() || y >= b->height()) return InvalidParameter;
    *color = b->Pixel(x, y);
    return Ok;
  });
}

GpStatus WINAPI DllExports::GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB color) {
  return gdiplus::FlatCall([&] {
    BitmapImage* b = FindImage(bitmap);
    // SetPixel would write outside the pixel block for a coordinate that is out of range, so the
    // check has to come first.
    if (!b || x < 0 || y < 0 || x >= b->width() || y >= b->height()) return InvalidParameter;
    b->SetPixel(x, y, color);
    return Ok;
  });
}

GpStatus WINAPI DllExports::GdipDisposeImage(GpImage* image) {
  // Memory wrapped through scan0 remains the caller's to free, since the image holds only a
  // pointer to it; pixels from Allocate belong to the image.
  return gdiplus::FlatCall(
      [&] { return gdiplus::session::Remove(image, gdiplus::ObjectKind::Image) ? Ok : InvalidParameter; });
}
