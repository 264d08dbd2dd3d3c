#include "tiff_image_source.h"

#include <stdio.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <vector>

namespace {

// How one pixel of the file becomes one pixel of the DIB.
enum class PixelForm {
  kCopy,            // 1-bit and 8-bit samples: the DIB's own form
  kRgb,             // 3 samples, or 4 whose fourth is not alpha
  kRgbAlpha,        // 4 samples, straight alpha
  kRgbAssociated,   // 4 samples, premultiplied alpha
  kGreyAlpha,       // 2 samples, straight alpha
  kGreyAssociated,  // 2 samples, premultiplied alpha
};

// The largest strip, tile or scanline buffer a file may ask for; a larger
// figure comes from a damaged header, not from a drawable image.
constexpr std::uint64_t kMaxBufferBytes = 256u << 20;

BYTE Unpremultiply(BYTE value, BYTE alpha) {
  if (alpha == 0) return 0;
  return static_cast<BYTE>(std::min(255u, (value * 255u + alpha / 2u) / alpha));
}

int OnTiffError(TIFF*, void* user, const char* module, const char* format, va_list arguments) {
  char text[512];
  vsnprintf(text, sizeof(text), format, arguments);
  std::string* message = static_cast<std::string*>(user);
  *message = (module && *module) ? std::string(module) + ": " + text : std::string(text);
  return 1;
}
int OnTiffWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

class TiffImageSource : public ImageSource {
 public:
  ~TiffImageSource() override {
    if (m_tiff) TIFFClose(m_tiff);
  }

  bool Open(const std::string& path, std::string* error);

  const ImageLayout& layout() const override { return m_layout; }
  bool CanReadInBands() const override { return true; }
  bool ReadPictureRows(int top, int count, BYTE* out, std::ptrdiff_t pitch, std::string* error) override;

 private:
  bool ChooseForm(std::string* error);
  bool SetColors(std::uint16_t photometric, std::uint16_t bits, std::string* error);
  // Converts `pixels` pixels from the file's form at `in` to the DIB's at
  // `out`, which points at the first of them in its row.
  void Convert(const BYTE* in, BYTE* out, int pixels) const;
  // Where pixel x of a DIB row starts (x a multiple of 8 for 1 bit).
  std::size_t DibOffset(std::uint32_t x) const { return m_layout.bitCount == 1 ? x / 8 : x * (m_layout.bitCount / 8); }
  bool ReadScanlines(int top, int count, BYTE* out, std::ptrdiff_t pitch, std::string* error);
  bool ReadTiles(int top, int count, BYTE* out, std::ptrdiff_t pitch, std::string* error);
  std::string Failure(const std::string& what) const { return m_message.empty() ? what : what + ": " + m_message; }

  TIFF* m_tiff = nullptr;
  std::string m_message;  // libtiff's last error text
  ImageLayout m_layout;
  PixelForm m_form = PixelForm::kCopy;
  int m_samples = 1;
  bool m_tiled = false;
  std::uint32_t m_tileWidth = 0, m_tileLength = 0;
  std::vector<BYTE> m_buffer;  // one scanline or one tile of the file
};

bool TiffImageSource::Open(const std::string& path, std::string* error) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) {
    *error = "out of memory for the TIFF reader";
    return false;
  }
  TIFFOpenOptionsSetErrorHandlerExtR(options, OnTiffError, &m_message);
  TIFFOpenOptionsSetWarningHandlerExtR(options, OnTiffWarning, nullptr);
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(kMaxBufferBytes));
  // "m": read through the file rather than map it, so that a banded image
  // brings no more of the file into memory than the strip or tile in hand.
  m_tiff = TIFFOpenExt(path.c_str(), "rm", options);
  TIFFOpenOptionsFree(options);
  if (!m_tiff) {
    *error = Failure("cannot read the TIFF file");
    return false;
  }
  std::uint32_t width = 0, height = 0;
  if (!TIFFGetField(m_tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(m_tiff, TIFFTAG_IMAGELENGTH, &height)) {
    *error = "the TIFF file gives no image size";
    return false;
  }
  if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
    *error = "the TIFF image size is out of range";
    return false;
  }
  m_layout.width = static_cast<int>(width);
  m_layout.height = static_cast<int>(height);
  if (!ChooseForm(error)) return false;
  if (!IsDrawableLayout(m_layout, error)) return false;

  m_tiled = TIFFIsTiled(m_tiff) != 0;
  std::uint64_t bufferBytes;
  if (m_tiled) {
    TIFFGetField(m_tiff, TIFFTAG_TILEWIDTH, &m_tileWidth);
    TIFFGetField(m_tiff, TIFFTAG_TILELENGTH, &m_tileLength);
    if (m_tileWidth == 0 || m_tileLength == 0 || (m_layout.bitCount == 1 && m_tileWidth % 8 != 0)) {
      *error =
          "the TIFF tile size " + std::to_string(m_tileWidth) + " x " + std::to_string(m_tileLength) + " is not usable";
      return false;
    }
    bufferBytes = TIFFTileSize64(m_tiff);
  } else {
    bufferBytes = TIFFScanlineSize64(m_tiff);
  }
  if (bufferBytes == 0 || bufferBytes > kMaxBufferBytes) {
    *error = Failure("the TIFF file asks for a read buffer of " + std::to_string(bufferBytes) + " bytes");
    return false;
  }
  m_buffer.resize(bufferBytes);
  return true;
}

