// The metafile scenes: drawings recorded on a metafile DC (each family of
// records: lines and curves, closed shapes, paths, pens, brushes, ROP2
// modes, clipping, state, mapping modes, text, bitmaps), one drawing played
// into odd destination rectangles, the same drawing recorded in MM_TEXT and
// in each metric mapping mode, and metafiles written by code.
#include <cmath>
#include <initializer_list>

#include "metafile_scene.h"
#include "metafile_writer.h"
#include "scene_drawing.h"

namespace {

// ---- Helpers ---------------------------------------------------------------

// Draws `draw` with a solid cosmetic pen and a solid brush selected, then
// puts the DC's own back and deletes them.
template <typename Draw>
void WithPenAndBrush(HDC dc, HPEN pen, HBRUSH brush, Draw draw) {
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  draw();
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

HPEN Pen(COLORREF colour, int width = 1, int style = PS_SOLID) { return CreatePen(style, width, colour); }
HBRUSH Brush(COLORREF colour) { return CreateSolidBrush(colour); }

XFORM Transform(FLOAT m11, FLOAT m12, FLOAT m21, FLOAT m22, FLOAT dx, FLOAT dy) {
  XFORM x;
  x.eM11 = m11;
  x.eM12 = m12;
  x.eM21 = m21;
  x.eM22 = m22;
  x.eDx = dx;
  x.eDy = dy;
  return x;
}

// ---- Lines and curves --------------------------------------------------------

// LineTo in the eight octants from a centre, a polyline and a PolylineTo.
void RecordLines(HDC dc) {
  HPEN pen = Pen(RGB(0, 0, 160));
  HGDIOBJ old = SelectObject(dc, pen);
  const POINT ends[8] = {{30, 16}, {28, 4}, {16, 2}, {4, 6}, {2, 16}, {6, 28}, {16, 30}, {27, 27}};
  for (const POINT& end : ends) {
    MoveToEx(dc, 16, 16, nullptr);
    LineTo(dc, end.x, end.y);
  }
  const POINT zigzag[5] = {{36, 4}, {44, 28}, {50, 6}, {56, 30}, {61, 3}};
  Polyline(dc, zigzag, 5);
  MoveToEx(dc, 4, 44, nullptr);
  const POINT steps[4] = {{20, 36}, {34, 44}, {48, 36}, {60, 45}};
  PolylineTo(dc, steps, 4);
  LineTo(dc, 60, 38);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// PolyPolyline of three strokes and PolyPolygon of two overlapping figures
// in each fill mode.
void RecordPolyPoly(HDC dc) {
  WithPenAndBrush(dc, Pen(RGB(120, 0, 0)), Brush(RGB(250, 200, 80)), [&] {
    const POINT lines[7] = {{2, 2}, {20, 10}, {4, 14}, {24, 2}, {30, 14}, {8, 20}, {28, 22}};
    const DWORD lineCounts[3] = {3, 2, 2};
    PolyPolyline(dc, lines, lineCounts, 3);
    const POINT figures[8] = {{34, 2}, {62, 2}, {62, 22}, {34, 22}, {44, 8}, {54, 8}, {54, 30}, {44, 30}};
    const INT counts[2] = {4, 4};
    SetPolyFillMode(dc, ALTERNATE);
    PolyPolygon(dc, figures, counts, 2);
    POINT moved[8];
    for (int i = 0; i < 8; ++i) moved[i] = POINT{figures[i].x - 32, figures[i].y + 16};
    SetPolyFillMode(dc, WINDING);
    PolyPolygon(dc, moved, counts, 2);
  });
}

// A five-pointed star in ALTERNATE and in WINDING.
void RecordPolygonFillModes(HDC dc) {
  WithPenAndBrush(dc, Pen(RGB(0, 0, 0)), Brush(RGB(90, 160, 230)), [&] {
    POINT star[5];
    for (int i = 0; i < 5; ++i) {
      const double angle = -1.5707963 + i * 4 * 3.14159265 / 5;
      star[i] = POINT{static_cast<LONG>(std::lround(16 + 14 * std::cos(angle))),
                      static_cast<LONG>(std::lround(17 + 14 * std::sin(angle)))};
    }
    SetPolyFillMode(dc, ALTERNATE);
    Polygon(dc, star, 5);
    for (POINT& p : star) p.x += 32;
    SetPolyFillMode(dc, WINDING);
    Polygon(dc, star, 5);
  });
}

// PolyBezier, PolyBezierTo from the current position, and a closed curve.
void RecordBeziers(HDC dc) {
  HPEN pen = Pen(RGB(0, 110, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  const POINT s[7] = {{2, 30}, {10, 0}, {22, 44}, {30, 10}, {36, -6}, {46, 40}, {62, 6}};
  PolyBezier(dc, s, 7);
  MoveToEx(dc, 4, 44, nullptr);
  const POINT to[3] = {{20, 30}, {40, 60}, {60, 40}};
  PolyBezierTo(dc, to, 3);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// ---- Closed shapes -------------------------------------------------------------

void RecordRectangles(HDC dc) {
  WithPenAndBrush(dc, Pen(RGB(0, 0, 0)), Brush(RGB(120, 200, 120)), [&] {
    Rectangle(dc, 2, 2, 20, 14);
    Rectangle(dc, 24, 2, 27, 5);
    Rectangle(dc, 40, 14, 30, 2);  // corners given the other way round
    RoundRect(dc, 2, 20, 30, 44, 10, 8);
    RoundRect(dc, 34, 20, 62, 46, 30, 30);
    Ellipse(dc, 44, 2, 61, 17);
  });
}

void RecordEllipses(HDC dc) {
  WithPenAndBrush(dc, Pen(RGB(90, 0, 90)), Brush(RGB(240, 200, 240)), [&] {
    Ellipse(dc, 2, 2, 30, 20);
    Ellipse(dc, 33, 2, 38, 7);
    Ellipse(dc, 33, 10, 40, 21);
    Ellipse(dc, 44, 2, 61, 19);
    Ellipse(dc, 2, 24, 62, 46);
  });
}

// Arc, ArcTo (from a current position away from the arc's start), Chord and
// Pie, in the DC's arc direction.
void ArcFamily(HDC dc) {
  WithPenAndBrush(dc, Pen(RGB(0, 0, 150)), Brush(RGB(240, 170, 60)), [&] {
    Arc(dc, 2, 2, 30, 30, 30, 16, 16, 2);
    MoveToEx(dc, 2, 44, nullptr);
    ArcTo(dc, 34, 2, 62, 30, 62, 16, 34, 16);
    LineTo(dc, 62, 44);
    Chord(dc, 2, 32, 30, 60, 30, 32, 2, 60);
    Pie(dc, 34, 32, 62, 60, 62, 46, 48, 32);
  });
}
void RecordArcsCounterclockwise(HDC dc) { ArcFamily(dc); }
void RecordArcsClockwise(HDC dc) {
  SetArcDirection(dc, AD_CLOCKWISE);
  ArcFamily(dc);
}

// ---- Paths ---------------------------------------------------------------------

void Triangle(HDC dc, int x, int y) {
  MoveToEx(dc, x, y + 20, nullptr);
  LineTo(dc, x + 9, y);
  LineTo(dc, x + 18, y + 20);
  CloseFigure(dc);
}

// FillPath, StrokePath and StrokeAndFillPath of a triangle and an ellipse.
void RecordPathDrawing(HDC dc) {
  WithPenAndBrush(dc, GeometricPen(3, PS_ENDCAP_ROUND | PS_JOIN_ROUND, RGB(160, 0, 0)), Brush(RGB(100, 180, 240)), [&] {
    BeginPath(dc);
    Triangle(dc, 2, 2);
    Ellipse(dc, 2, 26, 20, 44);
    EndPath(dc);
    FillPath(dc);
    BeginPath(dc);
    Triangle(dc, 23, 2);
    Ellipse(dc, 23, 26, 41, 44);
    EndPath(dc);
    StrokePath(dc);
    BeginPath(dc);
    Triangle(dc, 44, 2);
    Ellipse(dc, 44, 26, 62, 44);
    EndPath(dc);
    StrokeAndFillPath(dc);
  });
}

// A curved path flattened and stroked, and a path begun then abandoned
// (AbortPath) before a plain line.
void RecordPathFlattenAbort(HDC dc) {
  WithPenAndBrush(dc, Pen(RGB(0, 0, 0)), Brush(RGB(200, 200, 0)), [&] {
    BeginPath(dc);
    MoveToEx(dc, 2, 40, nullptr);
    const POINT curve[3] = {{10, -10}, {30, 60}, {40, 8}};
    PolyBezierTo(dc, curve, 3);
    Arc(dc, 30, 20, 62, 46, 62, 33, 30, 33);
    EndPath(dc);
    FlattenPath(dc);
    StrokePath(dc);
    BeginPath(dc);
    Rectangle(dc, 10, 10, 50, 30);
    AbortPath(dc);
    MoveToEx(dc, 2, 46, nullptr);
    LineTo(dc, 62, 46);
  });
}

// A clip path of two ellipses selected with RGN_COPY, then a triangle path
// taken away (RGN_DIFF), then stripes across the whole picture.
void RecordClipPath(HDC dc) {
  BeginPath(dc);
  Ellipse(dc, 2, 2, 40, 46);
  Ellipse(dc, 26, 6, 62, 42);
  EndPath(dc);
  SetPolyFillMode(dc, WINDING);
  SelectClipPath(dc, RGN_COPY);
  BeginPath(dc);
  Triangle(dc, 22, 14);
  EndPath(dc);
  SelectClipPath(dc, RGN_DIFF);
  for (int i = 0; i < 8; ++i) FillBox(dc, 0, i * 6, 64, i * 6 + 3, RGB(40 + i * 25, 80, 200 - i * 20));
  FillBox(dc, 0, 3, 64, 4, RGB(0, 0, 0));
}

// ---- Pens ----------------------------------------------------------------------

// Cosmetic pens of every style and a few widths of CreatePen.
void RecordPenStyles(HDC dc) {
  const int styles[5] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
  for (int i = 0; i < 5; ++i) {
    HPEN pen = Pen(RGB(0, 40 * i, 200 - 30 * i), 1, styles[i]);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 2, 3 + i * 4, nullptr);
    LineTo(dc, 62, 3 + i * 4);
    MoveToEx(dc, 4 + i * 5, 24, nullptr);
    LineTo(dc, 10 + i * 5, 46);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  for (int width = 2; width <= 6; width += 2) {
    HPEN pen = Pen(RGB(200, 0, 0), width);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 34, 16 + width * 4, nullptr);
    LineTo(dc, 60, 24 + width * 3);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  HPEN nullPen = CreatePen(PS_NULL, 1, 0);
  HGDIOBJ old = SelectObject(dc, nullPen);
  Rectangle(dc, 34, 18, 44, 24);
  SelectObject(dc, old);
  DeleteObject(nullPen);
}

// Geometric pens: each end cap on an open stroke and each join on a corner.
void RecordPenCapsJoins(HDC dc) {
  const DWORD caps[3] = {PS_ENDCAP_FLAT, PS_ENDCAP_SQUARE, PS_ENDCAP_ROUND};
  const DWORD joins[3] = {PS_JOIN_MITER, PS_JOIN_BEVEL, PS_JOIN_ROUND};
  for (int i = 0; i < 3; ++i) {
    HPEN pen = GeometricPen(7, caps[i] | PS_JOIN_MITER, RGB(0, 90, 180));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 8, 8 + i * 12, nullptr);
    LineTo(dc, 26, 8 + i * 12);
    SelectObject(dc, old);
    DeleteObject(pen);
    HPEN joinPen = GeometricPen(6, PS_ENDCAP_FLAT | joins[i], RGB(180, 60, 0));
    old = SelectObject(dc, joinPen);
    const POINT corner[3] = {{36, 16 + i * 14}, {46, 4 + i * 14}, {58, 16 + i * 14}};
    Polyline(dc, corner, 3);
    SelectObject(dc, old);
    DeleteObject(joinPen);
  }
  SetMiterLimit(dc, 1.5f, nullptr);
  HPEN pen = GeometricPen(5, PS_ENDCAP_FLAT | PS_JOIN_MITER, RGB(0, 150, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  const POINT sharp[3] = {{4, 46}, {16, 38}, {28, 46}};
  Polyline(dc, sharp, 3);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Geometric dash styles at width 3, and user styles on a cosmetic and a
// geometric pen.
void RecordPenUserStyles(HDC dc) {
  const DWORD styles[4] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
  for (int i = 0; i < 4; ++i) {
    HPEN pen = GeometricPen(3, styles[i] | PS_ENDCAP_FLAT, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 2, 4 + i * 6, nullptr);
    LineTo(dc, 62, 4 + i * 6);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  const DWORD pattern[4] = {6, 2, 1, 3};
  LOGBRUSH brush = {BS_SOLID, RGB(200, 0, 100), 0};
  HPEN cosmetic = ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &brush, 4, pattern);
  HGDIOBJ old = SelectObject(dc, cosmetic);
  MoveToEx(dc, 2, 30, nullptr);
  LineTo(dc, 62, 34);
  SelectObject(dc, old);
  DeleteObject(cosmetic);
  HPEN geometric = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 4, &brush, 4, pattern);
  old = SelectObject(dc, geometric);
  MoveToEx(dc, 2, 42, nullptr);
  LineTo(dc, 62, 42);
  SelectObject(dc, old);
  DeleteObject(geometric);
}

// ---- Brushes -------------------------------------------------------------------

// A solid brush and the six hatch styles, with the background opaque and
// then transparent.
void RecordHatchBrushes(HDC dc) {
  SelectObject(dc, GetStockObject(NULL_PEN));
  HBRUSH solid = Brush(RGB(250, 180, 0));
  HGDIOBJ old = SelectObject(dc, solid);
  Rectangle(dc, 2, 2, 16, 22);
  SelectObject(dc, old);
  DeleteObject(solid);
  SetBkColor(dc, RGB(255, 240, 200));
  for (int i = 0; i < 6; ++i) {
    if (i == 3) SetBkMode(dc, TRANSPARENT);
    HBRUSH hatch = CreateHatchBrush(i, RGB(0, 0, 160));
    old = SelectObject(dc, hatch);
    Rectangle(dc, 18 + (i % 3) * 15, 2 + (i / 3) * 22, 32 + (i % 3) * 15, 22 + (i / 3) * 22);
    SelectObject(dc, old);
    DeleteObject(hatch);
  }
  SelectObject(dc, GetStockObject(BLACK_PEN));
}

// An 8 x 8 one-bit bitmap as a pattern brush: its 0 bits take the text
// colour and its 1 bits the background colour.
void RecordMonoPatternBrush(HDC dc) {
  const WORD rows[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0xFF};
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(bitmap);
  SetTextColor(dc, RGB(0, 0, 180));
  SetBkColor(dc, RGB(255, 230, 150));
  HGDIOBJ old = SelectObject(dc, brush);
  Rectangle(dc, 2, 2, 40, 30);
  Ellipse(dc, 30, 16, 62, 46);
  SelectObject(dc, old);
  DeleteObject(brush);
  DeleteObject(bitmap);
}

// A 4 x 4 24-bit DIB as a pattern brush (CreateDIBPatternBrushPt).
void RecordDibPatternBrush(HDC dc) {
  struct {
    BITMAPINFOHEADER header;
    uint8_t bits[4 * 12];
  } dib = {};
  dib.header.biSize = sizeof(BITMAPINFOHEADER);
  dib.header.biWidth = 4;
  dib.header.biHeight = 4;
  dib.header.biPlanes = 1;
  dib.header.biBitCount = 24;
  dib.header.biCompression = BI_RGB;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      uint8_t* p = dib.bits + y * 12 + x * 3;
      p[0] = static_cast<uint8_t>(x * 80);  // blue
      p[1] = static_cast<uint8_t>(y * 80);  // green
      p[2] = static_cast<uint8_t>((x + y) % 2 ? 240 : 40);
    }
  HBRUSH brush = CreateDIBPatternBrushPt(&dib, DIB_RGB_COLORS);
  HGDIOBJ old = SelectObject(dc, brush);
  Rectangle(dc, 2, 2, 40, 30);
  Ellipse(dc, 30, 16, 62, 46);
  SelectObject(dc, old);
  DeleteObject(brush);
}

// ---- ROP2 modes ------------------------------------------------------------------

// Two coloured bands, then a thick line in each of the sixteen modes across
// them.
void RecordRop2(HDC dc) {
  FillBox(dc, 0, 0, 64, 16, RGB(200, 60, 30));
  FillBox(dc, 0, 16, 64, 32, RGB(30, 120, 220));
  for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
    HPEN pen = Pen(RGB(90, 200, 40), 3);
    HGDIOBJ old = SelectObject(dc, pen);
    SetROP2(dc, mode);
    const int x = 2 + (mode - 1) * 4;
    MoveToEx(dc, x, 2, nullptr);
    LineTo(dc, x, 46);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
}

// ---- Clipping --------------------------------------------------------------------

void Stripes(HDC dc) {
  for (int i = 0; i < 12; ++i) FillBox(dc, i * 6, 0, i * 6 + 4, 48, RGB(20 * i, 100, 240 - 20 * i));
}

// IntersectClipRect, ExcludeClipRect and OffsetClipRgn, drawn through after
// each.
void RecordClipRects(HDC dc) {
  IntersectClipRect(dc, 4, 4, 40, 30);
  ExcludeClipRect(dc, 12, 10, 20, 18);
  Stripes(dc);
  OffsetClipRgn(dc, 20, 14);
  HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 0));
  RECT all = {0, 0, 64, 48};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
}

// A diamond region combined with the clip in each mode, in five bands.
void RecordClipRegionModes(HDC dc) {
  const int modes[5] = {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY};
  for (int i = 0; i < 5; ++i) {
    SaveDC(dc);
    IntersectClipRect(dc, i * 12 + 1, 2, i * 12 + 9, 46);
    const POINT diamond[4] = {{i * 12 + 5, 8}, {i * 12 + 12, 24}, {i * 12 + 5, 40}, {i * 12 - 2, 24}};
    HRGN region = CreatePolygonRgn(diamond, 4, ALTERNATE);
    ExtSelectClipRgn(dc, region, modes[i]);
    DeleteObject(region);
    FillBox(dc, i * 12 - 4, 0, i * 12 + 14, 48, RGB(40 * i, 160, 200 - 30 * i));
    RestoreDC(dc, -1);
  }
}

// ---- State -----------------------------------------------------------------------

// Nested SaveDC/RestoreDC: pens, brushes, a mapping and a clip set inside
// the saves, and drawings after each restore that must use what was there
// before.
void RecordSaveRestore(HDC dc) {
  HPEN outer = Pen(RGB(0, 0, 0));
  HBRUSH outerBrush = Brush(RGB(250, 220, 100));
  HGDIOBJ oldPen = SelectObject(dc, outer);
  HGDIOBJ oldBrush = SelectObject(dc, outerBrush);
  SaveDC(dc);
  HPEN red = Pen(RGB(220, 0, 0), 3);
  SelectObject(dc, red);
  SetViewportOrgEx(dc, 20, 10, nullptr);
  SaveDC(dc);
  IntersectClipRect(dc, 0, 0, 12, 12);
  HBRUSH blue = Brush(RGB(0, 80, 220));
  SelectObject(dc, blue);
  Rectangle(dc, 2, 2, 20, 20);
  RestoreDC(dc, -1);
  Rectangle(dc, 24, 2, 40, 16);  // red pen, yellow brush, moved
  RestoreDC(dc, -1);
  Rectangle(dc, 2, 30, 20, 46);  // black pen, yellow brush, not moved
  SaveDC(dc);
  SaveDC(dc);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 1, 1, nullptr);
  SetViewportExtEx(dc, 2, 2, nullptr);
  RestoreDC(dc, -2);  // both levels at once
  Ellipse(dc, 26, 30, 42, 46);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(outer);
  DeleteObject(outerBrush);
  DeleteObject(red);
  DeleteObject(blue);
}

void Marks(HDC dc, COLORREF colour, const RECT& box, const POINT* triangle) {
  WithPenAndBrush(dc, Pen(RGB(0, 0, 0)), Brush(colour), [&] {
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
    Polygon(dc, triangle, 3);
  });
}

// MM_ANISOTROPIC with y up and both origins moved, then MM_ISOTROPIC.
void RecordMappingModes(HDC dc) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 32, -48, nullptr);
  SetViewportOrgEx(dc, 0, 48, nullptr);
  SetWindowOrgEx(dc, -5, 0, nullptr);
  const POINT triangle[3] = {{50, 10}, {90, 10}, {70, 90}};
  Marks(dc, RGB(60, 140, 220), RECT{10, 10, 40, 60}, triangle);
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 32, 20, nullptr);
  SetViewportOrgEx(dc, 48, 24, nullptr);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  const POINT triangle2[3] = {{15, -40}, {48, -40}, {30, 45}};
  Marks(dc, RGB(220, 120, 40), RECT{-45, -45, 10, 10}, triangle2);
}

