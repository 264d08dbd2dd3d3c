#include "image_layout.h"

#include <limits>

bool IsDrawableLayout(const ImageLayout& layout, std::string* error) {
  if (layout.width <= 0 || layout.height <= 0) {
    *error = "the image has no pixels (" + std::to_string(layout.width) + " x " + std::to_string(layout.height) + ")";
    return false;
  }
  if (layout.PixelBytes() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    *error = "the image is too large to draw: " + std::to_string(layout.width) + " x " + std::to_string(layout.height) +
             " pixels of " + std::to_string(layout.bitCount) + " bits take " + std::to_string(layout.PixelBytes()) +
             " bytes, more than 2^31 - 1";
    return false;
  }
  return true;
}
