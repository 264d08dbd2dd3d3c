#include "gdi/pen.h"

#include <new>

#include "gdi/entry_point.h"

namespace gdi {

bool Pen::IsGeometric() const {
  if (IsExtended()) return (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  return width > 1;
}

}  // namespace gdi

using namespace gdi;

extern "C" {

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return InvalidParameter<HPEN>(nullptr);
  auto pen = std::unique_ptr<Pen>(new (std::nothrow) Pen(ObjectKind::Pen));
  if (pen) {
    pen->style = static_cast<DWORD>(style);
    // A negative width means the same width; Windows draws it so.
    pen->width = width < 0 ? (width == INT32_MIN ? INT32_MAX : -width) : width;
    pen->color = color & 0x00FFFFFF;
    pen->brush = {BS_SOLID, pen->color, 0};
  }
  return StoreNew<HPEN>(std::move(pen));
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* logPen) {
  if (!logPen) return InvalidParameter<HPEN>(nullptr);
  return CreatePen(static_cast<int>(logPen->lopnStyle), logPen->lopnWidth.x, logPen->lopnColor);
}

HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styleEntries) {
  if (!brush) return InvalidParameter<HPEN>(nullptr);
  DWORD lineStyle = style & PS_STYLE_MASK;
  DWORD type = style & PS_TYPE_MASK;
  DWORD cap = style & PS_ENDCAP_MASK;
  DWORD join = style & PS_JOIN_MASK;
  DWORD known = PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK | PS_TYPE_MASK;
  if ((style & ~known) != 0 || lineStyle > PS_ALTERNATE || (type != PS_COSMETIC && type != PS_GEOMETRIC) ||
      cap > PS_ENDCAP_FLAT || join > PS_JOIN_MITER)
    return InvalidParameter<HPEN>(nullptr);
  if (type == PS_COSMETIC) {
    // Cosmetic pens are one unit wide and drawn with a solid colour.
    if (width != 1 || brush->lbStyle != BS_SOLID || lineStyle == PS_INSIDEFRAME) return InvalidParameter<HPEN>(nullptr);
  } else {
    if (lineStyle == PS_ALTERNATE || width > 0x7FFFFFFF) return InvalidParameter<HPEN>(nullptr);
    if (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_HATCHED && brush->lbStyle != BS_NULL &&
        brush->lbStyle != BS_HOLLOW && brush->lbStyle != BS_PATTERN)
      return InvalidParameter<HPEN>(nullptr);
  }
  if (lineStyle == PS_USERSTYLE) {
    if (styleCount == 0 || styleCount > 16 || !styleEntries) return InvalidParameter<HPEN>(nullptr);
    uint64_t total = 0;
    for (DWORD i = 0; i < styleCount; ++i) total += styleEntries[i];
    if (total == 0) return InvalidParameter<HPEN>(nullptr);
  } else if (styleCount != 0 || styleEntries) {
    return InvalidParameter<HPEN>(nullptr);
  }
  auto pen = std::unique_ptr<Pen>(new (std::nothrow) Pen(ObjectKind::ExtPen));
  if (pen) {
    pen->style = style;
    pen->width = static_cast<int>(width);
    pen->brush = *brush;
    pen->color = brush->lbColor & 0x00FFFFFF;
    if (brush->lbStyle == BS_NULL) pen->style = (style & ~PS_STYLE_MASK) | PS_NULL;
    if (lineStyle == PS_USERSTYLE) pen->userStyle.assign(styleEntries, styleEntries + styleCount);
  }
  return StoreNew<HPEN>(std::move(pen));
}

}  // extern "C"
