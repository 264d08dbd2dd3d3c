#include "gdi/painter.h"

#include <algorithm>
#include <new>

#include "gdi/brush.h"
#include "gdi/pixel_runs_32.h"

namespace gdi {

Painter::Painter(const DeviceContext& dc) : m_dc(dc) {
  m_surface = dc.Surface();
  if (!m_surface) return;
  m_bounds = {0, 0, m_surface->width, m_surface->height};
  if (dc.state.clip) {
    m_clip = dc.state.clip.get();
    RECT box = m_clip->Bounds();
    m_bounds = {std::max(m_bounds.left, box.left), std::max(m_bounds.top, box.top), std::min(m_bounds.right, box.right),
                std::min(m_bounds.bottom, box.bottom)};
    if (m_bounds.left >= m_bounds.right || m_bounds.top >= m_bounds.bottom) {
      m_surface = nullptr;
      m_bounds = {0, 0, 0, 0};
      return;
    }
  }
  m_rop2 = dc.state.rop2;
  m_origin = dc.state.brushOrg;
}

void Painter::SetRop2(int rop2) {
  m_rop2 = rop2;
  m_masks = RopMasks(m_rop2, m_value);
  if (m_patterned) PreparePattern();
}

void Painter::PreparePattern() {
  m_patternMasks.resize(m_pattern.size());
  for (size_t i = 0; i < m_pattern.size(); ++i) m_patternMasks[i] = RopMasks(m_rop2, m_pattern[i]);
  // Each row's masks for 32-bit runs, with the top byte cleared where the
  // pattern paints and (~0, 0) where it leaves the pixel alone, and the
  // first three entries repeated at the end.
  const size_t w = static_cast<size_t>(m_patternWidth), rowLength = w + 3;
  m_rowAnds.resize(rowLength * static_cast<size_t>(m_patternHeight));
  m_rowXors.resize(m_rowAnds.size());
  for (size_t y = 0; y < static_cast<size_t>(m_patternHeight); ++y)
    for (size_t k = 0; k < rowLength; ++k) {
      size_t i = y * w + k % w;
      bool paints = m_paints[i] != 0;
      m_rowAnds[y * rowLength + k] = paints ? m_patternMasks[i].andMask & 0x00FFFFFFu : 0xFFFFFFFFu;
      m_rowXors[y * rowLength + k] = paints ? m_patternMasks[i].xorMask & 0x00FFFFFFu : 0u;
    }
}

uint32_t Painter::InkValue(COLORREF color) const {
  const Bitmap& s = *m_surface;
  if (!s.isDibSection || s.bitsPerPixel != 1) return s.ValueOf(color);
  // A 1-bit DIB section paints a colour of its table in that entry, the
  // background colour in the entry nearest to it, and any other colour in
  // the other entry, so that what differs from the background shows.
  const COLORREF plain = color & 0x00FFFFFF;
  for (uint32_t i = 0; i < 2; ++i)
    if (s.ColorOf(i) == plain) return i;
  const uint32_t background = s.ValueOf(m_dc.state.bkColor);
  return plain == (m_dc.state.bkColor & 0x00FFFFFF) ? background : background ^ 1u;
}

void Painter::UseColor(COLORREF color) { UseValue(m_surface ? InkValue(color) : 0); }

void Painter::UseNearestColor(COLORREF color) { UseValue(m_surface ? m_surface->ValueOf(color) : 0); }

void Painter::UseValue(uint32_t value) {
  m_patterned = false;
  m_value = value;
  if (m_surface && m_surface->bitsPerPixel == 1) m_value = m_value ? 0xFFFFFFFFu : 0u;
  m_masks = RopMasks(m_rop2, m_value);
  UpdateDirect();
}

bool Painter::UseBrush(const Brush& brush) {
  try {
    bool ok = TakeBrush(brush);
    UpdateDirect();
    return ok;
  } catch (const std::bad_alloc&) {
    m_patterned = false;
    UpdateDirect();
    return false;  // paints nothing rather than fail half way
  }
}

bool Painter::TakeBrush(const Brush& brush) {
  const DcState& s = m_dc.state;
  switch (brush.log.lbStyle) {
    case BS_SOLID:
      UseColor(brush.isDcBrush ? s.dcBrushColor : brush.log.lbColor);
      return true;
    case BS_HATCHED: {
      const uint8_t* rows = HatchRows(brush.log.lbHatch);
      if (!rows || !m_surface) return false;
      m_patternWidth = m_patternHeight = 8;
      m_pattern.assign(64, 0);
      m_paints.assign(64, 0);
      uint32_t ink = InkValue(brush.log.lbColor);
      uint32_t paper = InkValue(s.bkColor);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          bool line = (rows[y] >> (7 - x)) & 1;
          m_pattern[y * 8 + x] = line ? ink : paper;
          m_paints[y * 8 + x] = line || s.bkMode == OPAQUE;
        }
      break;
    }
    case BS_PATTERN: {
      if (!m_surface || brush.patternWidth <= 0 || brush.patternHeight <= 0) return false;
      m_patternWidth = brush.patternWidth;
      m_patternHeight = brush.patternHeight;
      m_pattern.resize(brush.pattern.size());
      m_paints.assign(brush.pattern.size(), 1);
      uint32_t one = m_surface->ValueOf(s.bkColor), zero = m_surface->ValueOf(s.textColor);
      for (size_t i = 0; i < brush.pattern.size(); ++i) {
        uint32_t v = brush.pattern[i];
        if (brush.patternMono)
          m_pattern[i] = v ? one : zero;
        else
          m_pattern[i] = m_surface->ValueOf(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
      }
      break;
    }
    default:
      return false;
  }
  if (m_surface->bitsPerPixel == 1)
    for (uint32_t& v : m_pattern) v = v ? 0xFFFFFFFFu : 0u;
  m_patterned = true;
  PreparePattern();
  return true;
}

void Painter::Span(int32_t y, int32_t x0, int32_t x1) {
  if (!m_surface || y < m_bounds.top || y >= m_bounds.bottom) return;
  if (x0 < m_bounds.left) x0 = m_bounds.left;
  if (x1 > m_bounds.right) x1 = m_bounds.right;
  if (x0 >= x1) return;
  if (m_capture) {
    if (m_clip)
      m_clip->ClipSpan(y, x0, x1, [this](int32_t yy, int32_t a, int32_t b) { m_capture->push_back({yy, a, b}); });
    else
      m_capture->push_back({y, x0, x1});
    return;
  }
  if (m_clip)
    m_clip->ClipSpan(y, x0, x1, [this](int32_t yy, int32_t a, int32_t b) { Run(yy, a, b); });
  else
    Run(y, x0, x1);
}

void Painter::Run(int32_t y, int32_t x0, int32_t x1) {
  Bitmap& s = *m_surface;
  if (s.bitsPerPixel == 32) {
    uint32_t* row = reinterpret_cast<uint32_t*>(s.Row(y)) + x0;
    const size_t count = static_cast<size_t>(x1 - x0);
    if (!m_patterned) {
      if (m_masks.andMask == 0)
        FillRun32(row, count, m_masks.xorMask);
      else
        ApplyRun32(row, count, m_masks);
      return;
    }
    int py = static_cast<int>(((static_cast<int64_t>(y) - m_origin.y) % m_patternHeight + m_patternHeight) %
                              m_patternHeight);
    int px =
        static_cast<int>(((static_cast<int64_t>(x0) - m_origin.x) % m_patternWidth + m_patternWidth) % m_patternWidth);
    const size_t rowLength = static_cast<size_t>(m_patternWidth) + 3, at = static_cast<size_t>(py) * rowLength;
    ApplyPatternRun32(row, count, &m_rowAnds[at], &m_rowXors[at], static_cast<size_t>(m_patternWidth),
                      static_cast<size_t>(px));
    return;
  }
  // Other depths, through the format's primitives: a solid run at once, a
  // pattern pixel by pixel.
  const PixelFormat& format = *s.format;
  uint8_t* row = s.Row(y);
  if (!m_patterned) {
    format.applyRun(row, x0, static_cast<size_t>(x1 - x0), m_masks);
    return;
  }
  const int py =
      static_cast<int>(((static_cast<int64_t>(y) - m_origin.y) % m_patternHeight + m_patternHeight) % m_patternHeight);
  int px =
      static_cast<int>(((static_cast<int64_t>(x0) - m_origin.x) % m_patternWidth + m_patternWidth) % m_patternWidth);
  const size_t rowStart = static_cast<size_t>(py) * m_patternWidth;
  for (int32_t x = x0; x < x1; ++x) {
    const size_t i = rowStart + static_cast<size_t>(px);
    if (++px == m_patternWidth) px = 0;
    if (!m_paints[i]) continue;
    format.write(row, x, m_patternMasks[i].Apply(format.read(row, x)) & format.valueMask);
  }
}

}  // namespace gdi
