// PageMapping: the page transform of a metafile's DC, from its mapping mode,
// window and viewport, onto the pixels of the metafile's reference device,
// as GDI defines the modes: MM_TEXT one pixel a unit; MM_LOMETRIC 0.1 mm,
// MM_HIMETRIC 0.01 mm, MM_LOENGLISH 0.01 inch, MM_HIENGLISH 0.001 inch and
// MM_TWIPS 1/1440 inch a unit, y upwards, the extents fixed by the device's
// size in millimetres and pixels; MM_ISOTROPIC and MM_ANISOTROPIC take the
// extents set, MM_ISOTROPIC shrinking the viewport's larger scale to the
// smaller one so that a unit is as long on both axes.
#pragma once

#include "host/metafile_input/affine.h"
#include "windows.h"

namespace metafile_input {

// The reference device: its size in pixels and millimetres (the
// metafile header's szlDevice and szlMillimeters).
struct ReferenceDevice {
  SIZE pixels = {1, 1};
  SIZE millimetres = {1, 1};
};

struct PageMapping {
  int mode = MM_TEXT;
  POINT windowOrg = {0, 0};
  SIZE windowExt = {1, 1};
  POINT viewportOrg = {0, 0};
  SIZE viewportExt = {1, 1};

  // Sets the mode; the fixed modes set their extents at once, as GDI does.
  void SetMode(int newMode, const ReferenceDevice& device);
  // The window extent is taken only in the two scalable modes, and never a
  // zero one (GDI refuses it); the same for the viewport. Both answer
  // whether the value was taken.
  bool SetWindowExt(SIZE ext);
  bool SetViewportExt(SIZE ext);
  // Logical units onto reference device pixels.
  Affine Transform() const;
};

}  // namespace metafile_input
