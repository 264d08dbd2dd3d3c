// A 32-bit top-down DIB section in a memory DC, for the GDI benchmarks:
// square, or `width` pixels wide and `height` tall.
#pragma once

#include <stdint.h>

#include "windows.h"

class BenchSurface {
 public:
  explicit BenchSurface(int size) : BenchSurface(size, size) {}
  BenchSurface(int width, int height);
  ~BenchSurface();
  BenchSurface(const BenchSurface&) = delete;
  BenchSurface& operator=(const BenchSurface&) = delete;

  HDC dc() const { return m_dc; }
  uint32_t* bits() const { return m_bits; }
  size_t bytes() const { return static_cast<size_t>(m_width) * m_height * 4; }

 private:
  int m_width;
  int m_height;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  uint32_t* m_bits = nullptr;
};
