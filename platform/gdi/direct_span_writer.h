// Writers of the runs a rasterizer produces, inlined into its row loop.
//
// DirectSpanWriter writes a Painter's one value straight into the rows of
// a 32-bit surface: only for painters whose Surface32() is set and which
// have no clip region, the runs given already cut to Painter::Bounds().
// The pixels are those Painter::Span paints (the ROP2 by its masks, the top
// byte cleared); short runs are written in place rather than through the
// out-of-line run writers, since most runs of a narrow pen are a few pixels.
// PainterSpanWriter hands every run to Painter::Span (clip, capture,
// patterns, other depths).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "gdi/painter.h"
#include "gdi/pixel_runs_32.h"

namespace gdi {

class DirectSpanWriter {
 public:
  explicit DirectSpanWriter(const Painter& painter) : m_surface(*painter.Surface32()), m_masks(painter.Masks()) {}

  // Paints row y, x0 <= x < x1, all within the painter's bounds.
  void Span(int32_t y, int32_t x0, int32_t x1) const {
    uint32_t* run = reinterpret_cast<uint32_t*>(m_surface.Row(y)) + x0;
    const size_t count = static_cast<size_t>(x1 - x0);
    constexpr size_t kShortRun = 8;
    if (m_masks.andMask == 0) {
      const uint32_t value = m_masks.xorMask & 0x00FFFFFFu;
      if (count <= kShortRun) {
        for (size_t i = 0; i < count; ++i) run[i] = value;
      } else {
        FillRun32(run, count, m_masks.xorMask);
      }
      return;
    }
    if (count <= kShortRun) {
      for (size_t i = 0; i < count; ++i) run[i] = m_masks.Apply(run[i]) & 0x00FFFFFFu;
    } else {
      ApplyRun32(run, count, m_masks);
    }
  }

 private:
  const Bitmap& m_surface;
  Rop2Masks m_masks;
};

class PainterSpanWriter {
 public:
  explicit PainterSpanWriter(Painter& painter) : m_painter(painter) {}
  void Span(int32_t y, int32_t x0, int32_t x1) const { m_painter.Span(y, x0, x1); }

 private:
  Painter& m_painter;
};

}  // namespace gdi
