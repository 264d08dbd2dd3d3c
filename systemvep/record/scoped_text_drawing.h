// ScopedTextDrawing: the device context set up for one run of text as
// bridge mode and the player draw it, for as long as the object lives.
//
// On construction, in this order: SetBkMode TRANSPARENT, SetTextAlign 24
// (TA_BASELINE | TA_LEFT, the current position not updated), SetTextColor
// of the given colour, then a font made by CreateFontIndirectW of the given
// LOGFONTW and selected. On destruction everything goes back in this
// order: the font it replaced selected back, the earlier text colour, text
// alignment and background mode, then the font deleted.
//
// A font GDI cannot make leaves the DC's font in use: nothing is selected,
// selected back or deleted for it. A font the DC refuses is deleted at
// once. The results of the other calls are not examined.
#pragma once

#include "windows.h"

class ScopedTextDrawing {
 public:
  ScopedTextDrawing(HDC dc, const LOGFONTW& font, COLORREF color);
  ~ScopedTextDrawing();
  ScopedTextDrawing(const ScopedTextDrawing&) = delete;
  ScopedTextDrawing& operator=(const ScopedTextDrawing&) = delete;

 private:
  HDC m_dc;
  int m_bkMode;
  UINT m_align;
  COLORREF m_color;
  HFONT m_font;
  HGDIOBJ m_replacedFont = nullptr;
};
