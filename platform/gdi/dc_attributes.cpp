// The DC's simple attributes: raster operation, fill, background and text
// modes and colours, text alignment, stretch mode, graphics mode, miter
// limit, arc direction, brush origin and the DC pen and brush colours.
#include "gdi/call_trace.h"
#include "gdi/device_context.h"

using namespace gdi;

namespace {

// Replaces an integer attribute when `valid`, returning the old value, or
// `failure` and leaves it as it was.
template <typename T>
T Replace(T& slot, T value, bool valid, T failure) {
  if (!valid) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return failure;
  }
  T old = slot;
  slot = value;
  return old;
}

DcState* StateOf(HDC dc) {
  DeviceContext* context = LookupDC(dc);
  if (!context) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return &context->state;
}

}  // namespace

extern "C" {

int WINAPI SetROP2(HDC dc, int rop2) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "SetROP2").Int("rop2", rop2);
  DcState* s = StateOf(dc);
  return s ? Replace(s->rop2, rop2, rop2 >= R2_BLACK && rop2 <= R2_WHITE, 0) : 0;
}

int WINAPI GetROP2(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "GetROP2");
  DcState* s = StateOf(dc);
  return s ? s->rop2 : 0;
}

int WINAPI SetPolyFillMode(HDC dc, int mode) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "SetPolyFillMode").Int("mode", mode);
  DcState* s = StateOf(dc);
  return s ? Replace(s->polyFillMode, mode, mode == ALTERNATE || mode == WINDING, 0) : 0;
}

int WINAPI GetPolyFillMode(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "GetPolyFillMode");
  DcState* s = StateOf(dc);
  return s ? s->polyFillMode : 0;
}

int WINAPI SetBkMode(HDC dc, int mode) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "SetBkMode").Int("mode", mode);
  DcState* s = StateOf(dc);
  return s ? Replace(s->bkMode, mode, mode == TRANSPARENT || mode == OPAQUE, 0) : 0;
}

int WINAPI GetBkMode(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "GetBkMode");
  DcState* s = StateOf(dc);
  return s ? s->bkMode : 0;
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "SetBkColor").Hex("color", color);
  DcState* s = StateOf(dc);
  return s ? Replace<COLORREF>(s->bkColor, color & 0x00FFFFFF, true, CLR_INVALID) : CLR_INVALID;
}

COLORREF WINAPI GetBkColor(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "GetBkColor");
  DcState* s = StateOf(dc);
  return s ? s->bkColor : CLR_INVALID;
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "SetTextColor").Hex("color", color);
  DcState* s = StateOf(dc);
  return s ? Replace<COLORREF>(s->textColor, color & 0x00FFFFFF, true, CLR_INVALID) : CLR_INVALID;
}

COLORREF WINAPI GetTextColor(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "GetTextColor");
  DcState* s = StateOf(dc);
  return s ? s->textColor : CLR_INVALID;
}

UINT WINAPI SetTextAlign(HDC dc, UINT align) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "SetTextAlign").Hex("align", align);
  DcState* s = StateOf(dc);
  const UINT known = TA_UPDATECP | TA_CENTER | TA_BASELINE | TA_RTLREADING;
  return s ? Replace<UINT>(s->textAlign, align, (align & ~known) == 0, GDI_ERROR) : GDI_ERROR;
}

UINT WINAPI GetTextAlign(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "GetTextAlign");
  DcState* s = StateOf(dc);
  return s ? s->textAlign : GDI_ERROR;
}

int WINAPI SetStretchBltMode(HDC dc, int mode) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "SetStretchBltMode").Int("mode", mode);
  DcState* s = StateOf(dc);
  return s ? Replace(s->stretchBltMode, mode, mode >= BLACKONWHITE && mode <= HALFTONE, 0) : 0;
}

int WINAPI GetStretchBltMode(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "GetStretchBltMode");
  DcState* s = StateOf(dc);
  return s ? s->stretchBltMode : 0;
}

int WINAPI SetGraphicsMode(HDC dc, int mode) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "SetGraphicsMode").Int("mode", mode);
  DcState* s = StateOf(dc);
  if (!s) return 0;
  // Back to GM_COMPATIBLE only once the world transform is the identity.
  const XFORM& w = s->world;
  bool identity = w.eM11 == 1 && w.eM12 == 0 && w.eM21 == 0 && w.eM22 == 1 && w.eDx == 0 && w.eDy == 0;
  bool valid = mode == GM_ADVANCED || (mode == GM_COMPATIBLE && identity);
  return Replace(s->graphicsMode, mode, valid, 0);
}

int WINAPI GetGraphicsMode(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "GetGraphicsMode");
  DcState* s = StateOf(dc);
  return s ? s->graphicsMode : 0;
}

BOOL WINAPI SetMiterLimit(HDC dc, FLOAT limit, PFLOAT old) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "SetMiterLimit").Float("limit", limit);
  DcState* s = StateOf(dc);
  if (!s || !(limit >= 1.0f)) return FALSE;
  if (old) *old = s->miterLimit;
  s->miterLimit = limit;
  return TRUE;
}

BOOL WINAPI GetMiterLimit(HDC dc, PFLOAT limit) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "GetMiterLimit");
  DcState* s = StateOf(dc);
  if (!s || !limit) return FALSE;
  *limit = s->miterLimit;
  return TRUE;
}

int WINAPI SetArcDirection(HDC dc, int direction) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "SetArcDirection").Int("direction", direction);
  DcState* s = StateOf(dc);
  bool valid = direction == AD_COUNTERCLOCKWISE || direction == AD_CLOCKWISE;
  return s ? Replace(s->arcDirection, direction, valid, 0) : 0;
}

int WINAPI GetArcDirection(HDC dc) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "GetArcDirection");
  DcState* s = StateOf(dc);
  return s ? s->arcDirection : 0;
}

BOOL WINAPI SetBrushOrgEx(HDC dc, int x, int y, LPPOINT old) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "SetBrushOrgEx").Int("x", x).Int("y", y);
  DcState* s = StateOf(dc);
  if (!s) return FALSE;
  if (old) *old = s->brushOrg;
  s->brushOrg = {x, y};
  return TRUE;
}

BOOL WINAPI GetBrushOrgEx(HDC dc, LPPOINT point) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "GetBrushOrgEx");
  DcState* s = StateOf(dc);
  if (!s || !point) return FALSE;
  *point = s->brushOrg;
  return TRUE;
}

COLORREF WINAPI SetDCBrushColor(HDC dc, COLORREF color) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "SetDCBrushColor").Hex("color", color);
  DcState* s = StateOf(dc);
  return s ? Replace<COLORREF>(s->dcBrushColor, color & 0x00FFFFFF, true, CLR_INVALID) : CLR_INVALID;
}

COLORREF WINAPI SetDCPenColor(HDC dc, COLORREF color) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "SetDCPenColor").Hex("color", color);
  DcState* s = StateOf(dc);
  return s ? Replace<COLORREF>(s->dcPenColor, color & 0x00FFFFFF, true, CLR_INVALID) : CLR_INVALID;
}

BOOL WINAPI GetCurrentPositionEx(HDC dc, LPPOINT point) {
  if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "GetCurrentPositionEx");
  DcState* s = StateOf(dc);
  if (!s || !point) return FALSE;
  *point = s->currentPos;
  return TRUE;
}

}  // extern "C"
