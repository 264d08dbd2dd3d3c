// Geometric wide pens: end caps, line joins and the miter limit. Each wide
// stroke is traced again with a thin black pen along the same points, which
// shows where the cap or join lies relative to the path.
#include "scene_drawing.h"

namespace {

void TraceThin(HDC dc, const POINT* points, int count) {
  HPEN thin = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, thin);
  Polyline(dc, points, count);
  SelectObject(dc, old);
  DeleteObject(thin);
}

// Round, square and flat end caps, 7 pixels wide, on a horizontal and a
// slanted segment.
void DrawWidePenCaps(HDC dc) {
  const DWORD caps[3] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
  for (int i = 0; i < 3; ++i) {
    HPEN pen = GeometricPen(7, caps[i] | PS_JOIN_ROUND, RGB(60, 140, 220));
    HGDIOBJ old = SelectObject(dc, pen);
    const POINT flat[2] = {{8, 8 + i * 16}, {36, 8 + i * 16}};
    const POINT slant[2] = {{46, 3 + i * 16}, {57, 12 + i * 16}};
    Polyline(dc, flat, 2);
    Polyline(dc, slant, 2);
    SelectObject(dc, old);
    DeleteObject(pen);
    TraceThin(dc, flat, 2);
    TraceThin(dc, slant, 2);
  }
}

// Round, bevel and miter joins, 5 pixels wide with flat caps, on a zigzag
// and a right angle.
void DrawWidePenJoins(HDC dc) {
  const DWORD joins[3] = {PS_JOIN_ROUND, PS_JOIN_BEVEL, PS_JOIN_MITER};
  for (int i = 0; i < 3; ++i) {
    int y = i * 16;
    HPEN pen = GeometricPen(5, PS_ENDCAP_FLAT | joins[i], RGB(220, 120, 40));
    HGDIOBJ old = SelectObject(dc, pen);
    const POINT zigzag[4] = {{4, y + 13}, {15, y + 4}, {26, y + 13}, {37, y + 4}};
    const POINT corner[3] = {{44, y + 13}, {44, y + 4}, {60, y + 4}};
    Polyline(dc, zigzag, 4);
    Polyline(dc, corner, 3);
    SelectObject(dc, old);
    DeleteObject(pen);
    TraceThin(dc, zigzag, 4);
    TraceThin(dc, corner, 3);
  }
}

// The same sharp mitered V twice: left under the default miter limit (10),
// which keeps the spike; right under a limit of 1.5, which the spike exceeds,
// so the join is bevelled.
void DrawMiterLimit(HDC dc) {
  HPEN pen = GeometricPen(6, PS_ENDCAP_FLAT | PS_JOIN_MITER, RGB(40, 160, 90));
  HGDIOBJ old = SelectObject(dc, pen);
  const POINT left[3] = {{4, 30}, {14, 10}, {24, 30}};
  const POINT right[3] = {{36, 30}, {46, 10}, {56, 30}};
  Polyline(dc, left, 3);
  FLOAT previous = 0;
  SetMiterLimit(dc, 1.5f, &previous);
  Polyline(dc, right, 3);
  SetMiterLimit(dc, previous, nullptr);
  SelectObject(dc, old);
  DeleteObject(pen);
  TraceThin(dc, left, 3);
  TraceThin(dc, right, 3);
}

