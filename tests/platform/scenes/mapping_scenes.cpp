// Mapping modes and world transforms: logical coordinates are mapped to
// device pixels before anything is rasterized.
#include "scene_drawing.h"

namespace {

void DrawMarks(HDC dc, COLORREF colour, const RECT& box, const POINT* triangle) {
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Rectangle(dc, box.left, box.top, box.right, box.bottom);
  Polygon(dc, triangle, 3);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

// MM_ANISOTROPIC with a window of 100 x 100 mapped to the 64 x 48 surface,
// y pointing up, and the window origin moved.
void DrawMapAnisotropic(HDC dc) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 64, -48, nullptr);
  SetViewportOrgEx(dc, 0, 48, nullptr);
  SetWindowOrgEx(dc, -5, 0, nullptr);
  const RECT box = {10, 10, 40, 60};
  const POINT triangle[3] = {{50, 10}, {90, 10}, {70, 90}};
  DrawMarks(dc, RGB(60, 140, 220), box, triangle);
  MoveToEx(dc, -5, 95, nullptr);
  LineTo(dc, 95, 70);
}

// MM_ISOTROPIC: the 64 x 32 viewport asked for a square window is shrunk
// to keep one unit the same size in x and y.
void DrawMapIsotropic(HDC dc) {
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 64, 32, nullptr);
  SetViewportOrgEx(dc, 32, 16, nullptr);
  const RECT box = {-45, -45, 10, 10};
  const POINT triangle[3] = {{15, -40}, {48, -40}, {30, 45}};
  DrawMarks(dc, RGB(220, 120, 40), box, triangle);
}

// MM_LOMETRIC (0.1 mm per unit, y up) with the origin at the bottom left;
// the scale follows the device's reported size and resolution. A memory DC
// reports the screen's, which differ from one machine to the next, so every
// coordinate here lands well inside the same device pixel both on the screen
// our platform reports (1920 x 1080 pixels, 508 x 286 mm) and on the one the
// reference was painted on (1024 x 768 pixels, 271 x 203 mm).
void DrawMapLometric(HDC dc) {
  SetMapMode(dc, MM_LOMETRIC);
  SetViewportOrgEx(dc, 0, 48, nullptr);
  const RECT box = {10, 109, 71, 19};
  const POINT triangle[3] = {{92, 19}, {158, 19}, {121, 113}};
  DrawMarks(dc, RGB(40, 160, 90), box, triangle);
}

XFORM Make(FLOAT m11, FLOAT m12, FLOAT m21, FLOAT m22, FLOAT dx, FLOAT dy) {
  XFORM x;
  x.eM11 = m11;
  x.eM12 = m12;
  x.eM21 = m21;
  x.eM22 = m22;
  x.eDx = dx;
  x.eDy = dy;
  return x;
}

// GM_ADVANCED: a rectangle rotated by 30 degrees about the centre, then
// scaled by half first (left multiply), then moved in device space (right
// multiply), then drawn again after the identity is restored.
void DrawWorldTransform(HDC dc) {
  SetGraphicsMode(dc, GM_ADVANCED);
  const FLOAT c = 0.8660254f;
  const FLOAT s = 0.5f;
  XFORM rotate = Make(c, s, -s, c, 31.3f, 30.6f);
  SetWorldTransform(dc, &rotate);
  const POINT triangle[3] = {{-6, -6}, {6, -6}, {0, 5}};
  DrawMarks(dc, RGB(60, 140, 220), RECT{-22, -13, 22, 13}, triangle);

  XFORM half = Make(0.5f, 0, 0, 0.5f, 0, 0);
  ModifyWorldTransform(dc, &half, MWT_LEFTMULTIPLY);
  DrawMarks(dc, RGB(220, 60, 60), RECT{-22, -13, 22, 13}, triangle);

  XFORM move = Make(1, 0, 0, 1, 17.2f, 19.1f);
  ModifyWorldTransform(dc, &move, MWT_RIGHTMULTIPLY);
  DrawMarks(dc, RGB(40, 160, 90), RECT{-22, -13, 22, 13}, triangle);

  ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
  const POINT corner[3] = {{2, 12}, {12, 12}, {2, 2}};
  DrawMarks(dc, RGB(200, 160, 0), RECT{2, 2, 8, 8}, corner);
}

const Scene kScenes[] = {
    {"map_anisotropic", 64, 48, DrawMapAnisotropic, nullptr, 0},
    {"map_isotropic", 64, 32, DrawMapIsotropic, nullptr, 0},
    {"map_lometric", 64, 48, DrawMapLometric, nullptr, 0},
    {"world_transform", 64, 64, DrawWorldTransform, nullptr, 0},
};

}  // namespace

const SceneGroup kMappingScenes = {kScenes, SCENE_COUNT(kScenes)};
