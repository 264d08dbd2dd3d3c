// The text entry points: drawing (TextOutW, ExtTextOutW) and measuring
// (extents, metrics, character widths, the face's name) with the font
// selected in a DC, realised through gdi/font_cache.h.
#include <string>

#include "gdi/entry_point.h"
#include "gdi/font_cache.h"
#include "gdi/text_lock.h"
#include "kernel/utf16.h"

using namespace gdi;

namespace {

// The answer when the system has no face to realise a font with.
template <typename Result>
Result NoFace(Result failure) {
  SetLastError(ERROR_GEN_FAILURE);
  return failure;
}

LONG SaturatedLong(double v) {
  if (!(v > -2147483647.0)) return -2147483647;
  if (v > 2147483647.0) return 2147483647;
  return static_cast<LONG>(v >= 0 ? v + 0.5 : v - 0.5);
}

}  // namespace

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
  return call.Run(FALSE, [&](DeviceContext& context) -> BOOL {
    if (count > 0 && !text) return InvalidParameter(FALSE);
    if (count > 0) {
      auto lock = LockText();
      if (!FontOfDc(context)) return NoFace(FALSE);
    }
    return TRUE;  // glyphs are not drawn yet
  });
}

BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size) {
  return DcCall(dc, "GetTextExtentPoint32W").Int("count", count).Run(FALSE, [&](DeviceContext& context) -> BOOL {
    if (count < 0 || (count > 0 && !text) || !size) return InvalidParameter(FALSE);
    auto lock = LockText();
    std::shared_ptr<RealizedFont> font = FontOfDc(context);
    if (!font) return NoFace(FALSE);
    std::u32string chars;
    kernel::Utf16ToCodePoints(text, static_cast<size_t>(count), chars);
    double advance = 0;
    for (char32_t c : chars) advance += font->Advance(c);
    const double extra = static_cast<double>(context.state.textCharacterExtra) * static_cast<double>(chars.size());
    *size = SIZE{SaturatedLong(advance * font->LogicalPerAdvance() + extra), font->Metrics().tmHeight};
    return TRUE;
  });
}

BOOL WINAPI GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics) {
  return DcCall(dc, "GetTextMetricsW").Run(FALSE, [&](DeviceContext& context) -> BOOL {
    if (!metrics) return InvalidParameter(FALSE);
    auto lock = LockText();
    std::shared_ptr<RealizedFont> font = FontOfDc(context);
    if (!font) return NoFace(FALSE);
    *metrics = font->Metrics();
    return TRUE;
  });
}

BOOL WINAPI GetCharWidth32W(HDC dc, UINT first, UINT last, LPINT widths) {
  return DcCall(dc, "GetCharWidth32W")
      .Int("first", first)
      .Int("last", last)
      .Run(FALSE, [&](DeviceContext& context) -> BOOL {
        if (last < first || !widths) return InvalidParameter(FALSE);
        auto lock = LockText();
        std::shared_ptr<RealizedFont> font = FontOfDc(context);
        if (!font) return NoFace(FALSE);
        const double scale = font->LogicalPerAdvance();
        for (UINT c = first;; ++c) {
          // A code beyond U+10FFFF or a lone surrogate has the replacement's width.
          const char32_t cp = c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : static_cast<char32_t>(c);
          widths[c - first] = SaturatedLong(font->Advance(cp) * scale);
          if (c == last) break;
        }
        return TRUE;
      });
}

int WINAPI GetTextFaceW(HDC dc, int count, LPWSTR faceName) {
  return DcCall(dc, "GetTextFaceW").Int("count", count).Run(0, [&](DeviceContext& context) -> int {
    if (faceName && count <= 0) return InvalidParameter(0);
    auto lock = LockText();
    std::shared_ptr<RealizedFont> font = FontOfDc(context);
    if (!font) return NoFace(0);
    const std::u16string& name = font->FaceName();
    if (!faceName) return static_cast<int>(name.size()) + 1;
    // As much of the name as fits, always terminated.
    const size_t n = std::min(name.size(), static_cast<size_t>(count) - 1);
    name.copy(faceName, n);
    faceName[n] = 0;
    return static_cast<int>(n) + 1;
  });
}

}  // extern "C"