// SetWorldTransform, ModifyWorldTransform on both sides, and back to the
// identity.
void RecordWorldTransforms(HDC dc) {
  SetGraphicsMode(dc, GM_ADVANCED);
  XFORM rotate = Transform(0.8660254f, 0.5f, -0.5f, 0.8660254f, 31.3f, 24.6f);
  SetWorldTransform(dc, &rotate);
  const POINT triangle[3] = {{-6, -6}, {6, -6}, {0, 5}};
  Marks(dc, RGB(60, 140, 220), RECT{-22, -13, 22, 13}, triangle);
  XFORM half = Transform(0.5f, 0, 0, 0.5f, 0, 0);
  ModifyWorldTransform(dc, &half, MWT_LEFTMULTIPLY);
  Marks(dc, RGB(220, 60, 60), RECT{-22, -13, 22, 13}, triangle);
  XFORM move = Transform(1, 0, 0, 1, 17.2f, 15.1f);
  ModifyWorldTransform(dc, &move, MWT_RIGHTMULTIPLY);
  Marks(dc, RGB(40, 160, 90), RECT{-22, -13, 22, 13}, triangle);
  ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
  const POINT corner[3] = {{2, 12}, {12, 12}, {2, 2}};
  Marks(dc, RGB(200, 160, 0), RECT{2, 2, 8, 8}, corner);
}

