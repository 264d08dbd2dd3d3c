// The text entry points: drawing (TextOutW, ExtTextOutW) and measuring
// (extents, metrics, character widths, the face's name) with the font
// selected in a DC.
#include "gdi/entry_point.h"

using namespace gdi;

extern "C" {

BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
  if (count < 0) {
    DcCall(dc, "TextOutW").Int("x", x).Int("y", y).Int("count", count);
    return InvalidParameter(FALSE);
  }
  return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL WINAPI ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx) {
  DcCall call(dc, "ExtTextOutW");
  call.Int("x", x).Int("y", y).Hex("options", options).Rect("rect", rect);
  if (call.Tracing()) {
    call.Text("text", text, text ? static_cast<long long>(count) : 0).Int("count", count);
    if (dx) call.Integers("dx", dx, text ? static_cast<long long>(count) : 0);
  }
  return call.Run(FALSE, [&](DeviceContext&) -> BOOL {
    if (count > 0 && !text) return InvalidParameter(FALSE);
    return TRUE;  // glyphs are not drawn yet
  });
}

BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size) {
  return DcCall(dc, "GetTextExtentPoint32W").Int("count", count).Run(FALSE, [&](DeviceContext&) -> BOOL {
    if (count < 0 || (count > 0 && !text) || !size) return InvalidParameter(FALSE);
    *size = SIZE{0, 0};
    return TRUE;
  });
}

BOOL WINAPI GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics) {
  return DcCall(dc, "GetTextMetricsW").Run(FALSE, [&](DeviceContext&) -> BOOL {
    if (!metrics) return InvalidParameter(FALSE);
    *metrics = TEXTMETRICW{};
    return TRUE;
  });
}

BOOL WINAPI GetCharWidth32W(HDC dc, UINT first, UINT last, LPINT widths) {
  return DcCall(dc, "GetCharWidth32W").Int("first", first).Int("last", last).Run(FALSE, [&](DeviceContext&) -> BOOL {
    if (last < first || !widths) return InvalidParameter(FALSE);
    for (UINT c = first;; ++c) {
      widths[c - first] = 0;
      if (c == last) break;
    }
    return TRUE;
  });
}

int WINAPI GetTextFaceW(HDC dc, int count, LPWSTR faceName) {
  return DcCall(dc, "GetTextFaceW").Int("count", count).Run(0, [&](DeviceContext&) -> int {
    if (faceName && count <= 0) return InvalidParameter(0);
    if (!faceName) return 1;
    faceName[0] = 0;
    return 1;
  });
}

}  // extern "C"
