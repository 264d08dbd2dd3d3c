#include "gdiplus/tiff_decoder.h"

#include <stdio.h>
#include <string.h>
#include <tiffio.h>

#include <vector>

#include "gdiplus/quiet_tiff_options.h"

namespace gdiplus {
namespace {

// Compression expands its input at most about 4096 times (an LZW code of
// at least 9 bits stands for at most 4096 bytes; Deflate stays near 1032), and a
// pixel of one bit becomes 32: a header claiming more pixels than that
// from the file's bytes is refused before the pixels are allocated.
constexpr uint64_t kMaxExpansion = 4096ull * 32;

// The largest block libtiff itself may ask for (a strip or tile buffer).
constexpr tmsize_t kMaxLibtiffBlock = 256 * 1024 * 1024;

struct Source {
  const uint8_t* bytes;
  size_t size;
  uint64_t position;
};

tmsize_t ReadBytes(thandle_t handle, void* buffer, tmsize_t count) {
  Source* s = static_cast<Source*>(handle);
  if (count <= 0 || s->position >= s->size) return 0;
  uint64_t left = s->size - s->position;
  size_t n = static_cast<uint64_t>(count) < left ? static_cast<size_t>(count) : static_cast<size_t>(left);
  memcpy(buffer, s->bytes + s->position, n);
  s->position += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t RefuseWrite(thandle_t, void*, tmsize_t) { return -1; }

toff_t SeekTo(thandle_t handle, toff_t offset, int whence) {
  Source* s = static_cast<Source*>(handle);
  int64_t base;
  switch (whence) {
    case SEEK_SET:
      base = 0;
      break;
    case SEEK_CUR:
      base = static_cast<int64_t>(s->position);
      break;
    case SEEK_END:
      base = static_cast<int64_t>(s->size);
      break;
    default:
      return static_cast<toff_t>(-1);
  }
  // Offsets past the end are allowed, as for a file; reads there give
  // nothing.
  int64_t delta = static_cast<int64_t>(offset);
  if ((delta < 0 && base + delta < 0) || (delta > 0 && delta > INT64_MAX - base)) return static_cast<toff_t>(-1);
  s->position = static_cast<uint64_t>(base + delta);
  return s->position;
}

int CloseNothing(thandle_t) { return 0; }
toff_t SizeOf(thandle_t handle) { return static_cast<Source*>(handle)->size; }
int MapNothing(thandle_t, void**, toff_t*) { return 0; }
void UnmapNothing(thandle_t, void*, toff_t) {}

class OpenTiff {
 public:
  explicit OpenTiff(Source* source) {
    m_options = QuietTiffOptions(kMaxLibtiffBlock);
    if (!m_options) return;
    // "m": the bytes are read through ReadBytes, never mapped.
    m_tiff = TIFFClientOpenExt("image", "rm", source, ReadBytes, RefuseWrite, SeekTo, CloseNothing, SizeOf, MapNothing,
                               UnmapNothing, m_options);
  }
  ~OpenTiff() {
    if (m_tiff) TIFFClose(m_tiff);
    if (m_options) TIFFOpenOptionsFree(m_options);
  }
  OpenTiff(const OpenTiff&) = delete;
  OpenTiff& operator=(const OpenTiff&) = delete;
  TIFF* get() const { return m_tiff; }

 private:
  TIFFOpenOptions* m_options = nullptr;
  TIFF* m_tiff = nullptr;
};

class RgbaReader {
 public:
  RgbaReader() = default;
  ~RgbaReader() {
    if (m_begun) TIFFRGBAImageEnd(&m_image);
  }
  RgbaReader(const RgbaReader&) = delete;
  RgbaReader& operator=(const RgbaReader&) = delete;

  bool Begin(TIFF* tiff) {
    char message[1024];
    m_begun = TIFFRGBAImageOK(tiff, message) && TIFFRGBAImageBegin(&m_image, tiff, /*stop=*/1, message);
    return m_begun;
  }
  TIFFRGBAImage& image() { return m_image; }

 private:
  TIFFRGBAImage m_image = {};
  bool m_begun = false;
};

enum class Alpha { None, Associated, Unassociated };

// libtiff's colour conversion multiplies unassociated alpha into the
// colours; declaring the sample associated makes it hand the stored values
// over unchanged, so they reach the bitmap without a lossy round trip.
Alpha TakeAlphaAsStored(TIFF* tiff) {
  uint16_t count = 0;
  uint16_t* kinds = nullptr;
  if (!TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) || count == 0 || !kinds) return Alpha::None;
  if (kinds[0] != EXTRASAMPLE_UNASSALPHA) return Alpha::None;
  std::vector<uint16_t> declared(kinds, kinds + count);
  declared[0] = EXTRASAMPLE_ASSOCALPHA;
  if (!TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, count, declared.data())) return Alpha::None;
  return Alpha::Unassociated;
}

uint8_t Unpremultiply(uint32_t c, uint32_t a) {
  if (a == 0) return 0;
  uint32_t v = (c * 255 + a / 2) / a;
  return static_cast<uint8_t>(v > 255 ? 255 : v);
}

}  // namespace

