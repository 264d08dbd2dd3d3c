// TIFF decoding on arbitrary bytes: an accepted picture has a positive size
// within the limit, the 32bppARGB format, and every pixel of it
// can be read; a refused one leaves no bitmap behind.
#include <stdint.h>
#include <stdlib.h>

#include <memory>

#include "gdiplus/tiff_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<gdiplus::BitmapImage> image;
  Gdiplus::Status status = gdiplus::DecodeTiff(data, size, image);
  if (status != Gdiplus::Ok) {
    if (image) abort();
    return 0;
  }
  if (!image || image->width() <= 0 || image->height() <= 0) abort();
  if (image->format() != PixelFormat32bppARGB) abort();
  uint64_t bytes = static_cast<uint64_t>(image->width()) * static_cast<uint64_t>(image->height()) * 4;
  if (bytes > gdiplus::kMaxBitmapBytes) abort();
  volatile uint32_t sink = 0;
  for (int y = 0; y < image->height(); ++y) {
    for (int x = 0; x < image->width(); ++x) sink = sink ^ image->Pixel(x, y);
  }
  return 0;
}
