/*
 * Reads a PNG file with libpng and delivers its rows in DIB form: 1, 8, 24 or 32 bits a pixel, in
 * blue, green, red order. Open reads the header, settles the layout and keeps the stream, so that
 * the first ReadPictureRows goes on from row 0. The stream only runs forwards: nextRow tells where
 * it stands, and a request for an earlier row opens the file again through Restart. Errors inside
 * libpng jump back to a Guarded function, which answers false, and the text is then taken from the
 * stream's message.
 */
#include "png_image_source.h"

#include <png.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// One pass over the file: the open file and libpng's reading state. libpng
// reports errors by a long jump, so each call into it runs in a function
// of its own (the Guarded* ones below) that owns no C++ object.
struct PngStream {
  FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::string message;  // libpng's last error text
  int nextRow = 0;      // the picture row the next png_read_row gives

  ~PngStream() {
    // Destroying the read structure frees the info structure with it. Both members may still be
    // null when Start gave up early.
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (file) fclose(file);
  }
};

// libpng requires that an error handler does not return. The text is copied into the stream first,
// as it has to outlive the jump.
void OnPngError(png_structp png, png_const_charp text) {
  static_cast<PngStream*>(png_get_error_ptr(png))->message = text;
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// What the header says, and the DIB form the transforms set up give.
struct PngFormat {
  png_uint_32 width;
  png_uint_32 height;
  bool interlaced;
  int bitCount;
  bool transparent;
  int colorCount;
  // Entries are blue, green, red; rgbReserved is 255 only for the transparent entry of a 1-bit
  // image.
  RGBQUAD colors[256];
  png_size_t rowBytes;
};

void SetGreyRamp(PngFormat* format) {
  format->colorCount = 256;
  for (int i = 0; i < 256; ++i) format->colors[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
}

// Reads the header and sets up the transforms that turn the file's rows
// into DIB rows.
bool GuardedReadFormat(PngStream* stream, PngFormat* format) {
  png_structp png = stream->png;
  png_infop info = stream->info;
  // An error in a later libpng call arrives here a second time with a nonzero value. The limits
  // set next also keep width and height within an int, which Open's casts rely on.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);  // the drawable size is checked on the layout
  png_read_info(png, info);
  int depth, type, interlace;
  png_get_IHDR(png, info, &format->width, &format->height, &depth, &type, &interlace, nullptr, nullptr);
  format->interlaced = interlace != PNG_INTERLACE_NONE;
  format->transparent = false;
  format->colorCount = 0;
  const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_bytep transAlpha = nullptr;
  int transCount = 0;
  png_color_16p transColor = nullptr;
  if (hasTrns) png_get_tRNS(png, info, &transAlpha, &transCount, &transColor);
  if (depth == 16) png_set_strip_16(png);

  int transparentEntry = -1;  // of a 1-bit image
  bool oneBit = false;
  if (type == PNG_COLOR_TYPE_PALETTE) {
    png_colorp palette = nullptr;
    int paletteCount = 0;
    png_get_PLTE(png, info, &palette, &paletteCount);
    BYTE alpha[2] = {255, 255};
    // A tRNS chunk may list fewer entries than the palette, and those it leaves out are opaque: a
    // single 0 gives {0, 255}, so entry 0 is the clear one.
    for (int i = 0; i < 2 && i < transCount; ++i) alpha[i] = transAlpha[i];
    const bool oneClear = (alpha[0] == 0 && alpha[1] == 255) || (alpha[0] == 255 && alpha[1] == 0);
    // A 1-bit image stays 1-bit only if it has no transparency or exactly one fully clear and one
    // fully opaque entry. Anything else, such as an alpha of 128, needs the 32-bit form.
    if (depth == 1 && (!hasTrns || oneClear)) {
      oneBit = true;
      format->colorCount = 2;
      for (int i = 0; i < 2; ++i) {
        format->colors[i] =
            i < paletteCount ? RGBQUAD{palette[i].blue, palette[i].green, palette[i].red, 0} : RGBQUAD{0, 0, 0, 0};
      }
      if (hasTrns) transparentEntry = alpha[0] == 0 ? 0 : 1;
    } else if (!hasTrns) {
      // Gives each pixel a byte of its own, so 2-bit and 4-bit palette images share the 8-bit
      // form.
      png_set_packing(png);
      format->bitCount = 8;
      format->colorCount = 256;
      // The table is always filled to 256, with black after the palette's end, so that an index
      // beyond the palette still finds a colour.
      for (int i = 0; i < 256; ++i) {
        format->colors[i] =
            i < paletteCount ? RGBQUAD{palette[i].blue, palette[i].green, palette[i].red, 0} : RGBQUAD{0, 0, 0, 0};
      }
    } else {
      // Replaces the indices by their colours and turns tRNS into alpha, four bytes a pixel.
      png_set_expand(png);
      format->bitCount = 32;
    }
  } else if (type == PNG_COLOR_TYPE_GRAY) {
    if (depth == 1) {
      oneBit = true;
      format->colorCount = 2;
      format->colors[0] = RGBQUAD{0, 0, 0, 0};
      format->colors[1] = RGBQUAD{255, 255, 255, 0};
      if (hasTrns) transparentEntry = transColor->gray & 1;
    } else if (!hasTrns) {
      // Values are stretched to the full range, so a 2-bit 1 becomes 85 and the ramp's entry 85 is
      // the right grey.
      png_set_expand_gray_1_2_4_to_8(png);
      format->bitCount = 8;
      SetGreyRamp(format);
    } else {
      // The expansion adds the alpha byte from tRNS, and the grey is then repeated for three
      // colours, again four bytes.
      png_set_expand(png);
      png_set_gray_to_rgb(png);
      format->bitCount = 32;
    }
  } else if (type == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
    format->bitCount = 32;
  } else if (type == PNG_COLOR_TYPE_RGB) {
    if (hasTrns) png_set_tRNS_to_alpha(png);
    format->bitCount = hasTrns ? 32 : 24;
  } else {
    format->bitCount = 32;
  }
  if (oneBit) {
    format->bitCount = 1;
    if (transparentEntry >= 0) {
      format->transparent = true;
      format->colors[transparentEntry].rgbReserved = 255;
    }
  } else if (format->bitCount >= 24) {
    png_set_bgr(png);
    format->transparent = format->bitCount == 32;
  }
  // Has to be requested before png_read_update_info, which fixes the transforms. The row size
  // asked for after it is that of the converted rows, not of the file's.
  if (format->interlaced) png_set_interlace_handling(png);
  png_read_update_info(png, info);
  format->rowBytes = png_get_rowbytes(png, info);
  return true;
}

bool GuardedReadRow(PngStream* stream, png_bytep row) {
  if (setjmp(png_jmpbuf(stream->png))) return false;
  png_read_row(stream->png, row, nullptr);
  return true;
}

bool GuardedReadImage(PngStream* stream, png_bytepp rows) {
  if (setjmp(png_jmpbuf(stream->png))) return false;
  png_read_image(stream->png, rows);
  return true;
}

// Keeps one stream open between calls, so bands asked for from top to bottom take a single pass
// over the file.
class PngImageSource : public ImageSource {
 public:
  bool Open(const std::string& path, std::string* error);

  const ImageLayout& layout() const override { return m_layout; }
  // Interlaced rows are spread over several passes through the whole picture, so no band is
  // complete before the last pass.
  bool CanReadInBands() const override { return !m_interlaced; }
  bool ReadPictureRows(int top, int count, BYTE* out, std::ptrdiff_t pitch, std::string* error) override;

 private:
  // Opens the file from its start and reads its header into *format.
  std::unique_ptr<PngStream> Start(PngFormat* format, std::string* error) const;
  bool Restart(std::string* error);

  std::string m_path;
  ImageLayout m_layout;
  bool m_interlaced = false;
  png_size_t m_rowBytes = 0;
  std::unique_ptr<PngStream> m_stream;
  std::vector<BYTE> m_skipped;  // the row that skipping rows reads into
};

std::unique_ptr<PngStream> PngImageSource::Start(PngFormat* format, std::string* error) const {
  auto stream = std::make_unique<PngStream>();
  stream->file = fopen(m_path.c_str(), "rb");
  if (!stream->file) {
    *error = std::string("cannot open the file: ") + strerror(errno);
    return nullptr;
  }
  // The stream's address is handed to OnPngError. It is on the heap, so the address still holds
  // after the unique_ptr is moved to the caller.
  stream->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, stream.get(), OnPngError, OnPngWarning);
  if (stream->png) stream->info = png_create_info_struct(stream->png);
  // Covers both failures, since without a png structure no info structure was made.
  if (!stream->info) {
    *error = "out of memory for the PNG reader";
    return nullptr;
  }
  png_init_io(stream->png, stream->file);
  if (!GuardedReadFormat(stream.get(), format)) {
    *error = "damaged PNG file: " + stream->message;
    return nullptr;
  }
  return stream;
}

bool PngImageSource::Open(const std::string& path, std::string* error) {
  m_path = path;
  PngFormat format;
  m_stream = Start(&format, error);
  if (!m_stream) return false;
  m_interlaced = format.interlaced;
  m_rowBytes = format.rowBytes;
  m_layout.width = static_cast<int>(format.width);
  m_layout.height = static_cast<int>(format.height);
  m_layout.bitCount = format.bitCount;
  m_layout.topDown = format.bitCount != 1;
  m_layout.transparent = format.transparent;
  m_layout.colors.assign(format.colors, format.colors + format.colorCount);
  if (!IsDrawableLayout(m_layout, error)) return false;
  // Callers size their rows by the layout, so libpng must write exactly that many bytes: 10 pixels
  // take 2 bytes at 1 bit and 30 at 24 bits.
  if (m_rowBytes != (static_cast<png_size_t>(format.bitCount) * format.width + 7) / 8) {
    *error = "the PNG reader gives rows of an unexpected size";
    return false;
  }
  return true;
}

bool PngImageSource::Restart(std::string* error) {
  // Closes the old stream before the file is opened again. The comparison below matters because
  // the caller's buffers follow the layout from Open.
  m_stream.reset();
  PngFormat format;
  m_stream = Start(&format, error);
  if (!m_stream) return false;
  if (static_cast<int>(format.width) != m_layout.width || static_cast<int>(format.height) != m_layout.height ||
      format.bitCount != m_layout.bitCount || format.rowBytes != m_rowBytes) {
    *error = "the PNG file changed since it was opened";
    m_stream.reset();
    return false;
  }
  return true;
}

bool PngImageSource::ReadPictureRows(int top, int count, BYTE* out, std::ptrdiff_t pitch, std::string* error) {
  // After rows 0 to 99, a request from row 100 simply goes on, while one from row 50 reopens the
  // file and decodes 50 rows to get there.
  if (!m_stream || top < m_stream->nextRow) {
    if (!Restart(error)) return false;
  }
  if (m_interlaced) {
    if (top != 0 || count != m_layout.height) {
      *error = "an interlaced PNG file is read whole only";
      return false;
    }
    // The row pointers belong to this function and not to GuardedReadImage, so libpng's jump never
    // passes over the vector's destructor.
    std::vector<png_bytep> rows(count);
    for (int i = 0; i < count; ++i) rows[i] = out + i * pitch;
    const bool read = GuardedReadImage(m_stream.get(), rows.data());
    // Set even after a failure, so that the next call, which must ask for row 0, starts a new
    // stream.
    m_stream->nextRow = m_layout.height;
    if (!read) *error = "damaged PNG file: " + m_stream->message;
    return read;
  }
  // Rows can't be jumped over: they lie in one compressed stream, and a row may be coded as
  // differences from the one above.
  while (m_stream->nextRow < top) {
    m_skipped.resize(m_rowBytes);
    if (!GuardedReadRow(m_stream.get(), m_skipped.data())) {
      *error = "damaged PNG file: " + m_stream->message;
      // The message lives in the stream, so the error text is built before this. Without a stream
      // the next call starts afresh.
      m_stream.reset();
      return false;
    }
    ++m_stream->nextRow;
  }
  for (int i = 0; i < count; ++i) {
    // The pitch is signed, so a negative one fills a bottom-up buffer. When a row fails, the rows
    // before it are already in `out`.
    if (!GuardedReadRow(m_stream.get(), out + i * pitch)) {
      *error = "damaged PNG file at row " + std::to_string(top + i) + ": " + m_stream->message;
      m_stream.reset();
      return false;
    }
    ++m_stream->nextRow;
  }
  return true;
}

}  // namespace

std::unique_ptr<ImageSource> OpenPngImageSource(const std::string& path, std::string* error) {
  auto source = std::make_unique<PngImageSource>();
  if (!source->Open(path, error)) return nullptr;
  return source;
}