bool LooksLikeTiff(const uint8_t* bytes, size_t size) {
  if (size < 4) return false;
  return (bytes[0] == 'I' && bytes[1] == 'I' && bytes[2] == 42 && bytes[3] == 0) ||
         (bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && bytes[3] == 42);
}

Gdiplus::Status DecodeTiff(const uint8_t* bytes, size_t size, std::unique_ptr<BitmapImage>& out) {
  if (!LooksLikeTiff(bytes, size)) return Gdiplus::UnknownImageFormat;
  Source source = {bytes, size, 0};
  OpenTiff tiff(&source);
  if (!tiff.get()) return Gdiplus::UnknownImageFormat;

  uint32_t width = 0, height = 0;
  if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height))
    return Gdiplus::UnknownImageFormat;
  if (width == 0 || height == 0) return Gdiplus::UnknownImageFormat;
  const uint64_t pixelBytes = static_cast<uint64_t>(width) * height * 4;
  if (pixelBytes > kMaxBitmapBytes) return Gdiplus::OutOfMemory;
  if (pixelBytes / kMaxExpansion > size) return Gdiplus::UnknownImageFormat;

  Alpha alpha = TakeAlphaAsStored(tiff.get());
  RgbaReader reader;
  if (!reader.Begin(tiff.get())) return Gdiplus::UnknownImageFormat;
  TIFFRGBAImage& rgba = reader.image();
  if (alpha == Alpha::None && rgba.alpha != 0) alpha = Alpha::Associated;
  rgba.req_orientation = ORIENTATION_TOPLEFT;

  std::unique_ptr<BitmapImage> image =
      BitmapImage::Allocate(static_cast<int>(width), static_cast<int>(height), PixelFormat32bppARGB);
  if (!image) return Gdiplus::OutOfMemory;
  // The rows of a 32-bit bitmap follow each other without padding, so
  // libtiff writes its raster (one 32-bit word of R, G, B, A from the low
  // byte up per pixel) straight into them.
  uint32_t* raster = reinterpret_cast<uint32_t*>(image->Row(0));
  if (!TIFFRGBAImageGet(&rgba, raster, width, height)) return Gdiplus::UnknownImageFormat;

  const size_t count = static_cast<size_t>(width) * height;
  for (size_t i = 0; i < count; ++i) {
    uint32_t v = raster[i];
    uint32_t r = TIFFGetR(v), g = TIFFGetG(v), b = TIFFGetB(v), a = TIFFGetA(v);
    if (alpha == Alpha::Associated) {
      r = Unpremultiply(r, a);
      g = Unpremultiply(g, a);
      b = Unpremultiply(b, a);
    } else if (alpha == Alpha::None) {
      a = 255;
    }
    // Little-endian memory: B, G, R, A, as the bitmap stores its pixels.
    raster[i] = b | g << 8 | r << 16 | a << 24;
  }
  out = std::move(image);
  return Gdiplus::Ok;
}

}  // namespace gdiplus
