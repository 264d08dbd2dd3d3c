// A square 32-bit DIB section in a memory DC, for the GDI benchmarks.
#pragma once

#include <stdint.h>

#include "windows.h"

class BenchSurface {
 public:
  explicit BenchSurface(int size);
  ~BenchSurface();
  BenchSurface(const BenchSurface&) = delete;
  BenchSurface& operator=(const BenchSurface&) = delete;

  HDC dc() const { return m_dc; }
  uint32_t* bits() const { return m_bits; }
  size_t bytes() const { return static_cast<size_t>(m_size) * m_size * 4; }

 private:
  int m_size;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  uint32_t* m_bits = nullptr;
};
