#include "test_surface.h"

TestSurface::TestSurface(int width, int height, COLORREF fill) : m_width(width), m_height(height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  m_dc = CreateCompatibleDC(nullptr);
  m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  m_bits = static_cast<uint32_t*>(bits);
  m_oldBitmap = SelectObject(m_dc, m_bitmap);
  Fill(fill);
}

TestSurface::~TestSurface() {
  SelectObject(m_dc, m_oldBitmap);
  DeleteObject(m_bitmap);
  DeleteDC(m_dc);
}

void TestSurface::Fill(COLORREF color) {
  uint32_t value = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
  if (m_bits)
    for (int i = 0; i < m_width * m_height; ++i) m_bits[i] = value;
}

COLORREF TestSurface::At(int x, int y) const {
  uint32_t v = m_bits[y * m_width + x];
  return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

std::vector<std::string> TestSurface::Rows(COLORREF ink) const { return Rows({{ink, '#'}, {RGB(255, 255, 255), '.'}}); }

std::vector<std::string> TestSurface::Rows(const std::map<COLORREF, char>& legend) const {
  std::vector<std::string> rows;
  for (int y = 0; y < m_height; ++y) {
    std::string row;
    for (int x = 0; x < m_width; ++x) {
      auto it = legend.find(At(x, y));
      row += it == legend.end() ? '?' : it->second;
    }
    rows.push_back(row);
  }
  return rows;
}

std::string Picture(const std::vector<std::string>& rows) {
  std::string text = "\n";
  for (const std::string& r : rows) text += r + "\n";
  return text;
}

std::string Differences(const TestSurface& a, const TestSurface& b) {
  std::string out;
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.At(x, y) != b.At(x, y) && count++ < 8) out += std::to_string(x) + "," + std::to_string(y) + " ";
  return count ? std::to_string(count) + " pixels differ: " + out : "";
}

int InkedPixels(const TestSurface& s) {
  int count = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) count += s.At(x, y) != RGB(255, 255, 255);
  return count;
}
