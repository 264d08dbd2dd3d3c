// The text entry points: drawing (TextOutW, ExtTextOutW) and measuring
// (extents, metrics, character widths, the face's name) with the font
// selected in a DC, realised through gdi/font_cache.h.
#include <string>

#include <algorithm>

#include "gdi/clip.h"
#include "gdi/entry_point.h"
#include "gdi/font_cache.h"
#include "gdi/metafile_recorder.h"
#include "gdi/painter.h"
#include "gdi/text_layout.h"
#include "gdi/text_lock.h"
#include "gdi/text_painting.h"
#include "kernel/utf16.h"

using namespace gdi;

namespace {

// Narrows a DC's clip for the length of one call, then puts it back.
class ClipOverride {
 public:
  explicit ClipOverride(DeviceContext& dc) : m_dc(dc), m_saved(dc.state.clip) {}
  ~ClipOverride() { m_dc.state.clip = m_saved; }
  ClipOverride(const ClipOverride&) = delete;
  ClipOverride& operator=(const ClipOverride&) = delete;

  void Narrow(const raster::Region& region) {
    auto narrowed = std::make_shared<raster::Region>(region);
    if (m_saved) *narrowed = raster::Region::Combine(*m_saved, region, RGN_AND);
    m_dc.state.clip = std::move(narrowed);
  }

 private:
  DeviceContext& m_dc;
  std::shared_ptr<const raster::Region> m_saved;
};

// The answer when the system has no face to realise a font with.
template <typename Result>
Result NoFace(Result failure) {
  SetLastError(ERROR_GEN_FAILURE);
  return failure;
}

// The painting part of ExtTextOutW, after its arguments are checked.
BOOL DrawText(DeviceContext& dc, int x, int y, UINT options, const RECT* rect, const char16_t* text, UINT count,
              const INT* dx) {
  std::shared_ptr<RealizedFont> font;
  auto lock = LockText();
  if (count > 0) {
    font = FontOfDc(dc);
    if (!font) return NoFace(FALSE);
  }
  // The options' rectangle, on the device; ETO_CLIPPED keeps everything
  // inside it, on top of the DC's clip.
  raster::Region box;
  const bool hasBox = rect && (options & (ETO_OPAQUE | ETO_CLIPPED)) &&
                      LogicalRectRegion(dc, std::min(rect->left, rect->right), std::min(rect->top, rect->bottom),
                                        std::max(rect->left, rect->right), std::max(rect->top, rect->bottom), box);
  if (rect && (options & ETO_OPAQUE) && hasBox && !dc.IsMetafile()) {
    Painter painter(dc);
    painter.SetRop2(R2_COPYPEN);
    painter.UseColor(dc.state.bkColor);
    for (const RECT& r : box.Rects())
      for (LONG row = r.top; row < r.bottom; ++row) painter.Span(row, r.left, r.right);
  }
  if (count == 0) return TRUE;

  std::u32string chars;
  kernel::Utf16ToCodePoints(text, count, chars);
  TextLayout layout;
  if (!LayOutText(dc, *font, x, y, text, count, chars, dx, layout)) return FALSE;
  if (layout.movesPosition) dc.state.currentPos = layout.nextPosition;
  if (dc.IsMetafile()) return TRUE;  // the call is recorded, not drawn

  ClipOverride clip(dc);
  if (rect && (options & ETO_CLIPPED)) {
    if (!hasBox) return TRUE;  // a rectangle off the device's range clips everything away
    clip.Narrow(box);
  }
  Painter painter(dc);
  if (!painter.Ready()) return TRUE;
  painter.SetRop2(R2_COPYPEN);
  if (dc.state.bkMode == OPAQUE) {
    painter.UseColor(dc.state.bkColor);
    FillQuad(painter, layout.cell);
  }
  painter.UseColor(dc.state.textColor);
  PaintGlyphs(painter, dc.state.textColor, *font, layout);
  PaintTextLines(painter, *font, layout);
  return TRUE;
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
  auto record = [&](const MetafileRecorder& r, const DeviceContext& c) {
    return r.ExtTextOut(c, x, y, options, rect, text, count, dx);
  };
  return call.Record(record).Run(FALSE, [&](DeviceContext& context) -> BOOL {
    if (count > 0 && !text) return InvalidParameter(FALSE);
    if (count > kMaxTextUnits) return InvalidParameter(FALSE);
    return DrawText(context, x, y, options, rect, text, count, dx);
  });
}

BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size) {
  return DcCall(dc, "GetTextExtentPoint32W").Int("count", count).Run(FALSE, [&](DeviceContext& context) -> BOOL {
    if (count < 0 || (count > 0 && !text) || !size) return InvalidParameter(FALSE);
    auto lock = LockText();
    std::shared_ptr<RealizedFont> font = FontOfDc(context);
    if (!font) return NoFace(FALSE);
    if (count == 0) {  // an empty string has no height either, as the reference answers
      *size = SIZE{0, 0};
      return TRUE;
    }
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
