/*
 * Builds the whole file in one zeroed buffer: sizes are worked out in 64 bits, the header fields
 * are stored through Put16 and Put32, then the pixels are written at kHeaderBytes. `out` is
 * assigned only at the end, so a refusal leaves it as it was.
 */
#include "gdiplus/bmp_encoder.h"

namespace gdiplus {
namespace {

constexpr uint32_t kHeaderBytes = 14 + 40;

// Stores the low byte first whatever the host's byte order; bits above the low 16 are dropped.
void Put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, v & 0xFFFF);
  Put16(p + 2, v >> 16);
}

}  // namespace

Gdiplus::Status EncodeBmp(const BitmapImage& image, std::vector<uint8_t>& out) {
  const bool alpha = (image.format() & PixelFormatAlpha) != 0;
  const uint32_t bytesPerPixel = alpha ? 4 : 3;
  // Each row is padded to a multiple of 4 bytes: 5 pixels at 3 bytes are 15, stored as 16.
  const uint64_t rowBytes = (static_cast<uint64_t>(image.width()) * bytesPerPixel + 3) / 4 * 4;
  const uint64_t pixelBytes = rowBytes * static_cast<uint64_t>(image.height());
  // The size fields hold 32 bits, so this check must precede the allocation and the narrowing
  // casts below.
  if (pixelBytes + kHeaderBytes > UINT32_MAX) return Gdiplus::OutOfMemory;
  // The zero fill supplies the row padding and the header fields not set below.
  std::vector<uint8_t> bytes(static_cast<size_t>(pixelBytes + kHeaderBytes), 0);
  uint8_t* h = bytes.data();
  h[0] = 'B';
  h[1] = 'M';
  Put32(h + 2, static_cast<uint32_t>(bytes.size()));
  Put32(h + 10, kHeaderBytes);
  Put32(h + 14, 40);
  Put32(h + 18, static_cast<uint32_t>(image.width()));
  Put32(h + 22, static_cast<uint32_t>(image.height()));  // positive: bottom-up
  Put16(h + 26, 1);
  Put16(h + 28, bytesPerPixel * 8);
  Put32(h + 30, 0);  // BI_RGB
  Put32(h + 34, static_cast<uint32_t>(pixelBytes));
  Put32(h + 38, 2835);  // 72 dots per inch, in dots per metre
  Put32(h + 42, 2835);
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* row = bytes.data() + kHeaderBytes + static_cast<size_t>(image.height() - 1 - y) * rowBytes;
    for (int x = 0; x < image.width(); ++x) {
      Gdiplus::ARGB c = image.Pixel(x, y);
      uint8_t* p = row + static_cast<size_t>(x) * bytesPerPixel;
      p[0] = static_cast<uint8_t>(c);
      p[1] = static_cast<uint8_t>(c >> 8);
      p[2] = static_cast<uint8_t>(c >> 16);
      if (alpha) p[3] = static_cast<uint8_t>(c >> 24);
    }
  }
  out = std::move(bytes);
  return Gdiplus::Ok;
}

}  // namespace gdiplus
