#include "play/page_index.h"

#include <math.h>

#include <algorithm>

#include "job/plot_context.h"
#include "pen_record.h"
#include "record/instruction.h"

namespace {

// Device coordinates beyond this fail the drawing call that makes them, as
// GDI keeps its device space to 28 bits.
constexpr double kDeviceLimit = 134217727.0;
constexpr double kMiterLimit = 10.0;  // what the player sets

// The printer DC's logical-to-device mapping: world transform (in the
// advanced graphics mode), then window and viewport.
struct Mapping {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  double scale = 1;  // the most one logical unit can stretch to, in pixels

  void Apply(double x, double y, double& ox, double& oy) const {
    ox = x * m11 + y * m21 + dx;
    oy = x * m12 + y * m22 + dy;
  }
};

Mapping MappingOf(HDC dc) {
  Mapping m;
  XFORM world = {1, 0, 0, 1, 0, 0};
  if (GetGraphicsMode(dc) == GM_ADVANCED) GetWorldTransform(dc, &world);
  POINT windowOrg = {0, 0}, viewportOrg = {0, 0};
  SIZE windowExt = {1, 1}, viewportExt = {1, 1};
  GetWindowOrgEx(dc, &windowOrg);
  GetViewportOrgEx(dc, &viewportOrg);
  GetWindowExtEx(dc, &windowExt);
  GetViewportExtEx(dc, &viewportExt);
  const double sx = windowExt.cx ? static_cast<double>(viewportExt.cx) / windowExt.cx : 1;
  const double sy = windowExt.cy ? static_cast<double>(viewportExt.cy) / windowExt.cy : 1;
  m.m11 = world.eM11 * sx;
  m.m21 = world.eM21 * sx;
  m.dx = (world.eDx - windowOrg.x) * sx + viewportOrg.x;
  m.m12 = world.eM12 * sy;
  m.m22 = world.eM22 * sy;
  m.dy = (world.eDy - windowOrg.y) * sy + viewportOrg.y;
  m.scale = std::max(fabs(m.m11) + fabs(m.m21), fabs(m.m12) + fabs(m.m22));
  return m;
}

// How far the current pen reaches beyond the points it strokes, in device
// pixels.
double PenReach(const PenRecord* pen, const Mapping& mapping) {
  if (!pen) return 2;  // the player's first pen: solid, width 0
  const double width = pen->elpWidth == 0 ? 1.0 : static_cast<double>(pen->elpWidth);
  double factor = 0.5;
  if ((pen->elpPenStyle & PS_JOIN_MASK) == PS_JOIN_MITER) factor *= kMiterLimit;
  if ((pen->elpPenStyle & PS_ENDCAP_MASK) == PS_ENDCAP_SQUARE) factor *= 1.5;
  return width * std::max(mapping.scale, 1.0) * factor + 2;
}

enum class Box { Known, Unbounded, OutOfRange };

// The device box of `count` points widened by `reach`.
Box BoxOf(const POINT* points, int count, const Mapping& mapping, double reach, RECT& out) {
  if (!points || count <= 0) return Box::Unbounded;
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (int i = 0; i < count; ++i) {
    double x, y;
    mapping.Apply(points[i].x, points[i].y, x, y);
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  if (!(left >= -kDeviceLimit && right <= kDeviceLimit && top >= -kDeviceLimit && bottom <= kDeviceLimit))
    return Box::OutOfRange;
  out.left = static_cast<LONG>(floor(left - reach));
  out.top = static_cast<LONG>(floor(top - reach));
  out.right = static_cast<LONG>(ceil(right + reach)) + 1;
  out.bottom = static_cast<LONG>(ceil(bottom + reach)) + 1;
  return Box::Known;
}

// The last instruction of each carried kind, by kind code, with its place
// in the list.
struct CarriedState {
  PlotInstruction* last[kKindCodes] = {};
  size_t place[kKindCodes] = {};

  void Keep(PlotInstruction* node, InstructionKind kind, size_t at) {
    last[kind] = node;
    place[kind] = at;
  }
  std::vector<PlotInstruction*> InListOrder() const {
    std::vector<int> kinds;
    for (int k = 0; k < kKindCodes; ++k)
      if (last[k]) kinds.push_back(k);
    std::sort(kinds.begin(), kinds.end(), [this](int a, int b) { return place[a] < place[b]; });
    std::vector<PlotInstruction*> ordered;
    for (int k : kinds) ordered.push_back(last[k]);
    return ordered;
  }
};

}  // namespace

bool IsCarriedState(InstructionKind kind) {
  switch (kind) {
    case S_StartDoc:
    case S_SetPen:
    case S_SetBrush:
    case S_SetPolyFillMode:
    case S_SetROP2:
    case S_SetClipRgn:
      return true;
    default:
      return false;
  }
}

PageIndex IndexPages(PlotDevice* device, HDC printer) {
  PageIndex index;
  PlotContext* context = device ? device->context : nullptr;
  if (!context) return index;
  const Mapping mapping = MappingOf(printer);
  const bool insideClip = context->useInsideClip != 0;

  CarriedState carried;
  const PenRecord* pen = nullptr;
  bool pathOpen = false;
  RecordedPage* page = nullptr;
  size_t at = 0;
  for (PlotInstruction* node = context->head; node; node = node->next, ++at) {
    const InstructionKind kind = KindOf(node);
    if (kind == S_StartDoc && !index.startDoc) index.startDoc = node;
    if (kind == S_EndDoc) index.hasEndDoc = true;
    if (kind == S_SetPen) pen = static_cast<const PenRecord*>(node->data);
    if (kind == S_StartPage) {
      index.pages.emplace_back();
      page = &index.pages.back();
      page->prelude = carried.InListOrder();
      page->startPage = node;
      pathOpen = false;
    }
    if (IsCarriedState(kind)) carried.Keep(node, kind, at);
    if (!page) continue;
    if (kind == S_EndPage) {
      page->hasEndPage = true;
      page = nullptr;
      continue;
    }
    IndexedInstruction entry = {node, true, {0, 0, 0, 0}};
    if (kind == S_BeginPath) pathOpen = true;
    if (kind == S_EndPath) pathOpen = false;
    const bool figure = kind == S_SetPixel || kind == S_Polyline || kind == S_Polygon || kind == S_PolyBezier;
    if (figure && !pathOpen) {
      const POINT* points = static_cast<const POINT*>(node->param);
      const int count = kind == S_SetPixel ? 1 : node->size;
      const double reach = kind == S_SetPixel ? 1 : PenReach(pen, mapping);
      switch (BoxOf(points, count, mapping, reach, entry.box)) {
        case Box::Known:
          entry.everywhere = false;
          break;
        case Box::OutOfRange:
          if (!insideClip) continue;  // GDI refuses it on the page too
          break;
        case Box::Unbounded:
          break;
      }
    }
    page->entries.push_back(entry);
  }
  return index;
}
