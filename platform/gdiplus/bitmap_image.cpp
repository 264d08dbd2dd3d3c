/*
 * Stores and reads single pixels as blue, green, red and, in the alpha formats, alpha bytes.
 * Allocate and Wrap differ only in where scan0 and the stride come from; after that At finds a
 * pixel the same way for both. Colours cross the interface non-premultiplied and are converted on
 * the way in and out of the premultiplied format.
 */
#include "gdiplus/bitmap_image.h"

namespace gdiplus {
namespace {

// c * a / 255 rounded to nearest, for c, a in 0..255.
uint8_t Premultiply(uint32_t c, uint32_t a) { return static_cast<uint8_t>((c * a + 127) / 255); }
// The inverse: c * 255 / a rounded, capped at 255; 0 for a = 0.
uint8_t Unpremultiply(uint32_t c, uint32_t a) {
  if (a == 0) return 0;
  // Adding a / 2 rounds to nearest: c = 64, a = 128 gives 16384 / 128 = 128. A channel greater
  // than its alpha would pass 255, hence the cap.
  uint32_t v = (c * 255 + a / 2) / a;
  return static_cast<uint8_t>(v > 255 ? 255 : v);
}

}  // namespace

BitmapImage::BitmapImage(int width, int height, Gdiplus::PixelFormat format)
    : LiveObject(ObjectKind::Image), m_width(width), m_height(height), m_format(format) {}

std::unique_ptr<BitmapImage> BitmapImage::Allocate(int width, int height, Gdiplus::PixelFormat format) {
  if (width <= 0 || height <= 0) return nullptr;
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 3 bytes take 15, stored as 16.
  uint64_t rowBytes = (static_cast<uint64_t>(width) * BytesPerPixel(format) + 3) / 4 * 4;
  uint64_t bytes = rowBytes * static_cast<uint64_t>(height);
  if (bytes > kMaxBitmapBytes) return nullptr;
  std::unique_ptr<BitmapImage> image(new BitmapImage(width, height, format));
  image->m_storage.assign(static_cast<size_t>(bytes), 0);
  image->m_stride = static_cast<ptrdiff_t>(rowBytes);
  // Points into m_storage, so the vector must not be resized while the image lives.
  image->m_scan0 = image->m_storage.data();
  return image;
}

std::unique_ptr<BitmapImage> BitmapImage::Wrap(int width, int height, int stride, Gdiplus::PixelFormat format,
                                               uint8_t* scan0) {
  std::unique_ptr<BitmapImage> image(new BitmapImage(width, height, format));
  image->m_stride = stride;
  image->m_scan0 = scan0;
  return image;
}

// Worked in ptrdiff_t so that a negative stride steps back from scan0: x = 1, y = 2 at stride -16
// and 4 bytes a pixel is offset -28.
uint8_t* BitmapImage::At(int x, int y) const {
  return m_scan0 + static_cast<ptrdiff_t>(y) * m_stride + static_cast<ptrdiff_t>(x) * BytesPerPixel(m_format);
}

Gdiplus::ARGB BitmapImage::Pixel(int x, int y) const {
  const uint8_t* p = At(x, y);
  uint32_t b = p[0], g = p[1], r = p[2];
  // Formats without alpha read as opaque.
  uint32_t a = 255;
  if (m_format == PixelFormat32bppARGB) {
    a = p[3];
  } else if (m_format == PixelFormat32bppPARGB) {
    a = p[3];
    b = Unpremultiply(b, a);
    g = Unpremultiply(g, a);
    r = Unpremultiply(r, a);
  }
  return (a << 24) | (r << 16) | (g << 8) | b;
}

void BitmapImage::SetPixel(int x, int y, Gdiplus::ARGB color) {
  uint8_t* p = At(x, y);
  uint32_t a = (color >> 24) & 0xFF, r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
  // Low alpha loses precision: a channel of 200 at alpha 10 is stored as 8 and reads back as 204.
  if (m_format == PixelFormat32bppPARGB) {
    r = Premultiply(r, a);
    g = Premultiply(g, a);
    b = Premultiply(b, a);
  }
  p[0] = static_cast<uint8_t>(b);
  p[1] = static_cast<uint8_t>(g);
  p[2] = static_cast<uint8_t>(r);
  // Other formats leave the fourth byte alone; with 3-byte pixels it would be the next pixel's
  // blue.
  if (m_format == PixelFormat32bppARGB || m_format == PixelFormat32bppPARGB) p[3] = static_cast<uint8_t>(a);
}

}  // namespace gdiplus
