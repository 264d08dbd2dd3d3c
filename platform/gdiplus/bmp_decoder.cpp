/*
 * Decodes a BMP held in memory into a 32-bit opaque bitmap. The file header is checked here, while
 * the DIB reader shared with GDI parses the info header and converts the rows; the result is then
 * copied pixel by pixel into a BitmapImage. `out` is set only on success.
 */
#include "gdiplus/bmp_decoder.h"

#include "gdi/dib_reader.h"

namespace gdiplus {
namespace {

constexpr size_t kFileHeaderBytes = 14;

// Assembles the little-endian value byte by byte, so p needs no alignment.
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

bool LooksLikeBmp(const uint8_t* bytes, size_t size) { return size >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

Gdiplus::Status DecodeBmp(const uint8_t* bytes, size_t size, std::unique_ptr<BitmapImage>& out) {
  if (!LooksLikeBmp(bytes, size) || size < kFileHeaderBytes) return Gdiplus::UnknownImageFormat;
  gdi::DibFormat format;
  const uint8_t* info = bytes + kFileHeaderBytes;
  const uint64_t infoBytes = size - kFileHeaderBytes;
  gdi::DibRefusal refusal = gdi::ReadDibFormat(info, infoBytes, DIB_RGB_COLORS, format);
  if (refusal != gdi::DibRefusal::None) return Gdiplus::UnknownImageFormat;
  // The rows start where the file header says; an offset of 0, written by
  // some programs, means right after the header and colour table.
  uint64_t offset = ReadU32(bytes + 10);
  // With a 40-byte info header and no colour table this gives 14 + 40 = 54.
  if (offset == 0) offset = kFileHeaderBytes + format.infoBytes;
  // Rows may not start inside the headers or past the end. This check also keeps size - offset
  // below from wrapping.
  if (offset < kFileHeaderBytes + format.infoBytes || offset > size) return Gdiplus::UnknownImageFormat;
  if (format.BitsFor(static_cast<uint64_t>(format.height)) > size - offset) return Gdiplus::UnknownImageFormat;

  std::unique_ptr<gdi::Bitmap> pixels =
      gdi::DibToBitmap(format, format.height, bytes + offset, size - offset, /*keepMono=*/false, refusal);
  // Running out of memory is reported apart from a file that cannot be decoded.
  if (!pixels) return refusal == gdi::DibRefusal::Memory ? Gdiplus::OutOfMemory : Gdiplus::UnknownImageFormat;
  std::unique_ptr<BitmapImage> image = BitmapImage::Allocate(pixels->width, pixels->height, PixelFormat32bppRGB);
  if (!image) return Gdiplus::OutOfMemory;
  for (int y = 0; y < pixels->height; ++y) {
    // The pixel value carries no alpha of its own here, so the top byte is set to make the colour
    // opaque.
    for (int x = 0; x < pixels->width; ++x) image->SetPixel(x, y, 0xFF000000u | pixels->GetValue(x, y));
  }
  out = std::move(image);
  return Gdiplus::Ok;
}

}  // namespace gdiplus