// Pens made by CreatePen: a 5-pixel solid pen (round caps and joins) on a
// polyline; Rectangle and Ellipse outlined with PS_SOLID (centred on the
// bounds) beside PS_INSIDEFRAME (kept inside them); and PS_NULL, which
// leaves the fill only.
void DrawCreatePenWidths(HDC dc) {
  HBRUSH brush = CreateSolidBrush(RGB(250, 220, 120));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HPEN solid = CreatePen(PS_SOLID, 5, RGB(40, 80, 200));
  HPEN inside = CreatePen(PS_INSIDEFRAME, 5, RGB(200, 40, 80));
  HGDIOBJ oldPen = SelectObject(dc, solid);
  const POINT bend[3] = {{5, 5}, {30, 9}, {12, 18}};
  Polyline(dc, bend, 3);
  Rectangle(dc, 36, 4, 50, 18);
  Ellipse(dc, 4, 24, 22, 42);
  SelectObject(dc, inside);
  Rectangle(dc, 50, 4, 64, 18);
  Ellipse(dc, 24, 24, 42, 42);
  SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 46, 26, 60, 40);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(inside);
  DeleteObject(solid);
  DeleteObject(brush);
}

// Geometric pens 3 pixels wide with dash styles and flat caps: each dash is
// a piece of the wide stroke, its length counted in pen widths.
void DrawGeometricDashes(HDC dc) {
  const DWORD styles[4] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
  for (int i = 0; i < 4; ++i) {
    HPEN pen = GeometricPen(3, styles[i] | PS_ENDCAP_FLAT | PS_JOIN_MITER, RGB(40, 60, 160));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 2, 4 + i * 7, nullptr);
    LineTo(dc, 94, 4 + i * 7);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
}

