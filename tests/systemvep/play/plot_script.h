// PlotScript: a plot written once and drawn two ways, for the tests that
// compare printed pages: sent through the device function table of a plot
// job (recorded and played, or drawn at once in bridge mode), or made by
// hand as the GDI calls that playing the list directly comes down to, on a
// second printer DC.
//
// The hand-made calls follow the documented rules of direct playing, written
// here on their own: a solid black pen of width 0 and a black brush at the
// start, SetMiterLimit 10; the pen and brush rules of the player; the 1 cm
// grid after each StartPage; StrokeAndFillPath outlined with a thin pen of
// the last pen's colour; a clip rectangle widened by one device pixel, any
// other clip region built in device coordinates with the chain's modes;
// text with a transparent background at the baseline of its point, in the
// last pen's colour, its spacing truncated toward zero, the DC's text state
// put back after it; a metafile played into its rectangle in GM_ADVANCED
// with its placement multiplied in before the DC's world transform, the
// DC's saved state put back after it.
#pragma once

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "device_function_table.h"
#include "pen_record.h"
#include "plot_device.h"
#include "vepdriver.h"
#include "windows.h"

using ClipChain = std::vector<std::pair<int, std::vector<POINT>>>;

struct ScriptStep {
  enum Kind {
    kStartPage,
    kEndPage,
    kPen,
    kBrush,
    kPolyline,
    kPolygon,
    kPolyBezier,
    kFillMode,
    kRop2,
    kBeginPath,
    kEndPath,
    kFillPath,
    kStrokeAndFillPath,
    kClip,
    kText,
    kMetafile,
  };
  Kind kind;
  PenRecord pen = {};
  LOGBRUSH brush = {};
  std::vector<POINT> points = {};
  int value = 0;
  ClipChain clip = {};  // kClip; empty for no region
  // kText: the font, the characters at points[0] and, when `spaced`, one
  // spacing value a character.
  LOGFONTW font = {};
  std::u16string text = {};
  bool spaced = false;
  std::vector<double> spacing = {};
  // kMetafile: the handle (the test's own), its placement (eM11, eM12,
  // eM21, eM22, eDx, eDy) and the rectangle it is played into.
  HENHMETAFILE metafile = nullptr;
  std::array<double, 6> placement = {};
  RECT frame = {};
};

using PlotScript = std::vector<ScriptStep>;

inline ScriptStep Step(ScriptStep::Kind kind) { return ScriptStep{kind}; }
inline ScriptStep PenStep(const PenRecord& pen) {
  ScriptStep s{ScriptStep::kPen};
  s.pen = pen;
  return s;
}
inline ScriptStep BrushStep(const LOGBRUSH& brush) {
  ScriptStep s{ScriptStep::kBrush};
  s.brush = brush;
  return s;
}
inline ScriptStep FigureStep(ScriptStep::Kind kind, std::vector<POINT> points) {
  ScriptStep s{kind};
  s.points = std::move(points);
  return s;
}
inline ScriptStep ValueStep(ScriptStep::Kind kind, int value) {
  ScriptStep s{kind};
  s.value = value;
  return s;
}
inline ScriptStep ClipStep(ClipChain clip) {
  ScriptStep s{ScriptStep::kClip};
  s.clip = std::move(clip);
  return s;
}

inline ScriptStep TextStep(const LOGFONTW& font, POINT at, std::u16string text, std::vector<double> spacing = {}) {
  ScriptStep s{ScriptStep::kText};
  s.font = font;
  s.points = {at};
  s.text = std::move(text);
  s.spaced = !spacing.empty();
  s.spacing = std::move(spacing);
  return s;
}

inline ScriptStep MetafileStep(HENHMETAFILE metafile, std::array<double, 6> placement, const RECT& frame) {
  ScriptStep s{ScriptStep::kMetafile};
  s.metafile = metafile;
  s.placement = placement;
  s.frame = frame;
  return s;
}