// ---- The frame -------------------------------------------------------------------

// A picture that shows where its frame's edges went: a box on the frame's
// edge pixels (0, 0)-(31, 23) of a 32 x 24 pixel frame, a diagonal from the
// top left, a filled counterclockwise pie in the top left quarter, and a
// counterclockwise arc in the bottom right.
void RecordFramePicture(HDC dc) {
  WithPenAndBrush(dc, Pen(RGB(0, 0, 0)), Brush(RGB(250, 200, 60)), [&] {
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, 32, 24);
    MoveToEx(dc, 1, 1, nullptr);
    LineTo(dc, 12, 9);
  });
  WithPenAndBrush(dc, Pen(RGB(0, 0, 200)), Brush(RGB(120, 220, 120)), [&] {
    Pie(dc, 14, 2, 28, 14, 28, 8, 21, 2);   // the quarter from 3 to 12 o'clock, drawn counterclockwise
    Arc(dc, 4, 12, 18, 22, 18, 17, 4, 17);  // the upper half, counterclockwise
  });
  FillBox(dc, 26, 18, 30, 22, RGB(200, 0, 0));
}

// ---- Metric mapping modes --------------------------------------------------------

// One drawing, given in pixels of the reference device from the top left,
// drawn through whichever mapping mode is set: each point is turned into
// logical units with the DC's own DPtoLP.
void MappedPicture(HDC dc) {
  auto at = [dc](int x, int y) {
    POINT p = {x, y};
    DPtoLP(dc, &p, 1);
    return p;
  };
  const POINT a = at(2, 2), b = at(30, 22), c = at(6, 6), d = at(26, 18);
  WithPenAndBrush(dc, Pen(RGB(0, 0, 0)), Brush(RGB(120, 200, 240)), [&] {
    Rectangle(dc, a.x, a.y, b.x, b.y);
    Ellipse(dc, c.x, c.y, d.x, d.y);
  });
  const POINT s = at(4, 20), e = at(28, 4);
  HPEN pen = Pen(RGB(200, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, s.x, s.y, nullptr);
  LineTo(dc, e.x, e.y);
  SelectObject(dc, old);
  DeleteObject(pen);
}
template <int kMode>
void RecordInMode(HDC dc) {
  SetMapMode(dc, kMode);
  MappedPicture(dc);
}

// ---- Text ------------------------------------------------------------------------

HFONT Font(const WCHAR* face, int height, int escapement = 0) {
  LOGFONTW font = {};
  font.lfHeight = height;
  font.lfEscapement = escapement;
  font.lfOrientation = escapement;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = NONANTIALIASED_QUALITY;
  for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i) font.lfFaceName[i] = face[i];
  return CreateFontIndirectW(&font);
}

