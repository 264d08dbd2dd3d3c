// Closed and open curves built from ellipses: Ellipse, RoundRect, Arc and Pie,
// with a pen outline and a brush interior.
#include "scene_drawing.h"

namespace {

// Ellipses of even, odd and tiny sizes, a circle, and two rounded
// rectangles.
void DrawEllipseRoundRect(HDC dc) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(120, 200, 120));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Ellipse(dc, 2, 2, 30, 20);
  Ellipse(dc, 33, 2, 38, 7);
  Ellipse(dc, 33, 10, 40, 21);
  Ellipse(dc, 44, 2, 61, 19);
  RoundRect(dc, 2, 24, 30, 46, 10, 8);
  RoundRect(dc, 34, 24, 62, 46, 20, 20);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  DeleteObject(pen);
}

// Arcs and pies drawn counterclockwise from the start radial to the end
// radial: a quarter arc, a three-quarter arc, and two pies.
void DrawArcPie(HDC dc) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 150));
  HBRUSH brush = CreateSolidBrush(RGB(240, 170, 60));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Arc(dc, 2, 2, 30, 30, 30, 16, 16, 2);
  Arc(dc, 6, 6, 26, 26, 16, 6, 26, 16);
  Pie(dc, 34, 2, 62, 30, 62, 30, 34, 2);
  Pie(dc, 66, 2, 94, 30, 80, 2, 94, 12);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  DeleteObject(pen);
}

const Scene kScenes[] = {
    {"ellipse_roundrect", 64, 48, DrawEllipseRoundRect, nullptr, 0},
    {"arc_pie", 96, 32, DrawArcPie, nullptr, 0},
};

}  // namespace

const SceneGroup kShapeScenes = {kScenes, SCENE_COUNT(kScenes)};