// Sends the script through the device functions, between StartDoc and
// EndDoc.
inline void SendScript(const PlotScript& script, DeviceFunctionTable* t, PlotDevice* d, const DOCINFOW& doc) {
  t->startDoc(d, &doc);
  for (const ScriptStep& s : script) {
    const int n = static_cast<int>(s.points.size());
    switch (s.kind) {
      case ScriptStep::kStartPage:
        t->startPage(d);
        break;
      case ScriptStep::kEndPage:
        t->endPage(d);
        break;
      case ScriptStep::kPen:
        t->setPen(d, &s.pen);
        break;
      case ScriptStep::kBrush:
        t->setBrush(d, &s.brush);
        break;
      case ScriptStep::kPolyline:
        t->polyline(d, s.points.data(), n);
        break;
      case ScriptStep::kPolygon:
        t->polygon(d, s.points.data(), n);
        break;
      case ScriptStep::kPolyBezier:
        t->polyBezier(d, s.points.data(), n);
        break;
      case ScriptStep::kFillMode:
        t->setPolyFillMode(d, s.value);
        break;
      case ScriptStep::kRop2:
        t->setROP2(d, s.value);
        break;
      case ScriptStep::kBeginPath:
        t->beginPath(d);
        break;
      case ScriptStep::kEndPath:
        t->endPath(d);
        break;
      case ScriptStep::kFillPath:
        t->fillPath(d);
        break;
      case ScriptStep::kStrokeAndFillPath:
        t->strokeAndFillPath(d);
        break;
      case ScriptStep::kClip: {
        std::vector<std::vector<POINT>> points;
        std::vector<QM_ClipRgn> chain(s.clip.size());
        for (const auto& element : s.clip) points.push_back(element.second);
        for (size_t i = 0; i < chain.size(); ++i)
          chain[i] = {s.clip[i].first, i + 1 < chain.size() ? &chain[i + 1] : nullptr,
                      static_cast<int>(points[i].size()), points[i].data()};
        t->setClipRgn(d, chain.empty() ? nullptr : chain.data());
        break;
      }
      case ScriptStep::kText:
        t->textOutW(d, &s.font, s.points[0].x, s.points[0].y, s.text.data(), static_cast<int>(s.text.size()),
                    s.spaced ? s.spacing.data() : nullptr);
        break;
      case ScriptStep::kMetafile:
        t->playEnhMetaFile(d, s.metafile, s.placement.data(), &s.frame);
        break;
    }
  }
  t->endDoc(d);
}

// ---- The same by hand --------------------------------------------------

// The pen direct playing makes of a record: width 0 is 1; a pen of width 1
// without bit 20, or with it and elpPenData's third byte 4 or more, a
// CreatePen of width 1 and its line style (solid for a style CreatePen does
// not take); any other an ExtCreatePen with a solid brush, the entries only
// with bit 20 and that third byte.
inline HPEN HandPen(const PenRecord& p) {
  const DWORD width = p.elpWidth ? p.elpWidth : 1;
  const bool flag = (p.elpPenStyle & 0x100000) != 0;
  const bool entries = flag && (p.elpPenData & 0xFF0000) >= 0x40000;
  if (width == 1 && (entries || !flag)) {
    const DWORD line = p.elpPenStyle & PS_STYLE_MASK;
    return CreatePen(line <= PS_INSIDEFRAME ? static_cast<int>(line) : PS_SOLID, 1, p.elpColor);
  }
  const LOGBRUSH solid = {BS_SOLID, p.elpColor, 0};
  if (entries) return ExtCreatePen(p.elpPenStyle & 0xFFFFF, width, &solid, p.elpNumEntries, p.elpStyleEntry);
  return ExtCreatePen(p.elpPenStyle & 0xFFFFF, width, &solid, 0, nullptr);
}

// The brush: solid for style 0, a hatch for another style whose third byte
// is 0, a pattern of the bitmap in lbHatch (the text colour set to lbColor
// first) when it is not.
inline HBRUSH HandBrush(HDC dc, const LOGBRUSH& b) {
  if (b.lbStyle == BS_SOLID) return CreateSolidBrush(b.lbColor);
  if (!(b.lbStyle & 0xFF0000)) return CreateHatchBrush(static_cast<int>(b.lbHatch), b.lbColor);
  if (!b.lbHatch) return CreateSolidBrush(b.lbColor);
  SetTextColor(dc, b.lbColor);
  return CreatePatternBrush(reinterpret_cast<HBITMAP>(b.lbHatch));
}

