// Painting the pixels of one drawing call: where (the surface, cut to the
// DC's clip region), with what (a solid value or a brush's pattern, aligned
// to the brush origin) and how (the DC's ROP2). Every write goes through
// Span or Pixel, which never touch a pixel outside the surface or the clip.
#pragma once

#include <stdint.h>

#include <vector>

#include "gdi/device_context.h"
#include "gdi/rop2.h"

namespace gdi {

class Brush;

class Painter {
 public:
  explicit Painter(const DeviceContext& dc);

  // False when there is nothing to paint on (no surface, or an empty clip).
  bool Ready() const { return m_surface != nullptr; }
  // The device pixels drawing may touch: the surface cut to the clip's box.
  const RECT& Bounds() const { return m_bounds; }
  const raster::Region* Clip() const { return m_clip; }
  // Calls sink(y, x0, x1) for the columns left..right-1 of each row
  // top..bottom-1 that the clip keeps (every one when there is no clip), for
  // writers that step through pixels themselves. The rows and columns are
  // device pixels within Bounds().
  template <typename F>
  void ForEachClippedSpan(long long top, long long bottom, long long left, long long right, F&& sink) const {
    for (long long y = top; y < bottom; ++y) {
      const int32_t row = static_cast<int32_t>(y);
      if (m_clip)
        m_clip->ClipSpan(row, static_cast<int32_t>(left), static_cast<int32_t>(right), sink);
      else
        sink(row, static_cast<int32_t>(left), static_cast<int32_t>(right));
    }
  }

  void SetRop2(int rop2);
  // Paints in a pen's or brush's colour. On a 1-bit DIB section a colour
  // not in its table paints the entry other than the background colour's
  // (the background colour itself its nearest entry); elsewhere the value
  // is the surface's for the colour.
  void UseColor(COLORREF color);
  // Paints in the surface's value for the colour (SetPixel).
  void UseNearestColor(COLORREF color);
  // Uses a brush: solid, hatched (background by the DC's mode and colour),
  // or pattern (a monochrome pattern in the DC's text and background
  // colours). False for a null brush, which paints nothing.
  bool UseBrush(const Brush& brush);

  // The value the brush or colour in use gives device pixel (x, y), whether
  // or not a hatch paints there: on a 1-bit surface all ones or all zeros.
  // For the raster operations that read a pattern (gdi/rop3.h).
  uint32_t ValueAt(int32_t x, int32_t y) const {
    if (!m_patterned) return m_value;
    int px =
        static_cast<int>(((static_cast<int64_t>(x) - m_origin.x) % m_patternWidth + m_patternWidth) % m_patternWidth);
    int py = static_cast<int>(((static_cast<int64_t>(y) - m_origin.y) % m_patternHeight + m_patternHeight) %
                              m_patternHeight);
    return m_pattern[static_cast<size_t>(py) * m_patternWidth + px];
  }

  // Instead of painting, records the spans it would paint (cut to the
  // bounds and the clip) in `spans`; null paints again.
  void Capture(std::vector<raster::Span>* spans) {
    m_capture = spans;
    UpdateDirect();
  }

  // The surface when this painter writes its one value (by Masks()) straight
  // into 32-bit pixels: no pattern and no capture; null otherwise. Writers
  // that step through pixels themselves must keep to Bounds() cut to Clip().
  Bitmap* Surface32() const {
    return m_surface && !m_patterned && !m_capture && m_surface->bitsPerPixel == 32 ? m_surface : nullptr;
  }
  // The surface when this painter paints one colour (no pattern, no
  // capture), at any depth; null otherwise. Same rule for writers that step
  // through pixels themselves.
  Bitmap* SolidSurface() const { return m_surface && !m_patterned && !m_capture ? m_surface : nullptr; }
  const Rop2Masks& Masks() const { return m_masks; }

  // Paints row y, x0 <= x < x1, cut to the bounds and the clip.
  void Span(int32_t y, int32_t x0, int32_t x1);
  void Pixel(int32_t x, int32_t y) {
    if (m_direct) {  // a solid colour on a 32-bit surface without a clip region
      if (x < m_bounds.left || x >= m_bounds.right || y < m_bounds.top || y >= m_bounds.bottom) return;
      uint32_t* p = reinterpret_cast<uint32_t*>(m_surface->Row(y)) + x;
      *p = m_masks.Apply(*p) & 0x00FFFFFFu;
      return;
    }
    Span(y, x, x + 1);
  }

 private:
  void Run(int32_t y, int32_t x0, int32_t x1);
  uint32_t InkValue(COLORREF color) const;
  void UseValue(uint32_t value);
  void UpdateDirect() {
    m_direct = m_surface && !m_patterned && !m_clip && !m_capture && m_surface->bitsPerPixel == 32;
  }
  void PreparePattern();
  bool TakeBrush(const Brush& brush);

  const DeviceContext& m_dc;
  Bitmap* m_surface = nullptr;
  const raster::Region* m_clip = nullptr;
  RECT m_bounds = {0, 0, 0, 0};
  int m_rop2 = R2_COPYPEN;
  uint32_t m_value = 0;
  Rop2Masks m_masks = {0, 0};
  // A pattern: values and which of them paint, patternWidth x patternHeight,
  // with pixel (x, y) of the device taking entry ((x - org.x) mod w,
  // (y - org.y) mod h).
  bool m_patterned = false;
  int m_patternWidth = 0;
  int m_patternHeight = 0;
  std::vector<uint32_t> m_pattern;
  std::vector<uint8_t> m_paints;
  std::vector<Rop2Masks> m_patternMasks;  // the ROP2 of each pattern entry
  // Per pattern row, patternWidth + 3 masks for 32-bit runs (see
  // ApplyPatternRun32 in gdi/pixel_runs_32.h).
  std::vector<uint32_t> m_rowAnds;
  std::vector<uint32_t> m_rowXors;
  POINT m_origin = {0, 0};
  std::vector<raster::Span>* m_capture = nullptr;
  bool m_direct = false;
};

}  // namespace gdi
