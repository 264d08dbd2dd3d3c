// Small drawing helpers shared by the scenes; plain GDI calls only.
#pragma once

#include "scene.h"

// Fills the rectangle (left, top)-(right, bottom), right and bottom excluded,
// with a solid colour; the DC's selected brush is left as it was.
inline void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  RECT box = {left, top, right, bottom};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &box, brush);
  DeleteObject(brush);
}

// Selects `replacement` and deletes the object it replaced (which must be
// one the scene created).
inline void SelectAndDeleteOld(HDC dc, HGDIOBJ replacement) { DeleteObject(SelectObject(dc, replacement)); }

// A geometric pen of a solid colour; `style` holds the dash style (PS_SOLID
// when left out), the end cap and the join.
inline HPEN GeometricPen(int width, DWORD style, COLORREF colour) {
  LOGBRUSH brush = {BS_SOLID, colour, 0};
  return ExtCreatePen(PS_GEOMETRIC | style, static_cast<DWORD>(width), &brush, 0, nullptr);
}
