// FileHostImage: the host's HostImage for a BMP, PNG or TIFF file, placed
// on the device where the caller says.
//
// Pixels. GetBitmapInfo and GetBits hand the image in the DIB form its
// reader chooses (bmp_image_source.h, png_image_source.h,
// tiff_image_source.h): 1-bit images bottom-up with two entries, 32-bit
// transparent images top-down with straight (not premultiplied) alpha so
// that the first row in memory is the top, the others in their file's
// order. The header is a BITMAPINFOHEADER with BI_RGB, biSizeImage 0 and
// biClrUsed the number of entries filled (0 for 24 and 32 bits).
//
// Transparency. An image is transparent when its file has an alpha channel
// (PNG, TIFF) or a PNG tRNS, or when the caller names the transparent entry
// of a 1-bit image (FileHostImageOptions::transparentEntry, for a
// monochrome stamp). In a transparent 1-bit image the transparent entry
// carries rgbReserved 255 and the other entry 0.
//
// Banding. An image whose pixel array is larger than bandingThreshold
// bytes is banded: IsBanded is true, GetBits answers null, and ReadRows
// reads each request from the file, keeping no more than one row, strip
// or tile of the file's own form. A smaller image is read whole when it is
// opened; ReadRows then copies from the pixels in memory. An interlaced
// PNG cannot be read in bands, so one above the threshold is refused. A
// transparent image above the threshold is banded too (a driver may not
// draw it).
//
// Renditions. CreateRendition gives a new image with one reference owned
// by the caller: the same pixels, header and placement (a whole image
// shares the pixels in memory; a banded one opens the file again for its
// own reading). Its arguments are accepted and not used: a rendition is
// the image at its own resolution.
//
// References. The image from OpenFileHostImage starts with one reference,
// the caller's. AddRef and Release answer the count after the call; the
// last Release deletes the image. Renditions count their own references.
//
// Failures. Opening answers null with the reason; no exception leaves
// these functions. ReadRows with a null buffer, a negative first row or
// count, or rows past the end of the image fills nothing; a read failure
// of a banded image (a file damaged or truncated past its header, or
// changed since it was opened) fills the requested rows with zero bytes.
// Either way lastError() says why.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host_image.h"
#include "image_layout.h"
#include "windows.h"

class ImageSource;

// Where the image lands on the device: the device x, y of its top-left
// corner and the device units per image pixel each way.
struct ImagePlacement {
  double originX = 0;
  double originY = 0;
  double unitsPerPixelX = 1;
  double unitsPerPixelY = 1;
};

struct FileHostImageOptions {
  // At most one of these two; with neither the image lands at 0, 0, one
  // device unit per pixel. A destination rectangle in device units gives
  // the origin at its top-left corner and the units per pixel that make
  // the image fill it; it must not be empty.
  std::optional<ImagePlacement> placement;
  std::optional<RECT> destination;
  // Pixel arrays of more bytes than this are read in bands.
  std::uint64_t bandingThreshold = std::uint64_t{64} << 20;
  // For a 1-bit image: the colour entry (0 or 1) that is the transparent
  // background; -1 leaves the file to say.
  int transparentEntry = -1;
};

class FileHostImage final : public HostImage {
 public:
  ULONG AddRef() override;
  ULONG Release() override;
  int IsTransparent() override;
  bool IsBanded() override;
  void ReadRows(void* buffer, int firstRow, int rowCount) override;
  void* GetBits() override;
  void GetPlacement(double* origin, double* scaleX, double* scaleY) override;
  HostImage* CreateRendition(double a, double b, double c, int d, int e) override;
  void GetBitmapInfo(BITMAPINFO* info) override;

  const ImageLayout& layout() const;
  // Why the last ReadRows filled nothing or zeros; empty after a good one.
  const std::string& lastError() const { return m_lastError; }

  struct Content;  // what an image and its renditions share

 private:
  friend FileHostImage* OpenFileHostImage(const std::string&, const FileHostImageOptions&, std::string*);
  explicit FileHostImage(std::shared_ptr<Content> content);
  ~FileHostImage();

  bool ReadBandedRows(BYTE* buffer, int firstRow, int rowCount);

  std::shared_ptr<Content> m_content;
  std::unique_ptr<ImageSource> m_source;  // a banded image's own reader, opened at its first ReadRows
  ULONG m_references = 1;
  std::string m_lastError;
};

// Opens the image file at `path` (UTF-8). The image has one reference, the
// caller's, given back with Release. Null, with the reason in *error, for a
// missing, truncated or damaged file, a format or form no reader takes, an
// image with no pixels or too large to draw, a placement that is not
// finite and positive, or an empty destination rectangle, both a placement
// and a destination, a transparent entry other than -1, 0 and 1 or given
// for an image of more than 1 bit, or an interlaced PNG above the banding
// threshold.
FileHostImage* OpenFileHostImage(const std::string& path, const FileHostImageOptions& options, std::string* error);
