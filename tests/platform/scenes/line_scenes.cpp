// Cosmetic lines: the pixels of a segment in every octant (its last pixel
// left out), joints of polylines drawn once, and the dash styles.
#include "scene_drawing.h"

namespace {

// Sixteen segments, each in its own 16 x 16 cell: two slopes (one with
// exact half-pixel ties, one without) in each of the eight octants.
void DrawLineOctants(HDC dc) {
  const POINT steps[2] = {{12, 6}, {11, 4}};
  const int signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  int cell = 0;
  for (int s = 0; s < 2; ++s) {
    for (int q = 0; q < 4; ++q) {
      for (int steep = 0; steep < 2; ++steep) {
        int dx = (steep ? steps[s].y : steps[s].x) * signs[q][0];
        int dy = (steep ? steps[s].x : steps[s].y) * signs[q][1];
        int left = (cell % 4) * 16;
        int top = (cell / 4) * 16;
        int x0 = left + 8 - dx / 2;
        int y0 = top + 8 - dy / 2;
        MoveToEx(dc, x0, y0, nullptr);
        LineTo(dc, x0 + dx, y0 + dy);
        ++cell;
      }
    }
  }
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// Polyline, LineTo and PolylineTo chains, and PolyPolyline drawn with an XOR pen: a joint
// drawn twice would come out white again.
void DrawPolylineJointsXor(HDC dc) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  SetROP2(dc, R2_XORPEN);
  const POINT zigzag[6] = {{2, 2}, {14, 8}, {3, 14}, {14, 14}, {14, 3}, {9, 12}};
  Polyline(dc, zigzag, 6);

  MoveToEx(dc, 18, 2, nullptr);
  LineTo(dc, 29, 2);
  LineTo(dc, 29, 13);
  LineTo(dc, 29, 13);                                   // zero length: draws nothing
  const POINT rest[3] = {{18, 13}, {18, 13}, {18, 2}};  // closes on the first pixel
  PolylineTo(dc, rest, 3);

  const POINT lines[7] = {{2, 18}, {13, 29}, {2, 29}, {16, 18}, {29, 22}, {16, 26}, {29, 30}};
  const DWORD counts[2] = {3, 4};
  PolyPolyline(dc, lines, counts, 2);
  SetROP2(dc, R2_COPYPEN);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// Each dash style on a horizontal line, first over the white background
// (transparent gaps), then with opaque gaps in the background colour, then
// along polylines whose pattern runs on round the corners.
void DrawDashStyles(HDC dc) {
  const COLORREF ink = RGB(0, 0, 120);
  const DWORD userStyle[4] = {5, 2, 1, 3};
  LOGBRUSH brush = {BS_SOLID, ink, 0};
  HPEN pens[6] = {
      CreatePen(PS_DASH, 1, ink),
      CreatePen(PS_DOT, 1, ink),
      CreatePen(PS_DASHDOT, 1, ink),
      CreatePen(PS_DASHDOTDOT, 1, ink),
      ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr),
      ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &brush, 4, userStyle),
  };
  HGDIOBJ oldPen = SelectObject(dc, pens[0]);
  SetBkColor(dc, RGB(255, 220, 60));
  for (int pass = 0; pass < 2; ++pass) {
    SetBkMode(dc, pass == 0 ? TRANSPARENT : OPAQUE);
    for (int i = 0; i < 6; ++i) {
      SelectObject(dc, pens[i]);
      int y = 2 + pass * 24 + i * 4;
      MoveToEx(dc, 1, y, nullptr);
      LineTo(dc, 63, y);
    }
  }
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < 6; ++i) {
    SelectObject(dc, pens[i]);
    int x = 2 + i * 10;
    const POINT zig[4] = {{x, 50}, {x + 7, 52}, {x + 1, 58}, {x + 8, 63}};
    Polyline(dc, zig, 4);
  }
  SelectObject(dc, oldPen);
  for (HPEN pen : pens) DeleteObject(pen);
}

const Scene kScenes[] = {
    {"line_octants", 64, 64, DrawLineOctants, nullptr, 0},
    {"polyline_joints_xor", 32, 32, DrawPolylineJointsXor, nullptr, 0},
    {"dash_styles", 64, 64, DrawDashStyles, nullptr, 0},
};

}  // namespace

const SceneGroup kLineScenes = {kScenes, SCENE_COUNT(kScenes)};
