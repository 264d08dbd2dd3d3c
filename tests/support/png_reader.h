// Reads a PNG file back for tests, through libpng's simplified interface.
#pragma once

#include <png.h>
#include <stdint.h>

#include <string>
#include <vector>

struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;          // 3 bytes a pixel, rows top to bottom
  uint32_t At(int x, int y) const {  // 0x00RRGGBB
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  }
};

inline bool ReadPng(const std::string& path, PngPixels& out) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  bool ok = png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}
