/*
 * Turns a bitmap into a TIFF by letting libtiff write into a Sink, a byte vector with a file
 * position, through the callbacks here. EncodeTiff opens the handle, and WritePage sets the tags,
 * sends the rows from the top down and writes the directory. The handle is closed before the
 * result is judged, and the bytes move to the caller only on success.
 */
#include "gdiplus/tiff_encoder.h"

#include <stdio.h>
#include <string.h>
#include <tiffio.h>

#include "gdiplus/quiet_tiff_options.h"

namespace gdiplus {
namespace {

constexpr tmsize_t kMaxLibtiffBlock = 256 * 1024 * 1024;

// A file in memory that libtiff writes, seeks in and reads back.
struct Sink {
  std::vector<uint8_t> bytes;
  uint64_t position = 0;
  // Set when a write is refused for size or memory, so EncodeTiff can tell that from libtiff's own
  // refusals.
  bool failed = false;
};

tmsize_t ReadBytes(thandle_t handle, void* buffer, tmsize_t count) {
  Sink* s = static_cast<Sink*>(handle);
  if (count <= 0 || s->position >= s->bytes.size()) return 0;
  uint64_t left = s->bytes.size() - s->position;
  size_t n = static_cast<uint64_t>(count) < left ? static_cast<size_t>(count) : static_cast<size_t>(left);
  memcpy(buffer, s->bytes.data() + s->position, n);
  s->position += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t WriteBytes(thandle_t handle, void* buffer, tmsize_t count) {
  Sink* s = static_cast<Sink*>(handle);
  if (count < 0) return -1;
  uint64_t end = s->position + static_cast<uint64_t>(count);
  if (end > kMaxBitmapBytes * 2) {
    s->failed = true;
    return -1;
  }
  try {
    // Grows the vector but never shrinks it, since libtiff also seeks back to overwrite earlier
    // bytes. A gap left by seeking past the end is filled with zeros.
    if (end > s->bytes.size()) s->bytes.resize(static_cast<size_t>(end));
  } catch (const std::bad_alloc&) {
    s->failed = true;
    return -1;
  }
  memcpy(s->bytes.data() + s->position, buffer, static_cast<size_t>(count));
  s->position = end;
  return count;
}

toff_t SeekTo(thandle_t handle, toff_t offset, int whence) {
  Sink* s = static_cast<Sink*>(handle);
  int64_t base = whence == SEEK_SET   ? 0
                 : whence == SEEK_CUR ? static_cast<int64_t>(s->position)
                 : whence == SEEK_END ? static_cast<int64_t>(s->bytes.size())
                                      : -1;
  int64_t target = base + static_cast<int64_t>(offset);
  if (base < 0 || target < 0) return static_cast<toff_t>(-1);
  s->position = static_cast<uint64_t>(target);
  return s->position;
}

int CloseNothing(thandle_t) { return 0; }
toff_t SizeOf(thandle_t handle) { return static_cast<Sink*>(handle)->bytes.size(); }
int MapNothing(thandle_t, void**, toff_t*) { return 0; }
void UnmapNothing(thandle_t, void*, toff_t) {}

bool WritePage(TIFF* tiff, const BitmapImage& image, bool alpha) {
  const uint16_t samples = alpha ? 4 : 3;
  const uint32_t width = static_cast<uint32_t>(image.width());
  // The strip size has to come last: TIFFDefaultStripSize works out the rows per strip from the
  // width, sample and layout tags set before it.
  if (!TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width) ||
      !TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(image.height())) ||
      !TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8) || !TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples) ||
      !TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) ||
      !TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) ||
      !TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW) ||
      !TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) ||
      !TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0)))
    return false;
  if (alpha) {
    uint16_t kind = EXTRASAMPLE_UNASSALPHA;
    if (!TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &kind)) return false;
  }
  std::vector<uint8_t> row(static_cast<size_t>(width) * samples);
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* p = row.data();
    for (int x = 0; x < image.width(); ++x) {
      Gdiplus::ARGB c = image.Pixel(x, y);
      *p++ = static_cast<uint8_t>(c >> 16);
      *p++ = static_cast<uint8_t>(c >> 8);
      *p++ = static_cast<uint8_t>(c);
      // The samples go out as R, G, B, A: the pixel 0x80FF4020 becomes the bytes FF 40 20 80.
      if (alpha) *p++ = static_cast<uint8_t>(c >> 24);
    }
    if (TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) != 1) return false;
  }
  return TIFFWriteDirectory(tiff) != 0;
}

}  // namespace

Gdiplus::Status EncodeTiff(const BitmapImage& image, std::vector<uint8_t>& out) {
  const bool alpha = (image.format() & PixelFormatAlpha) != 0;
  Sink sink;
  TIFFOpenOptions* options = QuietTiffOptions(kMaxLibtiffBlock);
  if (!options) return Gdiplus::OutOfMemory;
  // In the mode, "l" fixes little-endian order and "m" turns off mapping, so libtiff reads back
  // through ReadBytes.
  TIFF* tiff = TIFFClientOpenExt("image", "wlm", &sink, ReadBytes, WriteBytes, SeekTo, CloseNothing, SizeOf, MapNothing,
                                 UnmapNothing, options);
  bool written = tiff && WritePage(tiff, image, alpha);
  if (tiff) TIFFClose(tiff);
  TIFFOpenOptionsFree(options);
  // Tested before `written`, because a write the Sink refused can make WritePage fail too, and
  // that must be reported as OutOfMemory.
  if (sink.failed) return Gdiplus::OutOfMemory;
  if (!written) return Gdiplus::Win32Error;
  out = std::move(sink.bytes);
  return Gdiplus::Ok;
}

}  // namespace gdiplus
