// ExtFloodFill: fills with the selected brush the pixels reached from a
// start pixel through their four neighbours, inside the surface and the
// clip: FLOODFILLBORDER reaches every pixel not of the border colour,
// FLOODFILLSURFACE every pixel of the surface colour. The area is found on
// the pixels as they are before the fill, then painted by the DC's ROP2.
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/brush.h"
#include "gdi/coordinate_transform.h"
#include "gdi/entry_point.h"
#include "gdi/painter.h"

using namespace gdi;

namespace {

// The pixels of the area as spans, scanned row by row from a stack of seed
// pixels; each pixel is taken once.
std::vector<raster::Span> AreaOf(const Bitmap& s, const RECT& bounds, const raster::Region* clip, LONG x, LONG y,
                                 uint32_t value, bool border) {
  const int width = bounds.right - bounds.left;
  std::vector<uint8_t> taken(static_cast<size_t>(width) * (bounds.bottom - bounds.top), 0);
  auto inside = [&](LONG px, LONG py) {
    if (px < bounds.left || px >= bounds.right || py < bounds.top || py >= bounds.bottom) return false;
    uint8_t& t = taken[static_cast<size_t>(py - bounds.top) * width + (px - bounds.left)];
    if (t) return false;
    if (clip && !clip->Contains(px, py)) return false;
    const bool same = s.GetValue(px, py) == value;
    return border ? !same : same;
  };
  auto take = [&](LONG px, LONG py) { taken[static_cast<size_t>(py - bounds.top) * width + (px - bounds.left)] = 1; };
  std::vector<raster::Span> spans;
  std::vector<POINT> seeds = {{x, y}};
  while (!seeds.empty()) {
    const POINT p = seeds.back();
    seeds.pop_back();
    if (!inside(p.x, p.y)) continue;
    LONG left = p.x, right = p.x + 1;
    take(p.x, p.y);
    while (inside(left - 1, p.y)) take(--left, p.y);
    while (inside(right, p.y)) take(right++, p.y);
    spans.push_back({p.y, left, right});
    for (LONG sx = left; sx < right; ++sx) {
      seeds.push_back({sx, p.y - 1});
      seeds.push_back({sx, p.y + 1});
    }
  }
  return spans;
}

}  // namespace

extern "C" {

BOOL WINAPI ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT type) {
  return DcCall(dc, "ExtFloodFill")
      .Int("x", x)
      .Int("y", y)
      .Hex("color", color)
      .Int("type", type)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) { return r.FloodFill(x, y, color, type); })
      .Run(FALSE, [&](DeviceContext& c) -> BOOL {
        if (type != FLOODFILLBORDER && type != FLOODFILLSURFACE) return FALSE;
        if (c.IsMetafile()) return TRUE;  // recorded: the pixels are the player's
        double dx, dy;
        LONG px, py;
        LogicalToDevice(c.state).Apply(x, y, dx, dy);
        if (!ToDevice(dx, px) || !ToDevice(dy, py)) return FALSE;
        Painter painter(c);
        Bitmap* s = c.Surface();
        if (!painter.Ready() || !s) return FALSE;
        const RECT& b = painter.Bounds();
        if (px < b.left || px >= b.right || py < b.top || py >= b.bottom) return FALSE;
        if (painter.Clip() && !painter.Clip()->Contains(px, py)) return FALSE;
        const uint32_t value = s->ValueOf(color);
        const bool border = type == FLOODFILLBORDER;
        if ((s->GetValue(px, py) == value) == border) return FALSE;  // the start is not in the area
        const Brush* brush = Lookup<Brush>(c.state.brush, ObjectKind::Brush);
        if (!brush) return FALSE;
        const raster::Region area = raster::Region::FromSpans(AreaOf(*s, b, painter.Clip(), px, py, value, border));
        painter.SetRop2(c.state.rop2);
        if (!painter.UseBrush(*brush)) return TRUE;
        for (const RECT& r : area.Rects())
          for (LONG row = r.top; row < r.bottom; ++row) painter.Span(row, r.left, r.right);
        return TRUE;
      });
}

}  // extern "C"
