// Random scenes for a differential test: each scene is drawn from a seed
// with the calls a plot player makes (pens of every width from 1 to 24 with
// their styles, caps and joins, polylines, polygons, Bezier curves, paths
// filled, stroked or both, clip regions combined in every mode, ROP2 modes,
// both fill modes, and the MM_TEXT, MM_ISOTROPIC and MM_ANISOTROPIC
// mappings) and compared with the reference GDI like every other scene. The
// generator is its own: the same seed draws the same calls on every
// compiler and platform, so a reference painted once stays valid.
#include <stdint.h>

#include "scene_drawing.h"

namespace {

// A small deterministic generator (xorshift32 with a splitmix start). The
// calls below never draw two numbers within one expression whose order of
// evaluation the language leaves open (function arguments), so that every
// compiler draws the same scene.
class SceneRandom {
 public:
  explicit SceneRandom(uint32_t seed) {
    uint32_t z = seed * 0x9E3779B9u + 0x7F4A7C15u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    m_state = (z ^ (z >> 16)) | 1u;
  }
  uint32_t Next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
  }
  // lo <= value <= hi.
  int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
  bool Chance(int percent) { return Range(0, 99) < percent; }
  template <typename T, int N>
  T Pick(const T (&choices)[N]) {
    return choices[Range(0, N - 1)];
  }

 private:
  uint32_t m_state;
};

constexpr int kSize = 96;

// Where drawing lands: the logical box whose device image is a little
// larger than the surface, so that figures cross its edges.
struct LogicalArea {
  int left, top, right, bottom;
};

// Whether the viewport extent MM_ISOTROPIC shrinks (of the axis whose
// unit is larger) comes to a whole number and a half when units are
// weighed in pixels alone.
bool IsotropicTie(int wx, int wy, int vx, int vy) {
  int along = vx * wy, across = vy * wx;  // each axis's unit, times wx * wy
  if (along == across) return false;
  int numerator = along > across ? vy * wx : vx * wy, denominator = along > across ? wy : wx;
  return (2 * numerator) % denominator == 0 && numerator % denominator != 0;
}

// Sets a mapping mode with small extents and an origin that keeps the
// surface in view, and returns the logical box over it.
LogicalArea ChooseMapping(HDC dc, SceneRandom& r) {
  int kind = r.Range(0, 3);
  if (kind <= 1) {
    SetMapMode(dc, MM_TEXT);
    return {-8, -8, kSize + 8, kSize + 8};
  }
  SetMapMode(dc, kind == 2 ? MM_ISOTROPIC : MM_ANISOTROPIC);
  int wx = r.Range(1, 4), wy = r.Range(1, 4), vx = r.Range(1, 4), vy = r.Range(1, 4);
  bool mirrorX = r.Chance(20), mirrorY = r.Chance(20);
  // MM_ISOTROPIC shrinks one viewport extent to match the other axis's
  // unit, weighed by the device's pixel size in millimetres. The screen of
  // a memory DC differs between machines, and its pixels are a hair wider
  // than tall on one and taller than wide on another, so a shrunk extent
  // that falls on a half rounds either way. Such extents are moved off the
  // half, so that every GDI maps the same.
  while (kind == 2 && IsotropicTie(wx, wy, vx, vy)) {
    ++vx;
    ++vy;
  }
  SetWindowExtEx(dc, wx, wy, nullptr);
  SetViewportExtEx(dc, mirrorX ? -vx : vx, mirrorY ? -vy : vy, nullptr);
  SetViewportOrgEx(dc, mirrorX ? kSize : 0, mirrorY ? kSize : 0, nullptr);
  // The logical box over the surface, worked out here rather than asked of
  // the GDI (MM_ISOTROPIC adjusts the viewport extent its own way), so that
  // every GDI draws the same calls. A mirrored axis, its origin at the far
  // edge, covers the same logical range.
  return {-8 * wx / vx - 8, -8 * wy / vy - 8, (kSize + 8) * wx / vx + 8, (kSize + 8) * wy / vy + 8};
}

POINT RandomPoint(const LogicalArea& a, SceneRandom& r) { return {r.Range(a.left, a.right), r.Range(a.top, a.bottom)}; }

