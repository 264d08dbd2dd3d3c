// MetafileDcState: the attributes of the device context a metafile's records
// act on, kept by the converter as GDI keeps them, one copy per SaveDC
// level: the page mapping and world transform, the selected pen, brush and
// font as the records created them, the drawing modes, the text attributes,
// the current position and the clip region (device pixels of the page, in
// the companion library's standard form).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/metafile_input/affine.h"
#include "host/metafile_input/curve_figures.h"
#include "host/metafile_input/page_mapping.h"
#include "windows.h"

namespace metafile_input {

// A pen as a metafile record made it: logical width (0 for a cosmetic pen
// of one pixel), the GDI style bits and the user style entries.
struct MetafilePen {
  bool null = false;
  bool cosmetic = true;
  uint32_t style = PS_SOLID;
  double width = 0;
  COLORREF color = 0;
  std::vector<DWORD> entries;
};

// A brush: null (BS_NULL) or the LOGBRUSH the device function takes
// (BS_SOLID or BS_HATCHED).
struct MetafileBrush {
  bool null = false;
  LOGBRUSH brush = {BS_SOLID, RGB(255, 255, 255), 0};
};

// Polygons of device pixels whose union is the clip area.
using ClipArea = std::vector<std::vector<POINT>>;

struct MetafileDcState {
  PageMapping mapping;
  Affine world;
  int graphicsMode = GM_COMPATIBLE;
  MetafilePen pen;
  MetafileBrush brush;
  LOGFONTW font = {};
  int rop2 = R2_COPYPEN;
  int fillMode = ALTERNATE;
  COLORREF textColor = 0;
  uint32_t textAlign = TA_TOP | TA_LEFT;
  int bkMode = OPAQUE;
  DoublePoint position;
  bool clockwise = false;
  std::optional<ClipArea> clip;  // none: unclipped
};

}  // namespace metafile_input
