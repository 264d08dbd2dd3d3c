#include "record/scoped_text_drawing.h"

ScopedTextDrawing::ScopedTextDrawing(HDC dc, const LOGFONTW& font, COLORREF color)
    : m_dc(dc),
      m_bkMode(SetBkMode(dc, TRANSPARENT)),
      m_align(SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP)),
      m_color(SetTextColor(dc, color)),
      m_font(CreateFontIndirectW(&font)) {
  if (!m_font) return;
  m_replacedFont = SelectObject(dc, m_font);
  if (m_replacedFont) return;
  DeleteObject(m_font);
  m_font = nullptr;
}

ScopedTextDrawing::~ScopedTextDrawing() {
  if (m_replacedFont) SelectObject(m_dc, m_replacedFont);
  SetTextColor(m_dc, m_color);
  SetTextAlign(m_dc, m_align);
  SetBkMode(m_dc, m_bkMode);
  if (m_font) DeleteObject(m_font);
}
