// A PNG encoder for small images that needs no compression library: the
// image data goes in stored (uncompressed) deflate blocks. An image with at
// most 256 colours is written with a palette at the smallest bit depth that
// holds them (1, 2, 4 or 8 bits), which keeps small drawings to a few KB;
// any other is written as 8-bit RGB.
#pragma once

#include <cstdint>
#include <vector>

// Encodes `width` x `height` pixels given row by row as 0x00RRGGBB (the top
// byte is ignored) into `png`. Returns false, leaving `png` empty, when the
// size is not positive, `pixels` holds fewer than width * height values, or
// the encoded size would not fit in 32 bits.
bool EncodeStoredPng(int width, int height, const std::vector<uint32_t>& pixels, std::vector<uint8_t>* png);