void TextRuns(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  HFONT sans = Font(TEXT("Liberation Sans"), -14);
  HGDIOBJ old = SelectObject(dc, sans);
  SetTextColor(dc, RGB(0, 0, 160));
  ExtTextOutW(dc, 2, 2, 0, nullptr, TEXT("Hag"), 3, nullptr);
  HFONT serif = Font(TEXT("Liberation Serif"), -11, 300);
  SelectObject(dc, serif);
  SetTextColor(dc, RGB(160, 0, 0));
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(255, 230, 160));
  ExtTextOutW(dc, 30, 22, 0, nullptr, TEXT("Tw"), 2, nullptr);
  HFONT mono = Font(TEXT("Liberation Mono"), -10);
  SelectObject(dc, mono);
  SetTextColor(dc, RGB(0, 120, 0));
  const RECT clip = {2, 34, 40, 44};
  ExtTextOutW(dc, 2, 32, ETO_CLIPPED | ETO_OPAQUE, &clip, TEXT("mono"), 4, nullptr);
  SelectObject(dc, old);
  DeleteObject(sans);
  DeleteObject(serif);
  DeleteObject(mono);
}

// Upright text on paper: "Hag" in the face's own advances, and "Box" in an
// ETO_OPAQUE rectangle larger than its cells.
void TextOnPaper(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  HFONT sans = Font(TEXT("Liberation Sans"), -14);
  HGDIOBJ old = SelectObject(dc, sans);
  SetTextColor(dc, RGB(0, 0, 160));
  ExtTextOutW(dc, 3, 3, 0, nullptr, TEXT("Hag"), 3, nullptr);
  SetTextColor(dc, RGB(0, 120, 0));
  SetBkColor(dc, RGB(200, 230, 255));
  const RECT paper = {4, 24, 44, 44};
  ExtTextOutW(dc, 8, 27, ETO_OPAQUE, &paper, TEXT("Box"), 3, nullptr);
  SelectObject(dc, old);
  DeleteObject(sans);
}