// The round tip of every width from 2 to 17: a figure of one point with
// round caps paints the tip alone.
void DrawRoundPenTips(HDC dc) {
  for (int width = 2; width <= 17; ++width) {
    HPEN pen = GeometricPen(width, PS_ENDCAP_ROUND, RGB(20 + 12 * width, 100, 220 - 10 * width));
    HGDIOBJ old = SelectObject(dc, pen);
    int i = width - 2;
    const POINT dot[2] = {{12 + (i % 4) * 24, 12 + (i / 4) * 24}, {12 + (i % 4) * 24, 12 + (i / 4) * 24}};
    Polyline(dc, dot, 2);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
}

// Sloped strokes in every width from 2 to 11 with each end cap and join: a
// V whose arms have slopes 4/9 and 9/4, its turn mitered, bevelled or
// round, in a 32 x 32 cell per pen. The sides of each arm lie on whole
// pixels, an arm of slope 3/4 included, whose exact side offsets are whole.
void DrawWidePenSlopes(HDC dc) {
  const DWORD caps[3] = {PS_ENDCAP_FLAT, PS_ENDCAP_SQUARE, PS_ENDCAP_ROUND};
  const DWORD joins[3] = {PS_JOIN_MITER, PS_JOIN_BEVEL, PS_JOIN_ROUND};
  for (int cell = 0; cell < 9; ++cell) {
    int left = (cell % 3) * 32, top = (cell / 3) * 32;
    int width = 2 + cell;
    HPEN pen = GeometricPen(width, caps[cell % 3] | joins[cell / 3], RGB(30 + 20 * cell, 90, 200 - 15 * cell));
    HGDIOBJ old = SelectObject(dc, pen);
    const POINT v[3] = {{left + 5, top + 9}, {left + 14, top + 13}, {left + 18, top + 4}};
    const POINT slope[2] = {{left + 8, top + 18}, {left + 24, top + 30}};
    const POINT corner[3] = {{left + 22, top + 6}, {left + 28, top + 6}, {left + 28, top + 22}};
    Polyline(dc, v, 3);
    Polyline(dc, slope, 2);
    Polyline(dc, corner, 3);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
}

// Dashed geometric pens on slopes: each style with flat, square and round
// caps (a capped dash keeps its length, its caps taking a width from it),
// a dash running round a corner with its join, and a closed dashed
// triangle whose last dash goes on round its first corner.
void DrawWidePenDashes(HDC dc) {
  const DWORD styles[4] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
  const DWORD caps[3] = {PS_ENDCAP_FLAT, PS_ENDCAP_SQUARE, PS_ENDCAP_ROUND};
  for (int i = 0; i < 4; ++i) {
    for (int c = 0; c < 3; ++c) {
      if (styles[i] == PS_DOT && caps[c] != PS_ENDCAP_FLAT) continue;  // see DrawRoundDots
      HPEN pen = GeometricPen(3 + c, styles[i] | caps[c] | PS_JOIN_MITER, RGB(40 + 60 * c, 60, 160 - 30 * i));
      HGDIOBJ old = SelectObject(dc, pen);
      int x = 4 + c * 30, y = 4 + i * 14;
      const POINT line[3] = {{x, y}, {x + 19, y + 7}, {x + 25, y + 1}};
      Polyline(dc, line, 3);
      SelectObject(dc, old);
      DeleteObject(pen);
    }
  }
  HPEN pen = GeometricPen(4, PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER, RGB(200, 60, 40));
  HGDIOBJ old = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  const POINT triangle[3] = {{60, 62}, {10, 60}, {38, 76}};
  Polygon(dc, triangle, 3);
  SelectObject(dc, oldBrush);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// PS_DOT with round and square caps: each dot is a dash of no length, its
// caps alone, one a pen width on from the last. Windows draws every dot;
// the reference GDI draws only the first dot of each segment, so the rest
// are tolerated (see the scene's table entry).
void DrawRoundDots(HDC dc) {
  const DWORD caps[2] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE};
  for (int c = 0; c < 2; ++c) {
    HPEN pen = GeometricPen(4, PS_DOT | caps[c], RGB(60, 120, 200));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 6, 6 + 12 * c, nullptr);
    LineTo(dc, 58, 6 + 12 * c);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
}

// Wide and thin geometric pens under MM_ANISOTROPIC: the pen widens by the
// x scale alone (1.5 here, though y is scaled by 2.5), rounding half up,
// and stays round; a pen scaled to a pixel draws thin lines, one area that
// an XOR pen paints once, keeping the last pixel of a slanting segment.
void DrawWidePenMapping(HDC dc) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 2, 2, nullptr);
  SetViewportExtEx(dc, 3, 5, nullptr);
  const DWORD caps[3] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
  for (int i = 0; i < 3; ++i) {
    HPEN pen = GeometricPen(3 + 2 * i, caps[i] | PS_JOIN_MITER, RGB(40, 80 + 50 * i, 200));
    HGDIOBJ old = SelectObject(dc, pen);
    const POINT v[3] = {{4 + 20 * i, 3}, {10 + 20 * i, 14}, {18 + 20 * i, 5}};
    Polyline(dc, v, 3);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  SetViewportExtEx(dc, 1, 1, nullptr);  // now a unit is half a pixel
  SetROP2(dc, R2_XORPEN);
  HPEN thin = GeometricPen(2, PS_ENDCAP_ROUND, RGB(200, 40, 40));
  HGDIOBJ old = SelectObject(dc, thin);
  const POINT zigzag[5] = {{10, 84}, {60, 100}, {20, 116}, {120, 116}, {80, 90}};
  Polyline(dc, zigzag, 5);
  const POINT back[3] = {{130, 84}, {180, 120}, {140, 92}};
  Polyline(dc, back, 3);
  SelectObject(dc, old);
  DeleteObject(thin);
  SetROP2(dc, R2_COPYPEN);
}

// User styles under MM_ANISOTROPIC with x scales of 2 and 1/2: the pen
// widens with the mapping but its style entries are device pixels, flat
// caps leaving them as they are and round ones adding half a width at each
// end of every dash.
void DrawUserStyleMapping(HDC dc) {
  const DWORD pattern[4] = {6, 6, 10, 3};
  const int windowExt[2] = {1, 2};
  const int viewportExt[2] = {2, 1};
  SetMapMode(dc, MM_ANISOTROPIC);
  for (int m = 0; m < 2; ++m) {
    SetWindowExtEx(dc, windowExt[m], 1, nullptr);
    SetViewportExtEx(dc, viewportExt[m], 1, nullptr);
    const DWORD caps[2] = {PS_ENDCAP_FLAT, PS_ENDCAP_ROUND};
    for (int c = 0; c < 2; ++c) {
      LOGBRUSH brush = {BS_SOLID, RGB(40 + 150 * c, 90, 200 - 120 * m), 0};
      HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | caps[c] | PS_JOIN_MITER, 3, &brush, 4, pattern);
      HGDIOBJ old = SelectObject(dc, pen);
      int y = 6 + 12 * (2 * m + c);
      const POINT line[3] = {{4 * windowExt[m] / viewportExt[m], y},
                             {60 * windowExt[m] / viewportExt[m], y},
                             {90 * windowExt[m] / viewportExt[m], y + 5}};
      Polyline(dc, line, 3);
      SelectObject(dc, old);
      DeleteObject(pen);
    }
  }
  SetMapMode(dc, MM_TEXT);
}

