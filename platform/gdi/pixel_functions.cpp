// SetPixel, GetPixel, FillRect and PatBlt.
#include "gdi/brush.h"
#include "gdi/call_trace.h"
#include "gdi/clip.h"
#include "gdi/coordinate_transform.h"
#include "gdi/device_context.h"
#include "gdi/painter.h"

using namespace gdi;

namespace {

bool DevicePoint(const DeviceContext& dc, int x, int y, LONG& px, LONG& py) {
  double dx, dy;
  LogicalToDevice(dc.state).Apply(x, y, dx, dy);
  return ToDevice(dx, px) && ToDevice(dy, py);
}

COLORREF PutPixel(HDC dc, int x, int y, COLORREF color) {
  DeviceContext* context = LookupDC(dc);
  if (!context) return CLR_INVALID;
  LONG px, py;
  if (!DevicePoint(*context, x, y, px, py)) return CLR_INVALID;
  Painter painter(*context);
  if (!painter.Ready()) return CLR_INVALID;
  const RECT& b = painter.Bounds();
  if (px < b.left || px >= b.right || py < b.top || py >= b.bottom) return CLR_INVALID;
  if (painter.Clip() && !painter.Clip()->Contains(px, py)) return CLR_INVALID;
  painter.SetRop2(R2_COPYPEN);  // SetPixel writes the colour whatever the DC's ROP2
  painter.UseColor(color);
  painter.Pixel(px, py);
  Bitmap* s = context->Surface();
  return s->ColorOf(s->ValueOf(color));
}

// Paints the logical rectangle with `brush` and the ROP2 `rop2`.
bool FillLogicalRect(DeviceContext& dc, int left, int top, int right, int bottom, const Brush* brush, int rop2) {
  raster::Region area;
  if (!LogicalRectRegion(dc, left, top, right, bottom, area)) return false;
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
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "SetPixel").Int("x", x).Int("y", y).Hex("color", color);
  return PutPixel(dc, x, y, color);
}

BOOL WINAPI SetPixelV(HDC dc, int x, int y, COLORREF color) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "SetPixelV").Int("x", x).Int("y", y).Hex("color", color);
  return PutPixel(dc, x, y, color) != CLR_INVALID;
}

COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "GetPixel").Int("x", x).Int("y", y);
  DeviceContext* context = LookupDC(dc);
  if (!context) return CLR_INVALID;
  LONG px, py;
  Bitmap* s = context->Surface();
  if (!s || !DevicePoint(*context, x, y, px, py)) return CLR_INVALID;
  if (px < 0 || py < 0 || px >= s->width || py >= s->height) return CLR_INVALID;
  if (context->state.clip && !context->state.clip->Contains(px, py)) return CLR_INVALID;
  return s->ColorOf(s->GetValue(px, py));
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "FillRect").Rect("rect", rect).Object("brush", brush);
  DeviceContext* context = LookupDC(dc);
  const Brush* b = Lookup<Brush>(brush, ObjectKind::Brush);
  if (!context || !rect || !b) return 0;
  return FillLogicalRect(*context, rect->left, rect->top, rect->right, rect->bottom, b, R2_COPYPEN) ? 1 : 0;
}

BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  if (CallTrace* t = TraceOf(dc))
    TraceLine(*t, "PatBlt").Int("x", x).Int("y", y).Int("width", width).Int("height", height).Hex("rop", rop);
  DeviceContext* context = LookupDC(dc);
  int rop2 = Rop2OfRop3(rop);
  if (!context || rop2 == 0) return FALSE;
  const Brush* b = Lookup<Brush>(context->state.brush, ObjectKind::Brush);
  if (!b) return FALSE;
  // A negative width or height reaches back from the pixel at (x, y), which
  // it includes.
  long long left = x, top = y, right = static_cast<long long>(x) + width, bottom = static_cast<long long>(y) + height;
  if (width < 0) {
    left = right + 1;
    right = static_cast<long long>(x) + 1;
  }
  if (height < 0) {
    top = bottom + 1;
    bottom = static_cast<long long>(y) + 1;
  }
  if (left < INT32_MIN || top < INT32_MIN || right < INT32_MIN || right > INT32_MAX || bottom < INT32_MIN || bottom > INT32_MAX) return FALSE;
  return FillLogicalRect(*context, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                         static_cast<int>(bottom), b, rop2)
             ? TRUE
             : FALSE;
}

}  // extern "C"