// Text turned by its escapement: 90 and 45 degrees.
void TextTurned(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  HFONT up = Font(TEXT("Liberation Sans"), -12, 900);
  HGDIOBJ old = SelectObject(dc, up);
  SetTextColor(dc, RGB(0, 0, 160));
  ExtTextOutW(dc, 4, 44, 0, nullptr, TEXT("Up"), 2, nullptr);
  HFONT slant = Font(TEXT("Liberation Sans"), -12, 450);
  SelectObject(dc, slant);
  SetTextColor(dc, RGB(160, 0, 0));
  ExtTextOutW(dc, 22, 40, 0, nullptr, TEXT("Slant"), 5, nullptr);
  SelectObject(dc, old);
  DeleteObject(up);
  DeleteObject(slant);
}

// ---- Bitmaps ------------------------------------------------------------------------

// BitBlt from a 32-bit memory DC and StretchBlt from a 1-bit one.
void RecordBlits(HDC dc) {
  HDC colour = CreateCompatibleDC(nullptr);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 8;
  info.bmiHeader.biHeight = -8;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP colourBitmap = CreateDIBSection(colour, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  for (int i = 0; i < 64; ++i)
    static_cast<uint32_t*>(bits)[i] = static_cast<uint32_t>(((i % 8) * 30) << 16 | ((i / 8) * 30) << 8 | 200);
  HGDIOBJ oldColour = SelectObject(colour, colourBitmap);
  BitBlt(dc, 2, 2, 8, 8, colour, 0, 0, SRCCOPY);
  StretchBlt(dc, 14, 2, 16, 20, colour, 0, 0, 8, 8, SRCCOPY);
  HDC mono = CreateCompatibleDC(nullptr);
  const WORD rows[8] = {0x18, 0x3C, 0x7E, 0xFF, 0x18, 0x18, 0x18, 0x18};
  HBITMAP monoBitmap = CreateBitmap(8, 8, 1, 1, rows);
  HGDIOBJ oldMono = SelectObject(mono, monoBitmap);
  SetTextColor(dc, RGB(0, 0, 150));
  SetBkColor(dc, RGB(250, 240, 180));
  StretchBlt(dc, 34, 2, 24, 24, mono, 0, 0, 8, 8, SRCCOPY);
  BitBlt(dc, 2, 30, 8, 8, mono, 0, 0, SRCCOPY);
  SelectObject(mono, oldMono);
  DeleteObject(monoBitmap);
  DeleteDC(mono);
  SelectObject(colour, oldColour);
  DeleteObject(colourBitmap);
  DeleteDC(colour);
}

// StretchDIBits of 1, 8, 24 and 32-bit DIBs, each 4 x 4 stretched to 12 x 12.
void RecordStretchDibits(HDC dc) {
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
  } info = {};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = 4;
  info.header.biHeight = 4;
  info.header.biPlanes = 1;
  info.header.biCompression = BI_RGB;
  for (int i = 0; i < 256; ++i)
    info.colours[i] = RGBQUAD{static_cast<BYTE>(i * 7), static_cast<BYTE>(255 - i * 3), static_cast<BYTE>(i * 13), 0};
  uint8_t bits[64];
  const int depths[4] = {1, 8, 24, 32};
  for (int k = 0; k < 4; ++k) {
    info.header.biBitCount = static_cast<WORD>(depths[k]);
    // The colour count given, not left 0: the reference GDI fails on an
    // 8-bit DIB whose table size it must work out itself.
    info.header.biClrUsed = depths[k] <= 8 ? 1u << depths[k] : 0;
    for (int i = 0; i < 64; ++i) bits[i] = static_cast<uint8_t>(i * 37 + k * 11);
    StretchDIBits(dc, 2 + k * 15, 2, 12, 12, 0, 0, 4, 4, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                  SRCCOPY);
  }
}

