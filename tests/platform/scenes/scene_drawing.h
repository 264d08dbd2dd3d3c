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
inline void SelectAndDeleteOld(HDC dc, HGDIOBJ replacement) {
  DeleteObject(SelectObject(dc, replacement));
}

// A geometric pen with a solid colour and the given end cap and join.
inline HPEN GeometricPen(int width, DWORD capAndJoin, COLORREF colour) {
  LOGBRUSH brush = {BS_SOLID, colour, 0};
  return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | capAndJoin, static_cast<DWORD>(width), &brush, 0,
                      nullptr);
}
