// Which pixels a filled shape covers: rectangles and polygons leave out their
// right and bottom edges, so shapes that share an edge neither overlap nor
// leave a gap; ALTERNATE and WINDING differ inside a self-intersecting star.
#include "scene_drawing.h"

namespace {

// Outlined, pen-less and FillRect rectangles, rectangles sharing edges, and a
// rectangle given with its corners swapped; single pixels at the border.
void DrawRectangleFillConvention(HDC dc) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HBRUSH red = CreateSolidBrush(RGB(220, 40, 40));
  HGDIOBJ oldBrush = SelectObject(dc, red);
  Rectangle(dc, 2, 2, 12, 10);
  Rectangle(dc, 36, 28, 26, 14);  // corners swapped: same as (26,14)-(36,28)

  SelectObject(dc, GetStockObject(NULL_PEN));
  HBRUSH blue = CreateSolidBrush(RGB(40, 60, 200));
  SelectObject(dc, blue);
  Rectangle(dc, 14, 2, 24, 10);  // without a pen the fill is one pixel smaller

  FillBox(dc, 26, 2, 36, 10, RGB(30, 160, 60));
  FillBox(dc, 2, 14, 10, 22, RGB(200, 120, 20));
  FillBox(dc, 10, 14, 18, 22, RGB(120, 20, 160));
  FillBox(dc, 2, 22, 18, 28, RGB(20, 150, 170));
  FillBox(dc, 40, 4, 40, 20, RGB(0, 0, 0));  // empty: draws nothing
  SetPixel(dc, 40, 2, RGB(0, 0, 0));
  SetPixel(dc, 47, 31, RGB(255, 0, 0));  // the last pixel of the surface
  SetPixel(dc, 48, 31, RGB(255, 0, 0));  // outside: draws nothing

  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(red);
  DeleteObject(blue);
  DeleteObject(pen);
}

// A fan of four triangles around a centre and two triangles sharing a
// diagonal, filled with an XOR pen: a pixel covered twice would show a
// third colour, a gap would stay white.
void DrawPolygonSharedEdges(HDC dc) {
  SelectObject(dc, GetStockObject(NULL_PEN));
  SetROP2(dc, R2_XORPEN);
  const POINT c = {24, 23};
  const POINT corners[4] = {{3, 4}, {45, 2}, {43, 44}, {2, 41}};
  const COLORREF colours[4] = {RGB(255, 0, 0), RGB(0, 200, 0), RGB(0, 0, 255), RGB(200, 200, 0)};
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  for (int i = 0; i < 4; ++i) {
    POINT triangle[3] = {c, corners[i], corners[(i + 1) % 4]};
    HBRUSH brush = CreateSolidBrush(colours[i]);
    SelectObject(dc, brush);
    Polygon(dc, triangle, 3);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
  }

  // Two triangles sharing a diagonal, in one PolyPolygon call: under
  // ALTERNATE a pixel inside both would be left out.
  const POINT pair[6] = {{48, 4}, {62, 4}, {49, 43}, {62, 4}, {62, 44}, {49, 43}};
  const INT counts[2] = {3, 3};
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  SelectObject(dc, magenta);
  PolyPolygon(dc, pair, counts, 2);
  SelectObject(dc, oldBrush);
  DeleteObject(magenta);
  SetROP2(dc, R2_COPYPEN);
}

// A five-pointed star drawn as one self-intersecting polygon: left under
// ALTERNATE (hollow centre), right under WINDING (filled centre).
void DrawStarFillModes(HDC dc) {
  const POINT star[5] = {{15, 2}, {23, 27}, {2, 12}, {28, 12}, {7, 27}};
  SelectObject(dc, GetStockObject(NULL_PEN));
  HBRUSH brush = CreateSolidBrush(RGB(30, 90, 180));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  SetPolyFillMode(dc, ALTERNATE);
  Polygon(dc, star, 5);
  POINT shifted[5];
  for (int i = 0; i < 5; ++i) shifted[i] = {star[i].x + 32, star[i].y};
  SetPolyFillMode(dc, WINDING);
  Polygon(dc, shifted, 5);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

// One triangle with edges of several slopes, filled without a pen (left),
// and filled then outlined along the same points with an inverting XOR pen
// (right): outline pixels on the fill turn white, those beside it black.
void DrawTriangleFillEdges(HDC dc) {
  const POINT triangle[4] = {{1, 1}, {14, 5}, {5, 14}, {1, 1}};
  SelectObject(dc, GetStockObject(NULL_PEN));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Polygon(dc, triangle, 3);
  POINT shifted[4];
  for (int i = 0; i < 4; ++i) shifted[i] = {triangle[i].x + 16, triangle[i].y};
  Polygon(dc, shifted, 3);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));  // XOR with white inverts
  HGDIOBJ oldPen = SelectObject(dc, pen);
  SetROP2(dc, R2_XORPEN);
  Polyline(dc, shifted, 4);
  SetROP2(dc, R2_COPYPEN);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

const Scene kScenes[] = {
    {"triangle_fill_edges", 32, 16, DrawTriangleFillEdges, nullptr, 0},
    {"rectangle_fill_convention", 48, 32, DrawRectangleFillConvention, nullptr, 0},
    {"polygon_shared_edges", 64, 48, DrawPolygonSharedEdges, nullptr, 0},
    {"star_fill_modes", 64, 32, DrawStarFillModes, nullptr, 0},
};

}  // namespace

const SceneGroup kFillScenes = {kScenes, SCENE_COUNT(kScenes)};