// Pens whose scaled width ends in a half, under x scales of 1.5 and -1.5
// (the second mirroring x): the width rounds as a coordinate does, halves
// up, so 3, 5 and 7 units come out 5, 8 and 11 pixels wide, and 4, 7 and 10
// mirrored.
void DrawMirroredPenWidths(HDC dc) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 2, 2, nullptr);
  for (int m = 0; m < 2; ++m) {
    SetViewportExtEx(dc, m == 0 ? 3 : -3, 3, nullptr);
    SetViewportOrgEx(dc, m == 0 ? 0 : 96, 0, nullptr);
    for (int i = 0; i < 3; ++i) {
      HPEN pen = GeometricPen(3 + 2 * i, PS_ENDCAP_FLAT | PS_JOIN_MITER, RGB(40 + 60 * i, 100, 200 - 80 * m));
      HGDIOBJ old = SelectObject(dc, pen);
      int y = 6 + 10 * i, x = m == 0 ? 4 : 34;
      const POINT v[3] = {{x, y}, {x + 26, y}, {x + 26, y + 6}};
      Polyline(dc, v, 3);
      SelectObject(dc, old);
      DeleteObject(pen);
    }
  }
  SetMapMode(dc, MM_TEXT);
  SetViewportOrgEx(dc, 0, 0, nullptr);
}

// Windows draws each dot of DrawRoundDots; the reference only a segment's first.
const SceneTolerance kRoundDotsTolerance[] = {
    {{8, 0, 64, 24}, 240, "dots after a segment's first: Windows draws them, the reference GDI leaves them out"},
};

const Scene kScenes[] = {
    {"geometric_dashes", 96, 32, DrawGeometricDashes, nullptr, 0},
    {"create_pen_widths", 64, 48, DrawCreatePenWidths, nullptr, 0},
    {"wide_pen_caps", 64, 48, DrawWidePenCaps, nullptr, 0},
    {"wide_pen_joins", 64, 48, DrawWidePenJoins, nullptr, 0},
    {"miter_limit", 64, 32, DrawMiterLimit, nullptr, 0},
    {"round_pen_tips", 96, 96, DrawRoundPenTips, nullptr, 0},
    {"wide_pen_slopes", 96, 96, DrawWidePenSlopes, nullptr, 0},
    {"wide_pen_dashes", 96, 80, DrawWidePenDashes, nullptr, 0},
    {"round_dots", 64, 24, DrawRoundDots, kRoundDotsTolerance, SCENE_COUNT(kRoundDotsTolerance)},
    {"wide_pen_mapping", 96, 64, DrawWidePenMapping, nullptr, 0},
    {"user_style_mapping", 96, 56, DrawUserStyleMapping, nullptr, 0},
    {"mirrored_pen_widths", 96, 64, DrawMirroredPenWidths, nullptr, 0},
};

}  // namespace

const SceneGroup kPenScenes = {kScenes, SCENE_COUNT(kScenes)};
