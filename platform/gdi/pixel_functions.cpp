// SetPixel, GetPixel, FillRect and PatBlt.
#include "gdi/brush.h"
#include "gdi/clip.h"
#include "gdi/coordinate_transform.h"
#include "gdi/entry_point.h"
#include "gdi/painter.h"

using namespace gdi;

namespace {

bool DevicePoint(const DeviceContext& dc, int x, int y, LONG& px, LONG& py) {
  double dx, dy;
  LogicalToDevice(dc.state).Apply(x, y, dx, dy);
  return ToDevice(dx, px) && ToDevice(dy, py);
}

COLORREF PutPixel(DeviceContext& dc, int x, int y, COLORREF color) {
  LONG px, py;
  if (!DevicePoint(dc, x, y, px, py)) return CLR_INVALID;
  if (dc.IsMetafile()) return color & 0x00FFFFFF;  // recorded, not painted
  Painter painter(dc);
  if (!painter.Ready()) return CLR_INVALID;
  const RECT& b = painter.Bounds();
  if (px < b.left || px >= b.right || py < b.top || py >= b.bottom) return CLR_INVALID;
  if (painter.Clip() && !painter.Clip()->Contains(px, py)) return CLR_INVALID;
  // The colour mixes into the pixel by the DC's ROP2, as a pen's does: under
  // R2_NOP nothing changes, under R2_XORPEN the pixel takes pixel XOR colour.
  painter.UseNearestColor(color);
  painter.Pixel(px, py);
  Bitmap* s = dc.Surface();
  return s->ColorOf(s->ValueOf(color));
}

// The pixels FillRect and PatBlt fill between the device points of two
// corners, (left, top) and (right, bottom): on each axis from the first up
// to but not including the second, whichever way they lie, so a rectangle
// given right to left (or mirrored by the mapping) covers right < x <= left,
// as PatBlt's negative widths do: FillRect of (30, 10)-(10, 20) fills
// x 11 .. 30. False when a corner leaves the device range.
bool CornersRect(const DeviceContext& dc, int left, int top, int right, int bottom, RECT& out) {
  Affine a = LogicalToDevice(dc.state);
  double x0, y0, x1, y1;
  a.Apply(left, top, x0, y0);
  a.Apply(right, bottom, x1, y1);
  LONG l, t, r, b;
  if (!ToDevice(x0, l) || !ToDevice(y0, t) || !ToDevice(x1, r) || !ToDevice(y1, b)) return false;
  out.left = l <= r ? l : r + 1;
  out.right = l <= r ? r : l + 1;
  out.top = t <= b ? t : b + 1;
  out.bottom = t <= b ? b : t + 1;
  return true;
}

bool FillLogicalRect(DeviceContext& dc, int left, int top, int right, int bottom, const Brush* brush, int rop2) {
  raster::Region area;
  Affine a = LogicalToDevice(dc.state);
  if (a.m12 == 0 && a.m21 == 0) {
    RECT box;
    if (!CornersRect(dc, left, top, right, bottom, box)) return false;
    area = raster::Region::FromRect(box);
  } else if (!LogicalRectRegion(dc, left, top, right, bottom, area)) {
    return false;
  }
  Painter painter(dc);
  if (!painter.Ready()) return true;
  painter.SetRop2(rop2);
  if (brush) {
    if (!painter.UseBrush(*brush)) return true;
  } else {
    painter.UseColor(0);
  }
  // Only the part on the surface is walked, however far the rectangle
  // reaches.
  if (!raster::Region::TryCombine(area, raster::Region::FromRect(painter.Bounds()), RGN_AND, &area)) return false;
  for (const RECT& r : area.Rects())
    for (LONG y = r.top; y < r.bottom; ++y) painter.Span(y, r.left, r.right);
  return true;
}

// The ROP2 that does what a ternary code does when it does not read a
// source, or 0 when it does.
int Rop2OfRop3(DWORD rop) {
  uint32_t table = (rop >> 16) & 0xFF;  // bit 4P + 2S + D
  int rop2Table = 0;
  for (int p = 0; p < 2; ++p)
    for (int d = 0; d < 2; ++d) {
      int withoutSource = (table >> (4 * p + d)) & 1;
      int withSource = (table >> (4 * p + 2 + d)) & 1;
      if (withoutSource != withSource) return 0;
      rop2Table |= withoutSource << (2 * p + d);
    }
  return rop2Table + 1;
}

}  // namespace

extern "C" {

COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color) {
  return DcCall(dc, "SetPixel")
      .Int("x", x)
      .Int("y", y)
      .Hex("color", color)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) { return r.Pixel(c, x, y, color); })
      .Run<COLORREF>(CLR_INVALID, [&](DeviceContext& c) { return PutPixel(c, x, y, color); });
}

BOOL WINAPI SetPixelV(HDC dc, int x, int y, COLORREF color) {
  return DcCall(dc, "SetPixelV")
      .Int("x", x)
      .Int("y", y)
      .Hex("color", color)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) { return r.Pixel(c, x, y, color); })
      .Run(FALSE, [&](DeviceContext& c) { return PutPixel(c, x, y, color) != CLR_INVALID; });
}

COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
  return DcCall(dc, "GetPixel").Int("x", x).Int("y", y).Run<COLORREF>(CLR_INVALID, [&](DeviceContext& c) {
    LONG px, py;
    Bitmap* s = c.Surface();
    if (!s || !DevicePoint(c, x, y, px, py)) return COLORREF{CLR_INVALID};
    if (px < 0 || py < 0 || px >= s->width || py >= s->height) return COLORREF{CLR_INVALID};
    if (c.state.clip && !c.state.clip->Contains(px, py)) return COLORREF{CLR_INVALID};
    return s->ColorOf(s->GetValue(px, py));
  });
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  return DcCall(dc, "FillRect")
      .Rect("rect", rect)
      .Object("brush", brush)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) { return r.FillRect(c, rect, brush); })
      .Run(0, [&](DeviceContext& c) {
        const Brush* b = Lookup<Brush>(brush, ObjectKind::Brush);
        if (!b) return InvalidHandle(0);
        if (!rect) return 0;
        return FillLogicalRect(c, rect->left, rect->top, rect->right, rect->bottom, b, R2_COPYPEN) ? 1 : 0;
      });
}

BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  return DcCall(dc, "PatBlt")
      .Int("x", x)
      .Int("y", y)
      .Int("width", width)
      .Int("height", height)
      .Hex("rop", rop)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) { return r.PatBlt(c, x, y, width, height, rop); })
      .Run(FALSE, [&](DeviceContext& c) {
        int rop2 = Rop2OfRop3(rop);
        if (rop2 == 0) return false;
        const Brush* b = Lookup<Brush>(c.state.brush, ObjectKind::Brush);
        if (!b) return false;
        // A negative width or height fills from (x, y) back towards the
        // other corner, as FillRect does a rectangle given right to left.
        long long right = static_cast<long long>(x) + width, bottom = static_cast<long long>(y) + height;
        if (right < INT32_MIN || right > INT32_MAX || bottom < INT32_MIN || bottom > INT32_MAX) return false;
        long long left = x, top = y;
        return FillLogicalRect(c, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                               static_cast<int>(bottom), b, rop2);
      });
}

}  // extern "C"