// A point list with some runs along the axes, as plots have them.
int RandomPoints(const LogicalArea& a, SceneRandom& r, POINT* out, int count) {
  for (int i = 0; i < count; ++i) {
    out[i] = RandomPoint(a, r);
    if (i > 0 && r.Chance(25)) {
      if (r.Chance(50))
        out[i].x = out[i - 1].x;
      else
        out[i].y = out[i - 1].y;
    }
  }
  return count;
}

COLORREF RandomColour(SceneRandom& r) {
  const COLORREF colours[] = {RGB(0, 0, 0),      RGB(200, 40, 40),  RGB(40, 150, 60), RGB(40, 80, 200),
                              RGB(230, 170, 40), RGB(120, 40, 160), RGB(0, 160, 170), RGB(250, 250, 250)};
  return r.Pick(colours);
}

// A pen as a plot player makes it: mostly geometric ExtCreatePen pens of
// every width, style, cap and join, sometimes a CreatePen pen.
HPEN RandomPen(SceneRandom& r) {
  COLORREF colour = RandomColour(r);
  if (r.Chance(15)) {
    int style = r.Chance(70) ? PS_SOLID : r.Range(PS_DASH, PS_DASHDOTDOT);
    int width = r.Range(0, 6);
    return CreatePen(style, width, colour);
  }
  const DWORD styles[] = {PS_SOLID, PS_SOLID, PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_USERSTYLE};
  const DWORD caps[] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
  const DWORD joins[] = {PS_JOIN_ROUND, PS_JOIN_BEVEL, PS_JOIN_MITER};
  DWORD style = r.Pick(styles), width = static_cast<DWORD>(r.Range(1, 24));
  LOGBRUSH brush = {BS_SOLID, colour, 0};
  DWORD cap = r.Pick(caps);
  DWORD join = r.Pick(joins);
  DWORD flags = PS_GEOMETRIC | style | cap | join;
  if (style != PS_USERSTYLE) return ExtCreatePen(flags, width, &brush, 0, nullptr);
  DWORD entries[4];
  DWORD count = static_cast<DWORD>(r.Range(2, 4));
  for (DWORD i = 0; i < count; ++i) entries[i] = static_cast<DWORD>(r.Range(1, 3 * static_cast<int>(width) + 2));
  return ExtCreatePen(flags, width, &brush, count, entries);
}

HBRUSH RandomBrush(SceneRandom& r) {
  if (r.Chance(20)) {
    LOGBRUSH none = {BS_NULL, 0, 0};
    return CreateBrushIndirect(&none);
  }
  if (r.Chance(25)) {
    int hatch = r.Range(HS_HORIZONTAL, HS_DIAGCROSS);
    return CreateHatchBrush(hatch, RandomColour(r));
  }
  return CreateSolidBrush(RandomColour(r));
}

// A clip region in device pixels combined with the DC's clip by a random
// mode: a rectangle or a polygon.
void RandomClip(HDC dc, SceneRandom& r) {
  const int modes[] = {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY};
  HRGN region;
  if (r.Chance(50)) {
    int x = r.Range(0, 60), y = r.Range(0, 60);
    int width = r.Range(10, 60), height = r.Range(10, 60);
    region = CreateRectRgn(x, y, x + width, y + height);
  } else {
    POINT p[5];
    int n = r.Range(3, 5);
    for (int i = 0; i < n; ++i) p[i] = {r.Range(-4, kSize + 4), r.Range(-4, kSize + 4)};
    region = CreatePolygonRgn(p, n, r.Chance(50) ? ALTERNATE : WINDING);
  }
  ExtSelectClipRgn(dc, region, r.Pick(modes));
  DeleteObject(region);
}

// A path of lines and Bezier curves in one or two figures, some closed.
void RandomPath(HDC dc, const LogicalArea& a, SceneRandom& r) {
  BeginPath(dc);
  int figures = r.Range(1, 2);
  for (int f = 0; f < figures; ++f) {
    POINT start = RandomPoint(a, r);
    MoveToEx(dc, start.x, start.y, nullptr);
    int parts = r.Range(1, 4);
    for (int i = 0; i < parts; ++i) {
      if (r.Chance(30)) {
        POINT curve[3];
        RandomPoints(a, r, curve, 3);
        PolyBezierTo(dc, curve, 3);
      } else {
        POINT p = RandomPoint(a, r);
        LineTo(dc, p.x, p.y);
      }
    }
    if (r.Chance(60)) CloseFigure(dc);
  }
  EndPath(dc);
  switch (r.Range(0, 2)) {
    case 0:
      FillPath(dc);
      break;
    case 1:
      StrokePath(dc);
      break;
    default:
      StrokeAndFillPath(dc);
      break;
  }
}

