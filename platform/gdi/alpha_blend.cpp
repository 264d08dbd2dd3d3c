// AlphaBlend: a source rectangle stretched onto a DC's surface and mixed
// over its pixels by a constant alpha, a per-pixel premultiplied alpha, or
// both (the contract and the rounding are in gdi.h).
#include <string.h>

#include <algorithm>
#include <vector>

#include "gdi/bit_block_transfer.h"
#include "gdi/entry_point.h"
#include "gdi/painter.h"

namespace gdi {
namespace {

// x * a / 255 rounded to the nearest (255 is odd: no value lies halfway).
uint32_t Scale(uint32_t x, uint32_t a) { return (x * a + 127) / 255; }

// The blend's arguments, checked; false for those AlphaBlend refuses.
bool UsableBlend(const BLENDFUNCTION& blend) {
  return blend.BlendOp == AC_SRC_OVER && blend.BlendFlags == 0 &&
         (blend.AlphaFormat == 0 || blend.AlphaFormat == AC_SRC_ALPHA);
}

// One source pixel over one destination pixel, both as B, G, R, A bytes of
// a word (the destination's alpha byte kept only when `keepAlpha`).
uint32_t Over(uint32_t s, uint32_t d, const BLENDFUNCTION& blend, bool keepAlpha) {
  const uint32_t constant = blend.SourceConstantAlpha;
  uint32_t out = 0;
  const int end = keepAlpha ? 32 : 24;
  if (blend.AlphaFormat != AC_SRC_ALPHA) {
    for (int shift = 0; shift < end; shift += 8) {
      const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
      out |= ((sc * constant + dc * (255 - constant) + 127) / 255) << shift;
    }
    return out;
  }
  const uint32_t alpha = Scale(s >> 24, constant);
  for (int shift = 0; shift < end; shift += 8) {
    const uint32_t sc = (shift == 24) ? alpha : Scale((s >> shift) & 0xFF, constant);
    const uint32_t dc = (d >> shift) & 0xFF;
    out |= std::min<uint32_t>(255, sc + Scale(dc, 255 - alpha)) << shift;
  }
  return out;
}

bool Overlap(const AxisPixels& a, const AxisPixels& b) {
  return a.first < b.first + b.count && b.first < a.first + a.count;
}

BOOL Blend(DeviceContext& dest, int x, int y, int width, int height, HDC sourceDc, int sx, int sy, int sw, int sh,
           const BLENDFUNCTION& blend) {
  if (!UsableBlend(blend)) return InvalidParameter(FALSE);
  DeviceContext* source = LookupDC(sourceDc);
  if (!source) return InvalidHandle(FALSE);
  if (source->IsMetafile()) return FALSE;
  const Bitmap* from = source->Surface();
  if (!from) return FALSE;
  if (blend.AlphaFormat == AC_SRC_ALPHA && from->bitsPerPixel != 32) return InvalidParameter(FALSE);
  if (width < 0 || height < 0 || sw < 0 || sh < 0) return InvalidParameter(FALSE);
  AxisPixels dx, dy, srcX, srcY;
  if (!DeviceArea(dest.state, x, y, width, height, dx, dy)) return FALSE;
  if (!DeviceArea(source->state, sx, sy, sw, sh, srcX, srcY)) return FALSE;
  // A transform may turn an extent round: AlphaBlend does not mirror.
  if (dx.reversed || dy.reversed || srcX.reversed || srcY.reversed) return InvalidParameter(FALSE);
  if (srcX.first < 0 || srcY.first < 0 || srcX.first + srcX.count > from->width ||
      srcY.first + srcY.count > from->height)
    return InvalidParameter(FALSE);
  if (dest.IsMetafile()) return TRUE;  // recorded once the arguments are good
  Bitmap* to = dest.Surface();
  if (!to) return FALSE;
  if (from == to && Overlap(dx, srcX) && Overlap(dy, srcY)) return InvalidParameter(FALSE);
  if (dx.count == 0 || dy.count == 0 || srcX.count == 0 || srcY.count == 0) return TRUE;

  Painter painter(dest);
  if (!painter.Ready()) return TRUE;  // nothing inside the clip
  const RECT& bounds = painter.Bounds();
  const long long left = std::max<long long>(dx.first, bounds.left);
  const long long right = std::min<long long>(dx.first + dx.count, bounds.right);
  const long long top = std::max<long long>(dy.first, bounds.top);
  const long long bottom = std::min<long long>(dy.first + dy.count, bounds.bottom);
  if (left >= right || top >= bottom) return TRUE;

  std::vector<int> columns;
  for (long long px = left; px < right; ++px)
    columns.push_back(static_cast<int>(srcX.first + NearestSourcePixel(px - dx.first, dx.count, srcX.count, false)));
  const bool keepAlpha = to->bitsPerPixel == 32 && to->isDibSection;
  auto sourceWord = [&](int px, int py) -> uint32_t {
    if (from->bitsPerPixel == 32) {
      uint32_t v;
      memcpy(&v, from->Row(py) + static_cast<size_t>(px) * 4, 4);
      // Without per-pixel alpha the source's alpha byte counts as opaque.
      return blend.AlphaFormat == AC_SRC_ALPHA ? v : (v | 0xFF000000u);
    }
    const COLORREF c = from->ColorOf(from->GetValue(px, py));
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  };
  auto paintSpan = [&](int32_t py, int32_t a, int32_t b) {
    const int sourceRow = static_cast<int>(srcY.first + NearestSourcePixel(py - dy.first, dy.count, srcY.count, true));
    for (int32_t px = a; px < b; ++px) {
      const uint32_t s = sourceWord(columns[static_cast<size_t>(px - left)], sourceRow);
      if (to->bitsPerPixel == 32) {
        uint32_t* at = reinterpret_cast<uint32_t*>(to->Row(py)) + px;
        *at = Over(s, *at, blend, keepAlpha);
      } else {
        const COLORREF c = to->ColorOf(to->GetValue(px, py));
        const uint32_t d = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        const uint32_t mixed = Over(s, d, blend, false);
        to->SetValue(px, py, to->ValueOf(RGB((mixed >> 16) & 0xFF, (mixed >> 8) & 0xFF, mixed & 0xFF)));
      }
    }
  };
  painter.ForEachClippedSpan(top, bottom, left, right, paintSpan);
  return TRUE;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

extern "C" {

BOOL WINAPI AlphaBlend(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                       int sourceWidth, int sourceHeight, BLENDFUNCTION blend) {
  DWORD packed;
  memcpy(&packed, &blend, sizeof packed);
  return DcCall(dc, "AlphaBlend")
      .Int("x", x)
      .Int("y", y)
      .Int("width", width)
      .Int("height", height)
      .Object("source", source)
      .Int("sourceX", sourceX)
      .Int("sourceY", sourceY)
      .Int("sourceWidth", sourceWidth)
      .Int("sourceHeight", sourceHeight)
      .Hex("blend", packed)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) {
        return r.AlphaBlend(c, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, blend);
      })
      .Run(FALSE, [&](DeviceContext& c) {
        return Blend(c, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, blend);
      });
}

}  // extern "C"
