/*
 * Repacks the bitmap into R, G, B and optional A bytes, then has libpng's simplified API compress
 * it into memory. `out` changes only on success.
 */
#include "gdiplus/png_encoder.h"

#include <png.h>

namespace gdiplus {

Gdiplus::Status EncodePng(const BitmapImage& image, std::vector<uint8_t>& out) {
  const bool alpha = (image.format() & PixelFormatAlpha) != 0;
  const size_t channels = alpha ? 4 : 3;
  const size_t width = static_cast<size_t>(image.width());
  // Rows are packed without padding, which the row stride of 0 in the libpng calls below relies
  // on.
  std::vector<uint8_t> pixels(width * static_cast<size_t>(image.height()) * channels);
  uint8_t* p = pixels.data();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      Gdiplus::ARGB c = image.Pixel(x, y);
      *p++ = static_cast<uint8_t>(c >> 16);
      *p++ = static_cast<uint8_t>(c >> 8);
      *p++ = static_cast<uint8_t>(c);
      if (alpha) *p++ = static_cast<uint8_t>(c >> 24);
    }
  }
  png_image png = {};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width());
  png.height = static_cast<png_uint_32>(image.height());
  png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // This first pass writes no data and only sets `size`, so that the buffer can be allocated to
  // fit.
  if (!png_image_write_get_memory_size(png, size, 0, pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return Gdiplus::Win32Error;
  }
  std::vector<uint8_t> bytes(size);
  // `size` goes in as the buffer's capacity and comes back as the bytes written, hence the resize
  // below.
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return Gdiplus::Win32Error;
  }
  bytes.resize(size);
  out = std::move(bytes);
  return Gdiplus::Ok;
}

}  // namespace gdiplus
