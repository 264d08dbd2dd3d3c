#include "record/thin_pen.h"

HPEN CreateThinPen(DWORD style, COLORREF color) {
  const DWORD lineStyle = style & PS_STYLE_MASK;
  return CreatePen(lineStyle <= PS_INSIDEFRAME ? static_cast<int>(lineStyle) : PS_SOLID, 1, color);
}
