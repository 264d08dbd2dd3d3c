// Logical palettes, as metafile records make them. The platform's surfaces
// are true colour, so a palette changes no pixel: it is kept as an object
// of its own kind only so that the records that change, select and delete
// it find it under the index they name.
#pragma once

#include <stdint.h>

#include <vector>

#include "gdi/handle_table.h"

namespace gdi {

// The most entries a logical palette holds (its count is 16 bits).
inline constexpr uint32_t kMaxPaletteEntries = 0xFFFF;

class Palette : public GdiObject {
 public:
  Palette() : GdiObject(ObjectKind::Palette) {}

  std::vector<uint32_t> entries;  // PALETTEENTRY: red, green, blue, flags bytes
};

}  // namespace gdi