// The 1 cm grid of a page of width x height pixels at dpi.
inline void HandGrid(HDC dc, int dpi, int width, int height) {
  HPEN dotted = CreatePen(PS_DOT, 0, 0);
  HGDIOBJ before = SelectObject(dc, dotted);
  const int columns = width * 254 / (dpi * 100) + 1;  // trunc(width / (dpi / 2.54)) + 1
  const int rows = height * 254 / (dpi * 100) + 1;
  const auto at = [dpi](int i) { return i * dpi * 100 / 254; };
  for (int i = 0; i < rows; ++i) {
    MoveToEx(dc, 0, std::min(at(i), height), nullptr);
    LineTo(dc, std::min(at(columns), width), std::min(at(i), height));
  }
  for (int j = 0; j < columns; ++j) {
    MoveToEx(dc, std::min(at(j), width), 0, nullptr);
    LineTo(dc, std::min(at(j), width), std::min(at(rows), height));
  }
  SelectObject(dc, before);
  DeleteObject(dotted);
}

// The clip of a chain on a DC in MM_TEXT (one device pixel a unit).
inline void HandClip(HDC dc, const ClipChain& chain) {
  SelectClipRgn(dc, nullptr);
  if (chain.empty()) return;
  const std::vector<POINT>& first = chain[0].second;
  CRect rect;
  if (chain.size() == 1 && first.size() == 4 && VEPDriver::IsRect(first.data(), &rect)) {
    IntersectClipRect(dc, rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1);
    return;
  }
  HRGN area = CreatePolygonRgn(first.data(), static_cast<int>(first.size()), ALTERNATE);
  if (!area) return;
  for (size_t i = 1; i < chain.size(); ++i) {
    HRGN polygon = CreatePolygonRgn(chain[i].second.data(), static_cast<int>(chain[i].second.size()), ALTERNATE);
    if (!polygon) continue;
    switch (chain[i].first) {
      case 1:
        CombineRgn(area, polygon, nullptr, RGN_COPY);
        break;
      case 2:
        CombineRgn(area, area, polygon, RGN_DIFF);
        break;
      case 3:
        CombineRgn(area, area, polygon, RGN_OR);
        break;
      case 4:
        CombineRgn(area, area, polygon, RGN_XOR);
        break;
      default:
        CombineRgn(area, area, polygon, RGN_AND);
        break;
    }
    DeleteObject(polygon);
  }
  SelectClipRgn(dc, area);
  DeleteObject(area);
}

// Text at the baseline of its point, left-aligned, on a transparent
// background, in `color`, each spacing value truncated toward zero; the
// DC's font, text colour, alignment and background mode put back.
inline void HandText(HDC dc, const ScriptStep& s, COLORREF color) {
  std::vector<INT> advances;
  for (double value : s.spacing) advances.push_back(static_cast<INT>(value));
  const int bkMode = SetBkMode(dc, TRANSPARENT);
  const UINT align = SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  const COLORREF textColor = SetTextColor(dc, color);
  HFONT font = CreateFontIndirectW(&s.font);
  HGDIOBJ kept = SelectObject(dc, font);
  ExtTextOutW(dc, s.points[0].x, s.points[0].y, 0, nullptr, s.text.data(), static_cast<UINT>(s.text.size()),
              s.spaced ? advances.data() : nullptr);
  SelectObject(dc, kept);
  SetTextColor(dc, textColor);
  SetTextAlign(dc, align);
  SetBkMode(dc, bkMode);
  DeleteObject(font);
}

// The metafile played into its rectangle, its placement narrowed to an
// XFORM and multiplied in before the DC's world transform, between SaveDC
// and RestoreDC in GM_ADVANCED.
inline void HandMetafile(HDC dc, const ScriptStep& s) {
  const int saved = SaveDC(dc);
  SetGraphicsMode(dc, GM_ADVANCED);
  const XFORM placement = {static_cast<float>(s.placement[0]), static_cast<float>(s.placement[1]),
                           static_cast<float>(s.placement[2]), static_cast<float>(s.placement[3]),
                           static_cast<float>(s.placement[4]), static_cast<float>(s.placement[5])};
  ModifyWorldTransform(dc, &placement, MWT_LEFTMULTIPLY);
  PlayEnhMetaFile(dc, s.metafile, &s.frame);
  RestoreDC(dc, saved);
}

