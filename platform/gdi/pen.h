// Pens: CreatePen's LOGPEN pens and ExtCreatePen's cosmetic and geometric
// pens, and what drawing needs to know of them.
#pragma once

#include <vector>

#include "gdi/handle_table.h"

namespace gdi {

class Pen : public GdiObject {
 public:
  explicit Pen(ObjectKind kind) : GdiObject(kind) {}

  DWORD style = PS_SOLID;  // the whole style word: type, end cap, join, line style
  int width = 0;           // logical units; 0 or 1 for cosmetic pens
  COLORREF color = 0;
  LOGBRUSH brush = {BS_SOLID, 0, 0};  // ExtCreatePen pens
  std::vector<DWORD> userStyle;       // PS_USERSTYLE dash and gap lengths
  bool isDcPen = false;               // the stock DC_PEN: its colour is the DC's

  bool IsExtended() const { return kind() == ObjectKind::ExtPen; }
  int LineStyle() const { return static_cast<int>(style & PS_STYLE_MASK); }
  bool IsNull() const { return LineStyle() == PS_NULL; }
  // Geometric pens are stroked as polygons (caps, joins, width in logical
  // units); cosmetic ones are drawn one device pixel wide.
  bool IsGeometric() const;
  int EndCap() const { return static_cast<int>(style & PS_ENDCAP_MASK); }
  int Join() const { return static_cast<int>(style & PS_JOIN_MASK); }
};

}  // namespace gdi
