// Image file decoding on arbitrary bytes: a picture that is accepted has a
// positive size within the limit, and every pixel of it can be read.
#include <stdint.h>
#include <stdlib.h>

#include <memory>

#include "gdiplus/image_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<gdiplus::BitmapImage> image;
  Gdiplus::Status status = gdiplus::DecodeImage(data, size, image);
  if (status != Gdiplus::Ok) {
    if (image) abort();
    return 0;
  }
  if (!image || image->width() <= 0 || image->height() <= 0) abort();
  uint64_t bytes = static_cast<uint64_t>(image->width()) * static_cast<uint64_t>(image->height()) * 4;
  if (bytes > gdiplus::kMaxBitmapBytes) abort();
  // Every pixel read, so that a row the decoder left short is caught.
  volatile uint32_t sink = 0;
  for (int y = 0; y < image->height(); ++y) {
    for (int x = 0; x < image->width(); ++x) sink = sink ^ image->Pixel(x, y);
  }
  return 0;
}
