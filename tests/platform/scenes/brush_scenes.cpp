// Brushes: the six hatches aligned to the brush origin, monochrome pattern
// brushes in the text and background colours, PatBlt and FillRect.
#include "scene_drawing.h"

namespace {

const int kHatches[6] = {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};

// Top row: each hatch with an opaque background in the background colour;
// bottom row: the same hatches, transparent, over a grey stripe. The brush
// origin is moved off (0, 0).
void DrawHatchBrushes(HDC dc) {
  FillBox(dc, 0, 16, 96, 32, RGB(200, 200, 200));
  SetBrushOrgEx(dc, 3, 5, nullptr);
  SetBkColor(dc, RGB(255, 240, 120));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  for (int row = 0; row < 2; ++row) {
    SetBkMode(dc, row == 0 ? OPAQUE : TRANSPARENT);
    for (int i = 0; i < 6; ++i) {
      HBRUSH hatch = CreateHatchBrush(kHatches[i], RGB(0, 0, 160));
      SelectObject(dc, hatch);
      Rectangle(dc, i * 16 + 1, row * 16 + 1, i * 16 + 16, row * 16 + 16);
      SelectAndDeleteOld(dc, GetStockObject(WHITE_BRUSH));
    }
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}

// An 8 x 8 monochrome pattern, not symmetric so that its orientation and
// origin show: left with the default origin and one pair of text and
// background colours, right with the origin at (5, 3) and another pair.
void DrawPatternBrushMono(HDC dc) {
  // Rows of a 1-bit bitmap are padded to 16 bits.
  const BYTE rows[16] = {0x80, 0, 0xC0, 0, 0xE0, 0, 0xF0, 0, 0x88, 0, 0x84, 0, 0x82, 0, 0xFF, 0};
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(pattern);
  RECT left = {0, 0, 32, 32};
  RECT right = {32, 0, 64, 32};
  SetTextColor(dc, RGB(200, 0, 0));
  SetBkColor(dc, RGB(0, 0, 200));
  FillRect(dc, &left, brush);
  SetTextColor(dc, RGB(0, 150, 0));
  SetBkColor(dc, RGB(255, 230, 0));
  SetBrushOrgEx(dc, 5, 3, nullptr);
  FillRect(dc, &right, brush);
  DeleteObject(brush);
  DeleteObject(pattern);
}

// PatBlt with each pattern operation over a striped background, a negative
// width, and FillRect with solid, stock and hatched brushes.
void DrawPatBltFillRect(HDC dc) {
  for (int i = 0; i < 8; ++i) FillBox(dc, 0, i * 3, 64, i * 3 + 3, i % 2 ? RGB(40, 120, 200) : RGB(250, 250, 250));
  HBRUSH solid = CreateSolidBrush(RGB(230, 110, 20));
  HGDIOBJ oldBrush = SelectObject(dc, solid);
  const DWORD ops[5] = {PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS};
  for (int i = 0; i < 5; ++i) PatBlt(dc, 2 + i * 12, 2, 10, 20, ops[i]);
  PatBlt(dc, 62, 26, -8, 6, PATCOPY);  // negative width: x from 54 to 61

  SetBrushOrgEx(dc, 2, 1, nullptr);
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(120, 0, 120));
  SelectObject(dc, hatch);
  PatBlt(dc, 2, 26, 20, 20, PATCOPY);
  PatBlt(dc, 26, 26, 20, 8, PATINVERT);
  SelectObject(dc, oldBrush);

  RECT boxes[3] = {{26, 36, 36, 46}, {38, 36, 48, 46}, {50, 36, 62, 46}};
  FillRect(dc, &boxes[0], solid);
  FillRect(dc, &boxes[1], static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  FillRect(dc, &boxes[2], hatch);
  DeleteObject(hatch);
  DeleteObject(solid);
}

// FillRect and PatBlt given their corners the other way round: each fills
// from its first corner up to but not including its second, on each axis,
// whichever way they lie, in device pixels. Under MM_TEXT, then under a
// mapping that mirrors x, then one that mirrors x and scales by 1.5.
void DrawReversedRects(HDC dc) {
  const RECT rects[4] = {{2, 2, 12, 8}, {26, 2, 16, 8}, {30, 18, 40, 12}, {54, 18, 44, 12}};
  const COLORREF colours[3] = {RGB(230, 110, 20), RGB(40, 120, 200), RGB(60, 170, 80)};
  const int origins[3] = {0, 96, 96};
  const int windowExt[3] = {1, 1, 2};
  const int viewportExt[3] = {1, -1, -3};
  HBRUSH brush = CreateSolidBrush(RGB(150, 40, 150));
  for (int m = 0; m < 3; ++m) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, windowExt[m], windowExt[m], nullptr);
    SetViewportExtEx(dc, viewportExt[m], viewportExt[m] < 0 ? -viewportExt[m] : viewportExt[m], nullptr);
    SetViewportOrgEx(dc, origins[m], m * 20, nullptr);
    HBRUSH fill = CreateSolidBrush(colours[m]);
    for (const RECT& r : rects) FillRect(dc, &r, fill);
    HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, 58, 2, 5, 7, PATCOPY);
    PatBlt(dc, 62, 18, -5, -7, PATCOPY);
    SelectObject(dc, old);
    DeleteObject(fill);
  }
  SetMapMode(dc, MM_TEXT);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  DeleteObject(brush);
}

const Scene kScenes[] = {
    {"hatch_brushes", 96, 32, DrawHatchBrushes, nullptr, 0},
    {"pattern_brush_mono", 64, 32, DrawPatternBrushMono, nullptr, 0},
    {"patblt_fillrect", 64, 48, DrawPatBltFillRect, nullptr, 0},
    {"reversed_rects", 96, 64, DrawReversedRects, nullptr, 0},
};

}  // namespace

const SceneGroup kBrushScenes = {kScenes, SCENE_COUNT(kScenes)};
