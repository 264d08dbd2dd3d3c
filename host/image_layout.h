// ImageLayout: the DIB form in which the host hands an image's pixels to a
// driver: size, depth, row order, colour table and whether the background
// is transparent. Rows are padded to 32 bits; with topDown the first row in
// memory is the top of the picture, otherwise the bottom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "windows.h"

struct ImageLayout {
  int width = 0;
  int height = 0;    // always positive; the row order is topDown
  int bitCount = 0;  // 1, 4, 8, 24 or 32
  bool topDown = false;
  bool transparent = false;
  // The colour entries of an indexed image (2 for 1 bit, 16 for 4 bits,
  // 256 for 8 bits; unused entries black). Empty for 24 and 32 bits.
  std::vector<RGBQUAD> colors;

  // Bytes from one row to the next: bitCount x width bits rounded up to
  // 32. Computed in 64 bits, so any width and depth give the true figure.
  std::uint64_t RowStride() const { return (static_cast<std::uint64_t>(bitCount) * width + 31) / 32 * 4; }
  // Bytes of the whole pixel array.
  std::uint64_t PixelBytes() const { return RowStride() * static_cast<std::uint64_t>(height); }
};

// True when the platform can draw an image of this layout: at least one
// pixel each way, and a pixel array that a 32-bit signed count can cover
// (at most 2^31 - 1 bytes). Otherwise false, with the reason in *error.
bool IsDrawableLayout(const ImageLayout& layout, std::string* error);