// ---- Written metafiles ----------------------------------------------------------------

// Records of 32-bit points where the 16-bit form would fit: EMR_POLYLINE,
// EMR_POLYGON, EMR_POLYBEZIER, EMR_POLYPOLYGON, and a pen and brush made and
// selected by index.
std::vector<uint8_t> WriteLongPoints() {
  MetafileWriter w(0, 0, 1694, 1270, 3);                                    // 64 x 48 pixels of the reference device
  w.Record(38).Dword(1).Dword(PS_SOLID).Pair(1, 0).Dword(RGB(0, 0, 160));   // EMR_CREATEPEN #1
  w.Record(39).Dword(2).Dword(BS_SOLID).Dword(RGB(250, 200, 80)).Dword(0);  // EMR_CREATEBRUSHINDIRECT #2
  w.Record(37).Dword(1);                                                    // EMR_SELECTOBJECT
  w.Record(37).Dword(2);
  w.Record(4).Rect(2, 2, 30, 20).Dword(4).Pair(2, 2).Pair(30, 8).Pair(4, 14).Pair(30, 20);     // EMR_POLYLINE
  w.Record(3).Rect(34, 2, 62, 22).Dword(3).Pair(34, 22).Pair(48, 2).Pair(62, 22);              // EMR_POLYGON
  w.Record(2).Rect(2, 24, 30, 46).Dword(4).Pair(2, 46).Pair(8, 16).Pair(24, 54).Pair(30, 24);  // EMR_POLYBEZIER
  w.Record(8)  // EMR_POLYPOLYGON: two squares overlapping, ALTERNATE
      .Rect(34, 26, 62, 46)
      .Dword(2)
      .Dword(8)
      .Dword(4)
      .Dword(4)
      .Pair(34, 26)
      .Pair(54, 26)
      .Pair(54, 42)
      .Pair(34, 42)
      .Pair(42, 30)
      .Pair(62, 30)
      .Pair(62, 46)
      .Pair(42, 46);
  w.Record(37).Dword(0x80000000u | BLACK_PEN);  // stock objects back before the deletes
  w.Record(37).Dword(0x80000000u | WHITE_BRUSH);
  w.Record(40).Dword(1);  // EMR_DELETEOBJECT
  w.Record(40).Dword(2);
  return w.Finish(2, 2, 62, 46);
}

// Records in orders a recording GDI would not write: an object deleted
// while still selected and its index made again, a stock pen selected by
// index, the current position moved inside a bracket of state records,
// SaveDC with no RestoreDC left open at the end, and a path begun twice.
std::vector<uint8_t> WriteUnusualOrder() {
  MetafileWriter w(0, 0, 1694, 1270, 2);
  w.Record(38).Dword(1).Dword(PS_SOLID).Pair(3, 0).Dword(RGB(200, 0, 0));  // red pen #1, width 3
  w.Record(37).Dword(1);
  w.Record(40).Dword(1);     // deleted while selected: the DC keeps drawing with it
  w.Record(27).Pair(2, 4);   // EMR_MOVETOEX
  w.Record(54).Pair(62, 4);  // EMR_LINETO
  w.Record(38).Dword(1).Dword(PS_SOLID).Pair(1, 0).Dword(RGB(0, 0, 200));  // #1 made again, blue
  w.Record(37).Dword(1);
  w.Record(33);              // EMR_SAVEDC
  w.Record(27).Pair(2, 12);  // the current position set inside the save ...
  w.Record(34).Long(-1);     // EMR_RESTOREDC: ... is put back with it
  w.Record(54).Pair(62, 12);
  w.Record(59);  // EMR_BEGINPATH
  w.Record(27).Pair(10, 20);
  w.Record(54).Pair(50, 20);
  w.Record(59);  // begun again: the first figure is dropped
  w.Record(27).Pair(4, 40);
  w.Record(54).Pair(32, 22);
  w.Record(54).Pair(60, 40);
  w.Record(61);                     // EMR_CLOSEFIGURE
  w.Record(60);                     // EMR_ENDPATH
  w.Record(64).Rect(0, 0, 64, 48);  // EMR_STROKEPATH
  w.Record(37).Dword(0x80000000u | BLACK_PEN);
  w.Record(33);                                                                      // a save left open at the end
  w.Record(3).Rect(28, 30, 36, 38).Dword(3).Pair(28, 38).Pair(32, 30).Pair(36, 38);  // EMR_POLYGON
  return w.Finish(2, 2, 62, 46);
}