// Draws the script by hand on a printer DC in MM_TEXT, as direct playing
// is to draw it.
inline void DrawScriptByHand(const PlotScript& script, HDC dc, const DOCINFOW& doc, bool grid) {
  if (StartDocW(dc, &doc) <= 0) return;
  HGDIOBJ entryPen = SelectObject(dc, CreatePen(PS_SOLID, 0, 0));
  HGDIOBJ entryBrush = SelectObject(dc, CreateSolidBrush(0));
  SetMiterLimit(dc, 10, nullptr);
  COLORREF color = 0;
  const auto replace = [dc](HGDIOBJ object) {
    if (object) DeleteObject(SelectObject(dc, object));
  };
  for (const ScriptStep& s : script) {
    const int n = static_cast<int>(s.points.size());
    switch (s.kind) {
      case ScriptStep::kStartPage:
        StartPage(dc);
        if (grid) HandGrid(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
        break;
      case ScriptStep::kEndPage:
        EndPage(dc);
        break;
      case ScriptStep::kPen:
        color = s.pen.elpColor;
        replace(HandPen(s.pen));
        break;
      case ScriptStep::kBrush:
        replace(HandBrush(dc, s.brush));
        break;
      case ScriptStep::kPolyline:
        Polyline(dc, s.points.data(), n);
        break;
      case ScriptStep::kPolygon:
        Polygon(dc, s.points.data(), n);
        break;
      case ScriptStep::kPolyBezier:
        PolyBezier(dc, s.points.data(), static_cast<DWORD>(n));
        break;
      case ScriptStep::kFillMode:
        SetPolyFillMode(dc, s.value);
        break;
      case ScriptStep::kRop2:
        SetROP2(dc, s.value);
        break;
      case ScriptStep::kBeginPath:
        BeginPath(dc);
        break;
      case ScriptStep::kEndPath:
        EndPath(dc);
        break;
      case ScriptStep::kFillPath:
        FillPath(dc);
        break;
      case ScriptStep::kStrokeAndFillPath: {
        HPEN thin = CreatePen(PS_SOLID, 0, color);
        HGDIOBJ kept = SelectObject(dc, thin);
        StrokeAndFillPath(dc);
        SelectObject(dc, kept);
        DeleteObject(thin);
        break;
      }
      case ScriptStep::kClip:
        HandClip(dc, s.clip);
        break;
      case ScriptStep::kText:
        HandText(dc, s, color);
        break;
      case ScriptStep::kMetafile:
        HandMetafile(dc, s);
        break;
    }
  }
  DeleteObject(SelectObject(dc, entryPen));
  DeleteObject(SelectObject(dc, entryBrush));
  EndDoc(dc);
}

// ---- Random plots -------------------------------------------------------

// What a random plot may hold.
struct ScriptMix {
  bool patternBrushes = true;  // styles with a non-zero third byte
  bool thinPensWithoutFlag = true;
  bool rectangleClips = true;  // one element of 4 corners
  bool clips = true;
  bool dashes = true;
  bool curves = true;
  // Figures of horizontal, vertical and 45-degree sides on whole
  // coordinates only (their cuts by a region of such sides fall on whole
  // points).
  bool rightAngles = false;
  int width = 236;
  int height = 177;
};

// A random plot of one page: a pen and a brush first, then figures, paths,
// modes, pens, brushes and clip regions. `pattern` is the bitmap of pattern
// brushes.
inline PlotScript RandomScript(unsigned seed, const ScriptMix& mix, HBITMAP pattern) {
  std::mt19937 random(seed);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const auto point = [&]() { return POINT{pick(-20, mix.width + 20), pick(-20, mix.height + 20)}; };
  const auto figure = [&](int count) {
    std::vector<POINT> points;
    if (!mix.rightAngles) {
      for (int i = 0; i < count; ++i) points.push_back(point());
      return points;
    }
    POINT p = point();
    points.push_back(p);
    for (int i = 1; i < count; ++i) {
      const int length = pick(10, 90);
      static const int kDirections[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
      const int* d = kDirections[pick(0, 7)];
      p = {p.x + d[0] * length, p.y + d[1] * length};
      points.push_back(p);
    }
    return points;
  };
  static const int kWidths[] = {1, 2, 3, 5, 8, 12, 17, 24};
  static const int kRops[] = {R2_COPYPEN, R2_XORPEN, R2_NOTXORPEN, R2_MASKPEN, R2_MERGEPEN, R2_NOT, R2_MASKPENNOT};
  const auto pen = [&]() {
    PenRecord p = {};
    p.elpWidth = kWidths[pick(0, 7)];
    p.elpColor = RGB(pick(0, 255), pick(0, 255), pick(0, 255));
    const DWORD line = mix.dashes ? static_cast<DWORD>(pick(0, 4)) : PS_SOLID;
    const DWORD cap = static_cast<DWORD>(pick(0, 2)) << 8, join = static_cast<DWORD>(pick(0, 2)) << 12;
    p.elpPenStyle = line | cap | join | PS_GEOMETRIC;
    if (p.elpWidth == 1) {
      const int kind = pick(0, mix.thinPensWithoutFlag ? 2 : 1);
      if (kind == 0) {  // flag and entries allowed
        p.elpPenStyle |= 0x100000;
        p.elpPenData = 0x40000;
      } else if (kind == 1) {  // flag, no entries: a geometric pen of width 1
        p.elpPenStyle |= 0x100000;
      }
    }
    return p;
  };
  const auto brush = [&]() {
    LOGBRUSH b = {};
    const int kind = pick(0, mix.patternBrushes ? 2 : 1);
    b.lbColor = RGB(pick(0, 255), pick(0, 255), pick(0, 255));
    if (kind == 1) {
      b.lbStyle = BS_HATCHED;
      b.lbHatch = static_cast<ULONG_PTR>(pick(HS_HORIZONTAL, HS_DIAGCROSS));
    } else if (kind == 2) {
      b.lbStyle = 0x10000 | BS_PATTERN;
      b.lbHatch = reinterpret_cast<ULONG_PTR>(pattern);
    }
    return b;
  };
  const auto clip = [&]() {
    ClipChain chain;
    const int elements = mix.rectangleClips ? pick(1, 3) : pick(2, 3);
    for (int i = 0; i < elements; ++i) {
      const int left = pick(0, mix.width - 40), top = pick(0, mix.height - 40);
      std::vector<POINT> corners = {{left, top},
                                    {left + pick(30, 150), top},
                                    {left + pick(30, 150), top + pick(30, 120)},
                                    {left, top + pick(30, 120)}};
      corners[2].x = corners[1].x;
      corners[3].y = corners[2].y;
      if (!mix.rightAngles && pick(0, 1)) corners = figure(pick(3, 6));
      chain.push_back({pick(-1, 5), corners});
    }
    return chain;
  };

  PlotScript script = {Step(ScriptStep::kStartPage), PenStep(pen()), BrushStep(brush())};
  const int steps = pick(25, 40);
  for (int i = 0; i < steps; ++i) {
    switch (pick(0, 12)) {
      case 0:
      case 1:
      case 2:
        script.push_back(FigureStep(ScriptStep::kPolyline, figure(pick(2, 6))));
        break;
      case 3:
      case 4:
        script.push_back(FigureStep(ScriptStep::kPolygon, figure(pick(3, 7))));
        break;
      case 5:
        if (mix.curves) script.push_back(FigureStep(ScriptStep::kPolyBezier, figure(pick(0, 1) ? 4 : 7)));
        break;
      case 6:
        script.push_back(PenStep(pen()));
        break;
      case 7:
        script.push_back(BrushStep(brush()));
        break;
      case 8:
        script.push_back(ValueStep(ScriptStep::kFillMode, pick(ALTERNATE, WINDING)));
        break;
      case 9:
        script.push_back(ValueStep(ScriptStep::kRop2, kRops[pick(0, 6)]));
        break;
      case 10:
      case 11: {
        script.push_back(Step(ScriptStep::kBeginPath));
        for (int f = pick(1, 3); f > 0; --f) {
          const bool curve = mix.curves && pick(0, 3) == 0;
          script.push_back(
              FigureStep(curve ? ScriptStep::kPolyBezier : ScriptStep::kPolygon, figure(curve ? 4 : pick(3, 6))));
        }
        script.push_back(Step(ScriptStep::kEndPath));
        script.push_back(Step(pick(0, 1) ? ScriptStep::kFillPath : ScriptStep::kStrokeAndFillPath));
        break;
      }
      case 12:
        if (mix.clips) script.push_back(ClipStep(pick(0, 3) ? clip() : ClipChain()));
        break;
    }
  }
  script.push_back(Step(ScriptStep::kEndPage));
  return script;
}
