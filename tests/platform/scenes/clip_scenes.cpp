// Clipping: by region with each combination mode, by the rectangle calls,
// and by a path; the clip is kept in device coordinates and applies to fills
// and lines alike.
#include "scene_drawing.h"

namespace {

const int kModes[5] = {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY};

// Fills a whole 16 x 32 cell and crosses it with a line, under the DC's clip.
void PaintCell(HDC dc, int left, COLORREF colour) {
  FillBox(dc, left, 0, left + 16, 32, colour);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, left, 0, nullptr);
  LineTo(dc, left + 16, 32);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Cells 0-4: the clip is rectangle A, then ExtSelectClipRgn with rectangle B
// under AND, OR, XOR, DIFF and COPY. Cell 5: a triangle region selected and
// deleted before drawing (the DC keeps its own copy).
void DrawClipRegionModes(HDC dc) {
  for (int i = 0; i < 5; ++i) {
    int x = i * 16;
    HRGN a = CreateRectRgn(x + 2, 4, x + 10, 20);
    HRGN b = CreateRectRgn(x + 6, 12, x + 14, 28);
    SelectClipRgn(dc, a);
    ExtSelectClipRgn(dc, b, kModes[i]);
    DeleteObject(a);
    DeleteObject(b);
    PaintCell(dc, x, RGB(60, 120, 220));
    SelectClipRgn(dc, nullptr);
  }
  const POINT triangle[3] = {{82, 2}, {94, 16}, {83, 30}};
  HRGN shape = CreatePolygonRgn(triangle, 3, ALTERNATE);
  SelectClipRgn(dc, shape);
  DeleteObject(shape);
  PaintCell(dc, 80, RGB(220, 80, 60));
  SelectClipRgn(dc, nullptr);
}

// IntersectClipRect and ExcludeClipRect, given in logical coordinates while
// the viewport origin is moved; the origin is then put back before drawing,
// and the clip stays where it was set in device pixels.
void DrawClipRectCalls(HDC dc) {
  SetViewportOrgEx(dc, 2, 1, nullptr);
  IntersectClipRect(dc, 2, 3, 42, 43);  // device (4,4)-(44,44)
  ExcludeClipRect(dc, 10, 11, 18, 35);  // device (12,12)-(20,36)
  SetViewportOrgEx(dc, 0, 0, nullptr);
  ExcludeClipRect(dc, 28, 8, 36, 16);
  FillBox(dc, 0, 0, 48, 48, RGB(80, 180, 120));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, 0, 24, nullptr);
  LineTo(dc, 48, 24);
  MoveToEx(dc, 0, 2, nullptr);
  LineTo(dc, 46, 48);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Cells 0-4: the clip is rectangle A, then SelectClipPath with a triangle
// under AND, OR, XOR, DIFF and COPY. Cell 5: a self-intersecting star path
// under WINDING becomes the whole clip.
void DrawClipPathModes(HDC dc) {
  for (int i = 0; i < 5; ++i) {
    int x = i * 16;
    HRGN a = CreateRectRgn(x + 1, 2, x + 9, 18);
    SelectClipRgn(dc, a);
    DeleteObject(a);
    const POINT triangle[3] = {{x + 4, 8}, {x + 15, 14}, {x + 5, 30}};
    BeginPath(dc);
    Polygon(dc, triangle, 3);
    EndPath(dc);
    SelectClipPath(dc, kModes[i]);
    PaintCell(dc, x, RGB(150, 60, 200));
    SelectClipRgn(dc, nullptr);
  }
  const POINT star[5] = {{88, 1}, {94, 29}, {81, 11}, {95, 11}, {82, 29}};
  SetPolyFillMode(dc, WINDING);
  BeginPath(dc);
  Polygon(dc, star, 5);
  EndPath(dc);
  SelectClipPath(dc, RGN_COPY);
  PaintCell(dc, 80, RGB(200, 150, 30));
  SelectClipRgn(dc, nullptr);
}

// Polygon regions as clips: the five-pointed star under ALTERNATE (left) and
// WINDING (right), and two overlapping squares in one CreatePolyPolygonRgn
// call under ALTERNATE, whose overlap is left out (bottom right).
void DrawPolygonRegionModes(HDC dc) {
  const POINT star[5] = {{15, 2}, {23, 27}, {2, 12}, {28, 12}, {7, 27}};
  for (int mode = ALTERNATE; mode <= WINDING; ++mode) {
    POINT shifted[5];
    for (int i = 0; i < 5; ++i) shifted[i] = {star[i].x + (mode - ALTERNATE) * 32, star[i].y};
    HRGN region = CreatePolygonRgn(shifted, 5, mode);
    SelectClipRgn(dc, region);
    DeleteObject(region);
    FillBox(dc, 0, 0, 64, 32, RGB(30, 90, 180));
  }
  const POINT squares[8] = {{40, 20}, {52, 20}, {52, 30}, {40, 30}, {46, 24}, {60, 24}, {60, 31}, {46, 31}};
  const INT counts[2] = {4, 4};
  HRGN pair = CreatePolyPolygonRgn(squares, counts, 2, ALTERNATE);
  SelectClipRgn(dc, pair);
  DeleteObject(pair);
  FillBox(dc, 0, 0, 64, 32, RGB(220, 80, 60));
  SelectClipRgn(dc, nullptr);
}

const Scene kScenes[] = {
    {"polygon_region_modes", 64, 32, DrawPolygonRegionModes, nullptr, 0},
    {"clip_region_modes", 96, 32, DrawClipRegionModes, nullptr, 0},
    {"clip_rect_calls", 48, 48, DrawClipRectCalls, nullptr, 0},
    {"clip_path_modes", 96, 32, DrawClipPathModes, nullptr, 0},
};

}  // namespace

const SceneGroup kClipScenes = {kScenes, SCENE_COUNT(kScenes)};