// Geometric pens as EMR_EXTCREATEPEN records (the reference GDI's own
// recorder writes them as EMR_CREATEPEN): each end cap, each join, a
// geometric dash style and a user style, 5 pixels wide.
std::vector<uint8_t> WriteExtPens() {
  MetafileWriter w(0, 0, 1694, 1270, 2);
  auto pen = [&w](uint32_t style, uint32_t width, uint32_t colour, std::initializer_list<uint32_t> dashes) {
    w.Record(95).Dword(1).Dword(0).Dword(0).Dword(0).Dword(0);  // EMR_EXTCREATEPEN #1, no DIB
    w.Dword(style).Dword(width).Dword(BS_SOLID).Dword(colour).Dword(0).Dword(static_cast<uint32_t>(dashes.size()));
    for (uint32_t d : dashes) w.Dword(d);
    w.Record(37).Dword(1);
  };
  auto done = [&w] {
    w.Record(37).Dword(0x80000000u | BLACK_PEN);
    w.Record(40).Dword(1);
  };
  const uint32_t caps[3] = {PS_ENDCAP_FLAT, PS_ENDCAP_SQUARE, PS_ENDCAP_ROUND};
  const uint32_t joins[3] = {PS_JOIN_MITER, PS_JOIN_BEVEL, PS_JOIN_ROUND};
  for (int i = 0; i < 3; ++i) {
    pen(PS_GEOMETRIC | caps[i] | PS_JOIN_MITER, 5, RGB(0, 90, 180), {});
    w.Record(27).Pair(6, 5 + i * 9);
    w.Record(54).Pair(24, 5 + i * 9);
    done();
    pen(PS_GEOMETRIC | PS_ENDCAP_FLAT | joins[i], 5, RGB(180, 60, 0), {});
    w.Record(4)
        .Rect(34, 4 + i * 10, 60, 12 + i * 10)
        .Dword(3)
        .Pair(34, 12 + i * 10)
        .Pair(46, 4 + i * 10)
        .Pair(58, 12 + i * 10);  // EMR_POLYLINE
    done();
  }
  pen(PS_GEOMETRIC | PS_DASHDOT | PS_ENDCAP_FLAT, 3, RGB(0, 0, 0), {});
  w.Record(27).Pair(2, 36);
  w.Record(54).Pair(62, 36);
  done();
  pen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 4, RGB(200, 0, 100), {6, 2, 1, 3});
  w.Record(27).Pair(2, 43);
  w.Record(54).Pair(62, 43);
  done();
  return w.Finish(2, 2, 62, 46);
}

// ---- Metric mapping modes with a reference device of its own -----------------------

// One picture written in MM_TEXT or a metric mapping mode on a reference
// device of 2000 x 1500 pixels, 200 x 150 mm (10 pixels a millimetre, not
// the playing DC's), with a frame of 32 x 24 mm: a square-cornered box from
// (2, 2) to (30, 22) mm as a polygon, an ellipse in (6, 6)-(26, 18) mm and a
// line from (4, 20) to (28, 4) mm, each given in the mode's own units
// (y up in the metric modes). Windows maps the frame onto the destination
// rectangle whatever the mode, so every mode gives the MM_TEXT picture.
std::vector<uint8_t> WriteMetricPicture(int mode, double unitsPerMm) {
  MetafileWriter w(0, 0, 3200, 2400, 4, 2000, 1500, 200, 150);
  const double ySign = mode == MM_TEXT ? 1 : -1;
  auto x = [unitsPerMm](double mm) { return static_cast<int32_t>(std::lround(mm * unitsPerMm)); };
  auto y = [unitsPerMm, ySign](double mm) { return static_cast<int32_t>(std::lround(ySign * mm * unitsPerMm)); };
  w.Record(17).Dword(static_cast<uint32_t>(mode));                           // EMR_SETMAPMODE
  w.Record(38).Dword(1).Dword(PS_SOLID).Pair(0, 0).Dword(RGB(0, 0, 0));      // EMR_CREATEPEN #1
  w.Record(39).Dword(2).Dword(BS_SOLID).Dword(RGB(120, 200, 240)).Dword(0);  // EMR_CREATEBRUSHINDIRECT #2
  w.Record(37).Dword(1);
  w.Record(37).Dword(2);
  w.Record(3).Rect(0, 0, 0, 0).Dword(4).Pair(x(2), y(2)).Pair(x(30), y(2)).Pair(x(30), y(22)).Pair(x(2), y(22));
  w.Record(42).Rect(x(6), y(6), x(26), y(18));                             // EMR_ELLIPSE
  w.Record(38).Dword(3).Dword(PS_SOLID).Pair(0, 0).Dword(RGB(200, 0, 0));  // #3
  w.Record(37).Dword(3);
  w.Record(27).Pair(x(4), y(20));
  w.Record(54).Pair(x(28), y(4));
  w.Record(37).Dword(0x80000000u | BLACK_PEN);
  w.Record(37).Dword(0x80000000u | WHITE_BRUSH);
  w.Record(40).Dword(1);
  w.Record(40).Dword(2);
  w.Record(40).Dword(3);
  return w.Finish(20, 20, 300, 220);
}
std::vector<uint8_t> WriteMetricText() { return WriteMetricPicture(MM_TEXT, 10); }
std::vector<uint8_t> WriteMetricLometric() { return WriteMetricPicture(MM_LOMETRIC, 10); }
std::vector<uint8_t> WriteMetricHimetric() { return WriteMetricPicture(MM_HIMETRIC, 100); }
std::vector<uint8_t> WriteMetricLoenglish() { return WriteMetricPicture(MM_LOENGLISH, 100 / 25.4); }
std::vector<uint8_t> WriteMetricHienglish() { return WriteMetricPicture(MM_HIENGLISH, 1000 / 25.4); }
std::vector<uint8_t> WriteMetricTwips() { return WriteMetricPicture(MM_TWIPS, 1440 / 25.4); }

// The graphics mode the records play in: the same rectangle, arc and
// ellipse written before any world transform record and again after an
// EMR_SETWORLDTRANSFORM of the identity and one of a shift. Their right and
// bottom edges are where GM_COMPATIBLE and GM_ADVANCED differ.
std::vector<uint8_t> WriteGraphicsMode() {
  MetafileWriter w(0, 0, 1694, 1270, 1);
  auto shapes = [&w](int x) {
    w.Record(43).Rect(x + 2, 2, x + 12, 10);                                    // EMR_RECTANGLE
    w.Record(42).Rect(x + 2, 14, x + 14, 24);                                   // EMR_ELLIPSE
    w.Record(45).Rect(x + 2, 28, x + 14, 40).Pair(x + 14, 34).Pair(x + 2, 34);  // EMR_ARC: the upper half
  };
  shapes(0);
  w.Record(35).Float(1).Float(0).Float(0).Float(1).Float(0).Float(0);  // EMR_SETWORLDTRANSFORM: the identity
  shapes(20);
  w.Record(35).Float(1).Float(0).Float(0).Float(1).Float(40).Float(0);  // a shift of 40 pixels
  shapes(0);
  return w.Finish(2, 2, 62, 40);
}

// ---- The table ----------------------------------------------------------------------

