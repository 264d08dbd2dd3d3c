// ImageSource: one image file opened for reading its pixels in the DIB form
// of its layout(), a range of picture rows at a time, without holding the
// whole image. Picture rows count from the top of the picture, whatever the
// row order of the DIB; the caller places them in memory.
//
// A source reads from the file on every call; it keeps at most one row,
// strip or tile of the file's own form. A source that cannot read in bands
// (an interlaced PNG) answers CanReadInBands() false and reads only the
// whole picture, rows 0 to height - 1, in one call.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "image_layout.h"

class ImageSource {
 public:
  virtual ~ImageSource() = default;

  virtual const ImageLayout& layout() const = 0;
  virtual bool CanReadInBands() const = 0;

  // Writes picture rows top to top + count - 1, converted to the DIB row
  // form, picture row top + i at out + i * pitch (pitch may be negative,
  // its size at least the layout's row stride). The caller keeps the range
  // inside the picture and count at least 1. False, with the reason in
  // *error, when the file cannot be read (damaged or truncated past its
  // header); the rows not yet written are then left as they were.
  virtual bool ReadPictureRows(int top, int count, BYTE* out, std::ptrdiff_t pitch, std::string* error) = 0;
};

// Opens the file at `path` (UTF-8), telling its format from its first
// bytes: BMP, PNG or TIFF (classic or BigTIFF). Null, with the reason in *error, when the file
// is missing, of another format, or its header is damaged or describes an
// image that cannot be drawn (IsDrawableLayout).
std::unique_ptr<ImageSource> OpenImageSource(const std::string& path, std::string* error);