void DrawRandomScene(HDC dc, uint32_t seed) {
  SceneRandom r(seed);
  LogicalArea area = ChooseMapping(dc, r);
  if (r.Chance(35)) RandomClip(dc, r);
  if (r.Chance(15)) RandomClip(dc, r);
  if (r.Chance(30)) SetROP2(dc, r.Range(R2_BLACK, R2_WHITE));
  SetPolyFillMode(dc, r.Chance(50) ? ALTERNATE : WINDING);
  if (r.Chance(20)) SetMiterLimit(dc, static_cast<FLOAT>(r.Range(1, 6)), nullptr);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  int operations = r.Range(2, 4);
  for (int i = 0; i < operations; ++i) {
    HPEN pen = RandomPen(r);
    HBRUSH brush = RandomBrush(r);
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    POINT p[8];
    switch (r.Range(0, 5)) {
      case 0:
      case 1:
        Polyline(dc, p, RandomPoints(area, r, p, r.Range(2, 6)));
        break;
      case 2:
        Polygon(dc, p, RandomPoints(area, r, p, r.Range(3, 6)));
        break;
      case 3:
        PolyBezier(dc, p, RandomPoints(area, r, p, r.Chance(50) ? 4 : 7));
        break;
      case 4:
        RandomPath(dc, area, r);
        break;
      default: {
        POINT q = RandomPoint(area, r);
        SetPixel(dc, q.x, q.y, RandomColour(r));
        Polyline(dc, p, RandomPoints(area, r, p, 2));
        break;
      }
    }
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  SelectClipRgn(dc, nullptr);
  SetROP2(dc, R2_COPYPEN);
  SetMapMode(dc, MM_TEXT);
}

template <uint32_t Seed>
void DrawSeed(HDC dc) {
  DrawRandomScene(dc, Seed);
}

// Scene names carry their seed: random_<seed>.
#define RANDOM_SCENE(seed) \
  { "random_" #seed, kSize, kSize, DrawSeed<seed>, nullptr, 0 }

const Scene kScenes[] = {
    RANDOM_SCENE(1),  RANDOM_SCENE(2),  RANDOM_SCENE(3),  RANDOM_SCENE(4),  RANDOM_SCENE(5),  RANDOM_SCENE(6),
    RANDOM_SCENE(7),  RANDOM_SCENE(8),  RANDOM_SCENE(9),  RANDOM_SCENE(10), RANDOM_SCENE(11), RANDOM_SCENE(12),
    RANDOM_SCENE(13), RANDOM_SCENE(14), RANDOM_SCENE(15), RANDOM_SCENE(16), RANDOM_SCENE(17), RANDOM_SCENE(18),
    RANDOM_SCENE(19), RANDOM_SCENE(20), RANDOM_SCENE(21), RANDOM_SCENE(22), RANDOM_SCENE(23), RANDOM_SCENE(24),
    RANDOM_SCENE(25), RANDOM_SCENE(26), RANDOM_SCENE(27), RANDOM_SCENE(28), RANDOM_SCENE(29), RANDOM_SCENE(30),
    RANDOM_SCENE(31), RANDOM_SCENE(32), RANDOM_SCENE(33), RANDOM_SCENE(34), RANDOM_SCENE(35), RANDOM_SCENE(36),
    RANDOM_SCENE(37), RANDOM_SCENE(38), RANDOM_SCENE(39), RANDOM_SCENE(40), RANDOM_SCENE(41), RANDOM_SCENE(42),
    RANDOM_SCENE(43), RANDOM_SCENE(44), RANDOM_SCENE(45), RANDOM_SCENE(46), RANDOM_SCENE(47), RANDOM_SCENE(48),
};

}  // namespace

const SceneGroup kRandomScenes = {kScenes, SCENE_COUNT(kScenes)};