constexpr RECT kWhole = {0, 0, 64, 48};
constexpr RECT kFrame32 = {0, 0, 32, 24};

template <typename Fn>
constexpr MetafileScene Recorded(const char* name, Fn record, RECT frame = kWhole, bool framed = true) {
  return MetafileScene{name, 64, 48, kWhole, framed, frame, record, nullptr, nullptr, 0};
}
constexpr MetafileScene Destined(const char* name, int width, int height, RECT destination, void (*record)(HDC),
                                 RECT frame = kFrame32) {
  return MetafileScene{name, width, height, destination, true, frame, record, nullptr, nullptr, 0};
}
constexpr MetafileScene Written(const char* name, std::vector<uint8_t> (*write)()) {
  return MetafileScene{name, 64, 48, kWhole, false, kWhole, nullptr, write, nullptr, 0};
}

const MetafileScene kScenes[] = {
    Recorded("emf_lines", RecordLines),
    Recorded("emf_polypoly", RecordPolyPoly),
    Recorded("emf_polygon_fill_modes", RecordPolygonFillModes),
    Recorded("emf_beziers", RecordBeziers),
    Recorded("emf_rectangles", RecordRectangles),
    Recorded("emf_ellipses", RecordEllipses),
    Recorded("emf_arcs_ccw", RecordArcsCounterclockwise),
    Recorded("emf_arcs_cw", RecordArcsClockwise),
    Recorded("emf_path_drawing", RecordPathDrawing),
    Recorded("emf_path_flatten_abort", RecordPathFlattenAbort),
    Recorded("emf_clip_path", RecordClipPath),
    Recorded("emf_pen_styles", RecordPenStyles),
    Recorded("emf_pen_caps_joins", RecordPenCapsJoins),
    Recorded("emf_pen_user_styles", RecordPenUserStyles),
    Recorded("emf_hatch_brushes", RecordHatchBrushes),
    Recorded("emf_mono_pattern_brush", RecordMonoPatternBrush),
    Recorded("emf_dib_pattern_brush", RecordDibPatternBrush),
    Recorded("emf_rop2", RecordRop2),
    Recorded("emf_clip_rects", RecordClipRects),
    Recorded("emf_clip_region_modes", RecordClipRegionModes),
    Recorded("emf_save_restore", RecordSaveRestore),
    Recorded("emf_mapping_modes", RecordMappingModes),
    Recorded("emf_world_transforms", RecordWorldTransforms),
    Recorded("emf_unframed", RecordEllipses, kWhole, false),
    // One picture of a 32 x 24 pixel frame into odd destination rectangles.
    Destined("emf_frame_same", 40, 32, RECT{4, 4, 36, 28}, RecordFramePicture),
    Destined("emf_frame_scaled", 64, 48, RECT{0, 0, 64, 48}, RecordFramePicture),
    Destined("emf_frame_flip_x", 40, 32, RECT{36, 4, 4, 28}, RecordFramePicture),
    Destined("emf_frame_flip_y", 40, 32, RECT{4, 28, 36, 4}, RecordFramePicture),
    Destined("emf_frame_flip_xy", 40, 32, RECT{36, 28, 4, 4}, RecordFramePicture),
    Destined("emf_frame_tiny", 16, 16, RECT{3, 5, 8, 9}, RecordFramePicture),
    Destined("emf_frame_huge", 48, 48, RECT{-900, -700, 2300, 1700}, RecordFramePicture),
    Destined("emf_frame_offset", 48, 48, RECT{13, 17, 45, 41}, RecordFramePicture),
    // The frame's edges: a 16 x 12 pixel frame of the same picture's top left
    // quarter onto 64 x 48 pixels.
    Destined("emf_frame_edges", 64, 48, RECT{0, 0, 64, 48}, RecordFramePicture, RECT{0, 0, 16, 12}),
    // The same picture recorded in MM_TEXT and in each metric mapping mode.
    Destined("emf_mode_text", 64, 48, RECT{0, 0, 64, 48}, RecordInMode<MM_TEXT>),
    Destined("emf_mode_himetric", 64, 48, RECT{0, 0, 64, 48}, RecordInMode<MM_HIMETRIC>),
    Destined("emf_mode_lometric", 64, 48, RECT{0, 0, 64, 48}, RecordInMode<MM_LOMETRIC>),
    Destined("emf_mode_hienglish", 64, 48, RECT{0, 0, 64, 48}, RecordInMode<MM_HIENGLISH>),
    Destined("emf_mode_loenglish", 64, 48, RECT{0, 0, 64, 48}, RecordInMode<MM_LOENGLISH>),
    Destined("emf_mode_twips", 64, 48, RECT{0, 0, 64, 48}, RecordInMode<MM_TWIPS>),
    Recorded("emf_text", TextRuns),
    Destined("emf_text_scaled_frame", 128, 96, RECT{0, 0, 128, 96}, TextRuns, kWhole),
    Recorded("emf_text_opaque", TextOnPaper),
    Recorded("emf_text_turned", TextTurned),
    // The same text played into a destination given right to left, and one
    // given bottom to top.
    Destined("emf_text_flip_x", 64, 48, RECT{64, 0, 0, 48}, TextOnPaper, kWhole),
    Destined("emf_text_flip_y", 64, 48, RECT{0, 48, 64, 0}, TextOnPaper, kWhole),
    Recorded("emf_blits", RecordBlits),
    Recorded("emf_stretch_dibits", RecordStretchDibits),
    Written("emf_written_long_points", WriteLongPoints),
    Written("emf_written_unusual_order", WriteUnusualOrder),
    Written("emf_written_graphics_mode", WriteGraphicsMode),
    Written("emf_written_ext_pens", WriteExtPens),
    Written("emf_metric_text", WriteMetricText),
    Written("emf_metric_lometric", WriteMetricLometric),
    Written("emf_metric_himetric", WriteMetricHimetric),
    Written("emf_metric_loenglish", WriteMetricLoenglish),
    Written("emf_metric_hienglish", WriteMetricHienglish),
    Written("emf_metric_twips", WriteMetricTwips),
};

}  // namespace

const MetafileSceneGroup kMetafileScenes = {kScenes, SCENE_COUNT(kScenes)};
