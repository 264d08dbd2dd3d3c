// The DC's simple attributes: raster operation, fill, background and text
// modes and colours, text alignment, stretch mode, graphics mode, arc
// direction, the DC pen and brush colours and the extra space after each
// character of text, each a Set/Get pair over one field of the DC's state;
// then the miter limit, the brush origin and the current position.
#include <utility>

#include "gdi/entry_point.h"

using namespace gdi;

namespace {

// Whether a setter takes `value`; a colour loses its top byte on the way.
bool IsRop2(const DcState&, int& rop2) { return rop2 >= R2_BLACK && rop2 <= R2_WHITE; }
bool IsFillMode(const DcState&, int& mode) { return mode == ALTERNATE || mode == WINDING; }
bool IsBkMode(const DcState&, int& mode) { return mode == TRANSPARENT || mode == OPAQUE; }
bool IsStretchMode(const DcState&, int& mode) { return mode >= BLACKONWHITE && mode <= HALFTONE; }
bool IsArcDirection(const DcState&, int& direction) {
  return direction == AD_COUNTERCLOCKWISE || direction == AD_CLOCKWISE;
}
bool IsTextAlign(const DcState&, UINT& align) {
  const UINT known = TA_UPDATECP | TA_CENTER | TA_BASELINE | TA_RTLREADING;
  return (align & ~known) == 0;
}
bool IsAny(const DcState&, int&) { return true; }
bool IsColor(const DcState&, COLORREF& color) {
  color &= 0x00FFFFFF;
  return true;
}
// Back to GM_COMPATIBLE only once the world transform is the identity.
bool IsGraphicsMode(const DcState& s, int& mode) {
  const XFORM& w = s.world;
  bool identity = w.eM11 == 1 && w.eM12 == 0 && w.eM21 == 0 && w.eM22 == 1 && w.eDx == 0 && w.eDy == 0;
  return mode == GM_ADVANCED || (mode == GM_COMPATIBLE && identity);
}

}  // namespace

// X(setter, getter, type, DcState field, traced argument name, trace form,
//   failure value, test of a new value, metafile record or 0 for none)
// Each setter returns the value it replaced; the failure value answers a bad
// HDC and a value the test refuses (with ERROR_INVALID_PARAMETER).
#define GDI_DC_ATTRIBUTES(X)                                                                                         \
  X(SetROP2, GetROP2, int, rop2, "rop2", Int, 0, IsRop2, EMR_SETROP2)                                                \
  X(SetPolyFillMode, GetPolyFillMode, int, polyFillMode, "mode", Int, 0, IsFillMode, EMR_SETPOLYFILLMODE)            \
  X(SetBkMode, GetBkMode, int, bkMode, "mode", Int, 0, IsBkMode, EMR_SETBKMODE)                                      \
  X(SetBkColor, GetBkColor, COLORREF, bkColor, "color", Hex, CLR_INVALID, IsColor, EMR_SETBKCOLOR)                   \
  X(SetTextColor, GetTextColor, COLORREF, textColor, "color", Hex, CLR_INVALID, IsColor, EMR_SETTEXTCOLOR)           \
  X(SetTextAlign, GetTextAlign, UINT, textAlign, "align", Hex, GDI_ERROR, IsTextAlign, EMR_SETTEXTALIGN)             \
  X(SetStretchBltMode, GetStretchBltMode, int, stretchBltMode, "mode", Int, 0, IsStretchMode, EMR_SETSTRETCHBLTMODE) \
  X(SetGraphicsMode, GetGraphicsMode, int, graphicsMode, "mode", Int, 0, IsGraphicsMode, 0)                          \
  X(SetArcDirection, GetArcDirection, int, arcDirection, "direction", Int, 0, IsArcDirection, EMR_SETARCDIRECTION)   \
  X(SetDCBrushColor, GetDCBrushColor, COLORREF, dcBrushColor, "color", Hex, CLR_INVALID, IsColor, 0)                 \
  X(SetDCPenColor, GetDCPenColor, COLORREF, dcPenColor, "color", Hex, CLR_INVALID, IsColor, 0)                   \
  X(SetTextCharacterExtra, GetTextCharacterExtra, int, textCharacterExtra, "extra", Int, int(0x80000000), IsAny, 0)

#define GDI_DC_ATTRIBUTE_FUNCTIONS(setter, getter, Type, field, argument, form, failure, accepts, record) \
  Type WINAPI setter(HDC dc, Type value) {                                                                \
    return DcCall(dc, #setter)                                                                            \
        .form(argument, value)                                                                            \
        .Record([&](const MetafileRecorder& r, const DeviceContext&) {                                    \
          return record ? r.Value(record, static_cast<uint32_t>(value)) : PendingRecords();               \
        })                                                                                                \
        .Run<Type>(failure, [&](DeviceContext& c) {                                                       \
          Type stored = value;                                                                            \
          if (!accepts(c.state, stored)) return InvalidParameter<Type>(failure);                          \
          return std::exchange(c.state.field, stored);                                                    \
        });                                                                                               \
  }                                                                                                       \
  Type WINAPI getter(HDC dc) {                                                                            \
    return DcCall(dc, #getter).Run<Type>(failure, [](DeviceContext& c) { return c.state.field; });        \
  }

extern "C" {

GDI_DC_ATTRIBUTES(GDI_DC_ATTRIBUTE_FUNCTIONS)

BOOL WINAPI SetMiterLimit(HDC dc, FLOAT limit, PFLOAT old) {
  return DcCall(dc, "SetMiterLimit")
      .Float("limit", limit)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) { return r.MiterLimit(limit); })
      .Run(FALSE, [&](DeviceContext& c) {
        if (!(limit >= 1.0f)) return FALSE;
        if (old) *old = c.state.miterLimit;
        c.state.miterLimit = limit;
        return TRUE;
      });
}

BOOL WINAPI GetMiterLimit(HDC dc, PFLOAT limit) {
  return DcCall(dc, "GetMiterLimit").Run(FALSE, [&](DeviceContext& c) { return CopyOut(c.state.miterLimit, limit); });
}

BOOL WINAPI SetBrushOrgEx(HDC dc, int x, int y, LPPOINT old) {
  return DcCall(dc, "SetBrushOrgEx")
      .Int("x", x)
      .Int("y", y)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) { return r.Pair(EMR_SETBRUSHORGEX, x, y); })
      .Run(FALSE, [&](DeviceContext& c) {
        if (old) *old = c.state.brushOrg;
        c.state.brushOrg = {x, y};
        return TRUE;
      });
}

BOOL WINAPI GetBrushOrgEx(HDC dc, LPPOINT point) {
  return DcCall(dc, "GetBrushOrgEx").Run(FALSE, [&](DeviceContext& c) { return CopyOut(c.state.brushOrg, point); });
}

BOOL WINAPI GetCurrentPositionEx(HDC dc, LPPOINT point) {
  return DcCall(dc, "GetCurrentPositionEx").Run(FALSE, [&](DeviceContext& c) {
    return CopyOut(c.state.currentPos, point);
  });
}

}  // extern "C"