bool TiffImageSource::ChooseForm(std::string* error) {
  std::uint16_t bits = 1, samples = 1, planar = PLANARCONFIG_CONTIG, format = SAMPLEFORMAT_UINT;
  std::uint16_t orientation = ORIENTATION_TOPLEFT, photometric = 0, compression = COMPRESSION_NONE;
  std::uint16_t extraCount = 0;
  std::uint16_t* extra = nullptr;
  TIFFGetFieldDefaulted(m_tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(m_tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(m_tiff, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(m_tiff, TIFFTAG_SAMPLEFORMAT, &format);
  TIFFGetFieldDefaulted(m_tiff, TIFFTAG_ORIENTATION, &orientation);
  TIFFGetFieldDefaulted(m_tiff, TIFFTAG_COMPRESSION, &compression);
  TIFFGetFieldDefaulted(m_tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
  if (!TIFFGetField(m_tiff, TIFFTAG_PHOTOMETRIC, &photometric)) {
    *error = "the TIFF file gives no photometric interpretation";
    return false;
  }
  if (!TIFFIsCODECConfigured(compression)) {
    *error = "TIFF compression " + std::to_string(compression) + " cannot be decoded here";
    return false;
  }
  if (orientation != ORIENTATION_TOPLEFT) {
    *error = "TIFF orientation " + std::to_string(orientation) + " is not supported (only top-left)";
    return false;
  }
  if (format != SAMPLEFORMAT_UINT || (samples > 1 && planar != PLANARCONFIG_CONTIG)) {
    *error = "TIFF samples stored as floats, signed numbers or separate planes are not supported";
    return false;
  }
  m_samples = samples;
  const std::uint16_t firstExtra = extraCount > 0 ? extra[0] : EXTRASAMPLE_UNSPECIFIED;
  const bool grey = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
  const bool indexed = grey || photometric == PHOTOMETRIC_PALETTE;
  if (samples == 1 && indexed && (bits == 1 || bits == 8)) {
    m_form = PixelForm::kCopy;
    m_layout.bitCount = bits;
    m_layout.topDown = bits == 8;
    return SetColors(photometric, bits, error);
  }
  if (bits == 8 && photometric == PHOTOMETRIC_RGB && (samples == 3 || samples == 4)) {
    m_form = samples == 3 || firstExtra == EXTRASAMPLE_UNSPECIFIED ? PixelForm::kRgb
             : firstExtra == EXTRASAMPLE_ASSOCALPHA                ? PixelForm::kRgbAssociated
                                                                   : PixelForm::kRgbAlpha;
  } else if (bits == 8 && photometric == PHOTOMETRIC_MINISBLACK && samples == 2 &&
             firstExtra != EXTRASAMPLE_UNSPECIFIED) {
    m_form = firstExtra == EXTRASAMPLE_ASSOCALPHA ? PixelForm::kGreyAssociated : PixelForm::kGreyAlpha;
  } else {
    *error = "TIFF images of " + std::to_string(samples) + " samples of " + std::to_string(bits) +
             " bits with photometric interpretation " + std::to_string(photometric) + " are not supported";
    return false;
  }
  m_layout.transparent = m_form != PixelForm::kRgb;
  m_layout.bitCount = m_layout.transparent ? 32 : 24;
  m_layout.topDown = true;
  return true;
}

bool TiffImageSource::SetColors(std::uint16_t photometric, std::uint16_t bits, std::string* error) {
  const int count = 1 << bits;
  m_layout.colors.resize(count);
  if (photometric != PHOTOMETRIC_PALETTE) {
    for (int i = 0; i < count; ++i) {
      const int level = i * 255 / (count - 1);
      const BYTE value = static_cast<BYTE>(photometric == PHOTOMETRIC_MINISWHITE ? 255 - level : level);
      m_layout.colors[i] = RGBQUAD{value, value, value, 0};
    }
    return true;
  }
  std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
  if (!TIFFGetField(m_tiff, TIFFTAG_COLORMAP, &red, &green, &blue)) {
    *error = "the TIFF palette image has no colour map";
    return false;
  }
  // Colour maps hold 16-bit levels; some writers store 8-bit ones, which
  // shows as no value above 255.
  bool eightBit = true;
  for (int i = 0; i < count; ++i) eightBit = eightBit && red[i] < 256 && green[i] < 256 && blue[i] < 256;
  const int shift = eightBit ? 0 : 8;
  for (int i = 0; i < count; ++i) {
    m_layout.colors[i] = RGBQUAD{BYTE(blue[i] >> shift), BYTE(green[i] >> shift), BYTE(red[i] >> shift), 0};
  }
  return true;
}

void TiffImageSource::Convert(const BYTE* in, BYTE* out, int pixels) const {
  switch (m_form) {
    case PixelForm::kCopy:
      std::memcpy(out, in, m_layout.bitCount == 1 ? (pixels + 7) / 8 : pixels);
      return;
    case PixelForm::kRgb:
      for (int x = 0; x < pixels; ++x, in += m_samples, out += 3) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
      }
      return;
    case PixelForm::kRgbAlpha:
    case PixelForm::kRgbAssociated: {
      const bool associated = m_form == PixelForm::kRgbAssociated;
      for (int x = 0; x < pixels; ++x, in += 4, out += 4) {
        const BYTE alpha = in[3];
        out[0] = associated ? Unpremultiply(in[2], alpha) : in[2];
        out[1] = associated ? Unpremultiply(in[1], alpha) : in[1];
        out[2] = associated ? Unpremultiply(in[0], alpha) : in[0];
        out[3] = alpha;
      }
      return;
    }
    case PixelForm::kGreyAlpha:
    case PixelForm::kGreyAssociated:
      for (int x = 0; x < pixels; ++x, in += 2, out += 4) {
        const BYTE alpha = in[1];
        const BYTE level = m_form == PixelForm::kGreyAssociated ? Unpremultiply(in[0], alpha) : in[0];
        out[0] = out[1] = out[2] = level;
        out[3] = alpha;
      }
      return;
  }
}

bool TiffImageSource::ReadScanlines(int top, int count, BYTE* out, std::ptrdiff_t pitch, std::string* error) {
  for (int i = 0; i < count; ++i, out += pitch) {
    m_message.clear();
    if (TIFFReadScanline(m_tiff, m_buffer.data(), static_cast<std::uint32_t>(top + i), 0) < 0) {
      *error = Failure("damaged TIFF file at row " + std::to_string(top + i));
      return false;
    }
    Convert(m_buffer.data(), out, m_layout.width);
  }
  return true;
}

bool TiffImageSource::ReadTiles(int top, int count, BYTE* out, std::ptrdiff_t pitch, std::string* error) {
  const std::uint32_t width = static_cast<std::uint32_t>(m_layout.width);
  const std::uint32_t end = static_cast<std::uint32_t>(top) + static_cast<std::uint32_t>(count);
  const tmsize_t tileRowBytes = TIFFTileRowSize(m_tiff);
  for (std::uint32_t tileTop = top / m_tileLength * m_tileLength; tileTop < end; tileTop += m_tileLength) {
    const std::uint32_t first = std::max<std::uint32_t>(tileTop, top);
    const std::uint32_t last = std::min<std::uint32_t>(tileTop + m_tileLength, end);
    for (std::uint32_t tileLeft = 0; tileLeft < width; tileLeft += m_tileWidth) {
      m_message.clear();
      if (TIFFReadTile(m_tiff, m_buffer.data(), tileLeft, tileTop, 0, 0) < 0) {
        *error =
            Failure("damaged TIFF file in the tile at " + std::to_string(tileLeft) + ", " + std::to_string(tileTop));
        return false;
      }
      const int pixels = static_cast<int>(std::min(m_tileWidth, width - tileLeft));
      for (std::uint32_t row = first; row < last; ++row) {
        const BYTE* in = m_buffer.data() + (row - tileTop) * tileRowBytes;
        Convert(in, out + static_cast<std::ptrdiff_t>(row - top) * pitch + DibOffset(tileLeft), pixels);
      }
    }
  }
  return true;
}

bool TiffImageSource::ReadPictureRows(int top, int count, BYTE* out, std::ptrdiff_t pitch, std::string* error) {
  return m_tiled ? ReadTiles(top, count, out, pitch, error) : ReadScanlines(top, count, out, pitch, error);
}

}  // namespace

std::unique_ptr<ImageSource> OpenTiffImageSource(const std::string& path, std::string* error) {
  auto source = std::make_unique<TiffImageSource>();
  if (!source->Open(path, error)) return nullptr;
  return source;
}
