#include "image_source.h"

#include <stdio.h>

#include <cstring>

#include "bmp_image_source.h"
#include "png_image_source.h"
#include "tiff_image_source.h"

std::unique_ptr<ImageSource> OpenImageSource(const std::string& path, std::string* error) {
  unsigned char magic[8] = {};
  size_t got = 0;
  if (FILE* file = fopen(path.c_str(), "rb")) {
    got = fread(magic, 1, sizeof(magic), file);
    fclose(file);
  } else {
    *error = "cannot open " + path + ": " + strerror(errno);
    return nullptr;
  }
  std::unique_ptr<ImageSource> source;
  if (got >= 2 && magic[0] == 'B' && magic[1] == 'M') {
    source = OpenBmpImageSource(path, error);
  } else if (got >= 8 && std::memcmp(magic, "\x89PNG\r\n\x1a\n", 8) == 0) {
    source = OpenPngImageSource(path, error);
  } else if (got >= 4 && (std::memcmp(magic, "II*\0", 4) == 0 || std::memcmp(magic, "MM\0*", 4) == 0 ||
                          std::memcmp(magic, "II+\0", 4) == 0 || std::memcmp(magic, "MM\0+", 4) == 0)) {
    // Classic TIFF (42) or BigTIFF (43), either byte order.
    source = OpenTiffImageSource(path, error);
  } else {
    *error = path + " is not a BMP, PNG or TIFF file";
    return nullptr;
  }
  if (!source) *error = path + ": " + *error;
  return source;
}
