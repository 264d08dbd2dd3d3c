#include "gdiplus/png_decoder.h"

#include <png.h>
#include <string.h>

#include <vector>

namespace gdiplus {
namespace {

struct Source {
  const uint8_t* bytes;
  size_t size;
  size_t position;
};

// libpng's own handlers print to standard error; a refused file is the
// caller's to report, so errors only jump back and warnings are dropped.
[[noreturn]] void JumpBack(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
  Source* source = static_cast<Source*>(png_get_io_ptr(png));
  if (length > source->size - source->position) png_error(png, "truncated");
  memcpy(data, source->bytes + source->position, length);
  source->position += length;
}

// The stages of one decoding, kept outside the frame that calls setjmp so
// that nothing it changes after the call is lost by the jump.
struct Decoding {
  Source source;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::unique_ptr<BitmapImage> image;
  std::vector<png_bytep> rows;
  Gdiplus::Status status = Gdiplus::UnknownImageFormat;
};

// The size the caller reads before the pixels are allocated; false for a
// picture too large to hold (the status says so).
bool ReadHeader(Decoding& d) {
  png_read_info(d.png, d.info);
  png_uint_32 width = png_get_image_width(d.png, d.info);
  png_uint_32 height = png_get_image_height(d.png, d.info);
  const uint64_t bytes = static_cast<uint64_t>(width) * height * 4;
  if (bytes > kMaxBitmapBytes) {
    d.status = Gdiplus::OutOfMemory;
    return false;
  }
  // Deflate expands its input at most about 1032 times, and a pixel of one
  // bit becomes 32: a file too small to hold the pixels its header claims
  // is refused before they are allocated.
  if (bytes / 32 / 1040 > d.source.size) return false;
  // Every form to 8-bit B, G, R, A, as the bitmap stores 32bppARGB.
  png_set_expand(d.png);
  png_set_strip_16(d.png);
  png_set_gray_to_rgb(d.png);
  png_set_add_alpha(d.png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(d.png);
  png_set_interlace_handling(d.png);
  png_read_update_info(d.png, d.info);
  return true;
}

void Decode(Decoding& d) {
  if (setjmp(png_jmpbuf(d.png))) return;
  png_set_read_fn(d.png, &d.source, ReadBytes);
  if (!ReadHeader(d)) return;
  int width = static_cast<int>(png_get_image_width(d.png, d.info));
  int height = static_cast<int>(png_get_image_height(d.png, d.info));
  if (png_get_rowbytes(d.png, d.info) != static_cast<size_t>(width) * 4) return;
  try {
    d.image = BitmapImage::Allocate(width, height, PixelFormat32bppARGB);
    if (!d.image) return;
    d.rows.resize(static_cast<size_t>(height));
  } catch (const std::bad_alloc&) {
    d.status = Gdiplus::OutOfMemory;
    return;
  }
  for (int y = 0; y < height; ++y) d.rows[static_cast<size_t>(y)] = d.image->Row(y);
  png_read_image(d.png, d.rows.data());
  png_read_end(d.png, nullptr);
  d.status = Gdiplus::Ok;
}

}  // namespace

bool LooksLikePng(const uint8_t* bytes, size_t size) { return size >= 8 && png_sig_cmp(bytes, 0, 8) == 0; }

Gdiplus::Status DecodePng(const uint8_t* bytes, size_t size, std::unique_ptr<BitmapImage>& out) {
  if (!LooksLikePng(bytes, size)) return Gdiplus::UnknownImageFormat;
  Decoding d;
  d.source = {bytes, size, 0};
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning);
  if (!d.png) return Gdiplus::OutOfMemory;
  d.info = png_create_info_struct(d.png);
  if (!d.info) {
    png_destroy_read_struct(&d.png, nullptr, nullptr);
    return Gdiplus::OutOfMemory;
  }
  Decode(d);
  png_destroy_read_struct(&d.png, &d.info, nullptr);
  if (d.status != Gdiplus::Ok) return d.status;
  out = std::move(d.image);
  return Gdiplus::Ok;
}

}  // namespace gdiplus
