// Paths: figures collected between BeginPath and EndPath, with lines and
// Bezier curves or the shapes Rectangle, Ellipse and RoundRect add, then
// filled, stroked, or both; and Bezier curves drawn directly.
#include "scene_drawing.h"

namespace {

// A closed figure of lines and one Bezier curve, and a square hole as a
// second figure, in the 32 x 32 cell at `left`.
void BuildPath(HDC dc, int left) {
  BeginPath(dc);
  MoveToEx(dc, left + 3, 28, nullptr);
  LineTo(dc, left + 3, 8);
  const POINT curve[3] = {{left + 10, 0}, {left + 24, 2}, {left + 28, 12}};
  PolyBezierTo(dc, curve, 3);
  LineTo(dc, left + 22, 28);
  CloseFigure(dc);
  MoveToEx(dc, left + 9, 14, nullptr);
  LineTo(dc, left + 17, 14);
  LineTo(dc, left + 17, 22);
  LineTo(dc, left + 9, 22);
  CloseFigure(dc);
  EndPath(dc);
}

// FillPath, StrokePath with a 3-pixel geometric pen, and StrokeAndFillPath
// with a cosmetic pen, left to right; ALTERNATE leaves the square a hole.
void DrawPathFillStroke(HDC dc) {
  HBRUSH brush = CreateSolidBrush(RGB(90, 170, 240));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HPEN wide = GeometricPen(3, PS_ENDCAP_ROUND | PS_JOIN_MITER, RGB(200, 40, 40));
  HPEN thin = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, wide);
  SetPolyFillMode(dc, ALTERNATE);
  BuildPath(dc, 0);
  FillPath(dc);
  BuildPath(dc, 32);
  StrokePath(dc);
  SelectObject(dc, thin);
  BuildPath(dc, 64);
  StrokeAndFillPath(dc);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(thin);
  DeleteObject(wide);
  DeleteObject(brush);
}

// PolyBezier with two joined cubic curves, and PolyBezierTo continuing from
// the current position, with a cosmetic pen.
void DrawPolyBezier(HDC dc) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  const POINT wave[7] = {{2, 16}, {8, 0}, {16, 0}, {20, 16}, {24, 32}, {32, 30}, {38, 14}};
  PolyBezier(dc, wave, 7);
  MoveToEx(dc, 40, 30, nullptr);
  const POINT loop[3] = {{70, 0}, {34, 0}, {62, 30}};
  PolyBezierTo(dc, loop, 3);
  LineTo(dc, 62, 2);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// Rectangle, Ellipse and RoundRect collected in paths: the three filled
// with FillPath, then again under AD_CLOCKWISE with StrokeAndFillPath and a
// 5-pixel geometric pen with round joins, and with a 4-pixel flat, mitred
// pen along odd-sized boxes.
void DrawShapesInPaths(HDC dc) {
  HBRUSH brush = CreateSolidBrush(RGB(90, 170, 240));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HPEN round = GeometricPen(5, PS_ENDCAP_ROUND | PS_JOIN_ROUND, RGB(200, 40, 40));
  HPEN flat = GeometricPen(4, PS_ENDCAP_FLAT | PS_JOIN_MITER, RGB(30, 120, 30));
  HGDIOBJ oldPen = SelectObject(dc, round);
  BeginPath(dc);
  Rectangle(dc, 2, 2, 29, 21);
  Ellipse(dc, 33, 2, 62, 29);
  RoundRect(dc, 66, 3, 94, 28, 13, 9);
  EndPath(dc);
  FillPath(dc);
  SetArcDirection(dc, AD_CLOCKWISE);
  BeginPath(dc);
  Rectangle(dc, 5, 36, 28, 58);
  Ellipse(dc, 36, 35, 59, 60);
  RoundRect(dc, 68, 36, 92, 59, 20, 16);
  EndPath(dc);
  StrokeAndFillPath(dc);
  SetArcDirection(dc, AD_COUNTERCLOCKWISE);
  SelectObject(dc, flat);
  BeginPath(dc);
  Rectangle(dc, 4, 66, 27, 91);
  Ellipse(dc, 35, 66, 60, 91);
  RoundRect(dc, 67, 67, 92, 90, 11, 25);
  EndPath(dc);
  StrokePath(dc);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(flat);
  DeleteObject(round);
  DeleteObject(brush);
}

const Scene kScenes[] = {
    {"path_fill_stroke", 96, 32, DrawPathFillStroke, nullptr, 0},
    {"poly_bezier", 64, 32, DrawPolyBezier, nullptr, 0},
    {"shapes_in_paths", 96, 96, DrawShapesInPaths, nullptr, 0},
};

}  // namespace

const SceneGroup kPathScenes = {kScenes, SCENE_COUNT(kScenes)};
