#include "host/metafile_input/page_mapping.h"

#include <algorithm>
#include <cstdlib>

namespace metafile_input {

namespace {

// Units of the fixed modes per inch (MM_LOMETRIC: 254 tenths of a
// millimetre an inch, and so on).
double UnitsPerInch(int mode) {
  switch (mode) {
    case MM_LOMETRIC:
      return 254.0;
    case MM_HIMETRIC:
      return 2540.0;
    case MM_LOENGLISH:
      return 100.0;
    case MM_HIENGLISH:
      return 1000.0;
    case MM_TWIPS:
      return 1440.0;
    default:
      return 0.0;
  }
}

bool Scalable(int mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

}  // namespace

void PageMapping::SetMode(int newMode, const ReferenceDevice& device) {
  if (newMode < MM_TEXT || newMode > MM_ANISOTROPIC) return;
  mode = newMode;
  const double perInch = UnitsPerInch(mode);
  if (perInch > 0) {
    // Window units across the device's width and height: millimetres
    // turned into the mode's units.
    // Kept from 1 to 2^30 units, whatever size a damaged header claims.
    auto units = [perInch](LONG millimetres) {
      return static_cast<LONG>(std::clamp(millimetres * perInch / 25.4 + 0.5, 1.0, 1073741824.0));
    };
    windowExt = {units(device.millimetres.cx), units(device.millimetres.cy)};
    viewportExt = {device.pixels.cx, -device.pixels.cy};
  } else if (mode == MM_TEXT) {
    windowExt = {1, 1};
    viewportExt = {1, 1};
  }
}

bool PageMapping::SetWindowExt(SIZE ext) {
  if (!Scalable(mode) || ext.cx == 0 || ext.cy == 0) return false;
  windowExt = ext;
  return true;
}

bool PageMapping::SetViewportExt(SIZE ext) {
  if (!Scalable(mode) || ext.cx == 0 || ext.cy == 0) return false;
  viewportExt = ext;
  return true;
}

Affine PageMapping::Transform() const {
  double sx = static_cast<double>(viewportExt.cx) / windowExt.cx;
  double sy = static_cast<double>(viewportExt.cy) / windowExt.cy;
  if (mode == MM_ISOTROPIC) {
    // Both axes get the smaller magnitude, each keeping its sign.
    const double least = std::min(std::abs(sx), std::abs(sy));
    sx = sx < 0 ? -least : least;
    sy = sy < 0 ? -least : least;
  }
  return {sx, 0, 0, sy, viewportOrg.x - windowOrg.x * sx, viewportOrg.y - windowOrg.y * sy};
}

}  // namespace metafile_input
