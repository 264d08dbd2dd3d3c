// SaveDC and RestoreDC: every attribute, selected object, transform and clip
// comes back, by a relative (negative) and by an absolute level.
#include "scene_drawing.h"

namespace {

// Squares drawn under a first state, under a changed state saved on top of
// it, under a third state, then again after RestoreDC(-1) and after
// RestoreDC with the first level: each shows the state it was drawn in.
void DrawSaveRestoreDc(HDC dc) {
  HPEN red = CreatePen(PS_SOLID, 1, RGB(220, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(40, 80, 220));
  HGDIOBJ oldPen = SelectObject(dc, red);
  HGDIOBJ oldBrush = SelectObject(dc, blue);
  Rectangle(dc, 2, 2, 14, 14);  // state 1 at (2,2)

  int first = SaveDC(dc);  // level 1 holds state 1
  HPEN green = GeometricPen(3, PS_ENDCAP_SQUARE | PS_JOIN_MITER, RGB(0, 160, 0));
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(120, 0, 120));
  SelectObject(dc, green);
  SelectObject(dc, hatch);
  SetBkColor(dc, RGB(255, 230, 120));
  SetBkMode(dc, OPAQUE);
  SetViewportOrgEx(dc, 16, 0, nullptr);
  IntersectClipRect(dc, 0, 0, 12, 30);  // device (16,0)-(28,30)
  Rectangle(dc, 2, 2, 14, 14);          // state 2 at (18,2), right column clipped

  SaveDC(dc);  // level 2 holds state 2
  HBRUSH yellow = CreateSolidBrush(RGB(250, 200, 0));
  SelectObject(dc, yellow);
  SetROP2(dc, R2_NOTXORPEN);
  SetWindowOrgEx(dc, -32, -16, nullptr);
  SelectClipRgn(dc, nullptr);
  Rectangle(dc, 2, 2, 14, 14);  // state 3 at (50,18)

  RestoreDC(dc, -1);             // back to state 2
  Rectangle(dc, 2, 16, 14, 28);  // state 2 at (18,16), clipped as before

  RestoreDC(dc, first);          // back to state 1
  Rectangle(dc, 34, 2, 46, 14);  // state 1 at (34,2)
  MoveToEx(dc, 0, 31, nullptr);
  LineTo(dc, 64, 31);  // no clip left: the whole row

  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(yellow);
  DeleteObject(hatch);
  DeleteObject(green);
  DeleteObject(blue);
  DeleteObject(red);
}

// A mapping mode, a world transform and the graphics mode saved and
// restored: the same square is drawn scaled and sheared inside the saved
// level, then plain after RestoreDC.
void DrawSaveRestoreTransform(HDC dc) {
  HBRUSH brush = CreateSolidBrush(RGB(60, 140, 220));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  SaveDC(dc);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 1, 1, nullptr);
  SetViewportExtEx(dc, 2, 2, nullptr);
  SetGraphicsMode(dc, GM_ADVANCED);
  XFORM shear = {1.0f, 0.0f, 0.5f, 1.0f, 4.0f, 0.0f};
  SetWorldTransform(dc, &shear);
  Rectangle(dc, 2, 2, 12, 12);  // device (4+2*(x+y/2), 2*y)
  RestoreDC(dc, -1);
  Rectangle(dc, 36, 2, 46, 12);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

const Scene kScenes[] = {
    {"save_restore_transform", 48, 32, DrawSaveRestoreTransform, nullptr, 0},
    {"save_restore_dc", 64, 32, DrawSaveRestoreDc, nullptr, 0},
};

}  // namespace

const SceneGroup kStateScenes = {kScenes, SCENE_COUNT(kScenes)};
