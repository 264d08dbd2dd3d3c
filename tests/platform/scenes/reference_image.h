// Reads a stored reference image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads the PNG file at `path` (any colour type and bit depth libpng reads)
// into `pixels` as 0x00RRGGBB, row by row, and its size into `width` and
// `height`. Returns false with a reason in `error` when the file is missing
// or is not a readable PNG.
bool ReadReferenceImage(const std::string& path, int* width, int* height, std::vector<uint32_t>* pixels,
                        std::string* error);
