// A small white 32-bit DIB section in a memory DC, for pixel tests: its
// pixels read back as rows of characters, '#' for the ink colour and '.'
// for white (other colours as '?', or by a legend).
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "windows.h"

class TestSurface {
 public:
  TestSurface(int width, int height, COLORREF fill = RGB(255, 255, 255));
  ~TestSurface();
  TestSurface(const TestSurface&) = delete;
  TestSurface& operator=(const TestSurface&) = delete;

  HDC dc() const { return m_dc; }
  HBITMAP bitmap() const { return m_bitmap; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  COLORREF At(int x, int y) const;  // as a COLORREF
  void Fill(COLORREF color);

  // '#' for `ink`, '.' for white, '?' for anything else.
  std::vector<std::string> Rows(COLORREF ink = RGB(0, 0, 0)) const;
  // One character per colour; '?' for colours not in the legend.
  std::vector<std::string> Rows(const std::map<COLORREF, char>& legend) const;

 private:
  int m_width;
  int m_height;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_oldBitmap = nullptr;
  uint32_t* m_bits = nullptr;
};

// Rows joined with newlines, for readable failure messages.
std::string Picture(const std::vector<std::string>& rows);

// How many pixels of two surfaces of one size differ, and the first few of
// them as "x,y"; empty when none does.
std::string Differences(const TestSurface& a, const TestSurface& b);

// How many pixels are not white.
int InkedPixels(const TestSurface& s);
