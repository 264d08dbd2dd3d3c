// A GDI+ bitmap: width x height pixels in one of the formats SupportOf
// reads, over the caller's memory or its own. Rows are addressed top to
// bottom; row y starts at scan0 + y * stride (stride may be negative).
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "gdiplus/pixel_format.h"
#include "gdiplus/session.h"

namespace gdiplus {

// The largest pixel block a bitmap allocates, in bytes.
inline constexpr uint64_t kMaxBitmapBytes = 1024ull * 1024 * 1024;

class BitmapImage : public Gdiplus::GpBitmap, public LiveObject {
 public:
  // A bitmap with zeroed pixels of its own; null when the size is not
  // positive or the block is beyond kMaxBitmapBytes. Throws std::bad_alloc
  // when memory runs out.
  static std::unique_ptr<BitmapImage> Allocate(int width, int height, Gdiplus::PixelFormat format);
  // A bitmap over the caller's pixels (arguments already checked).
  static std::unique_ptr<BitmapImage> Wrap(int width, int height, int stride, Gdiplus::PixelFormat format,
                                           uint8_t* scan0);

  int width() const { return m_width; }
  int height() const { return m_height; }
  Gdiplus::PixelFormat format() const { return m_format; }

  // Non-premultiplied ARGB of pixel (x, y), which must lie inside.
  Gdiplus::ARGB Pixel(int x, int y) const;
  // Stores `color` at (x, y), which must lie inside, in the bitmap's format.
  void SetPixel(int x, int y, Gdiplus::ARGB color);

  // The first byte of row y, 0 <= y < height.
  uint8_t* Row(int y) const { return At(0, y); }

  // The address the caller is given and passes back.
  const void* address() const { return static_cast<const Gdiplus::GpImage*>(this); }

 private:
  BitmapImage(int width, int height, Gdiplus::PixelFormat format);
  uint8_t* At(int x, int y) const;

  int m_width;
  int m_height;
  Gdiplus::PixelFormat m_format;
  ptrdiff_t m_stride = 0;
  uint8_t* m_scan0 = nullptr;
  std::vector<uint8_t> m_storage;  // empty over the caller's memory
};

// Image lookup for the flat functions.
inline BitmapImage* FindImage(const Gdiplus::GpImage* image) { return Find<BitmapImage>(image, ObjectKind::Image); }

}  // namespace gdiplus
