// Bitmaps: the pixel surfaces that device contexts draw on. A bitmap is
// either 1 bit per pixel (two colour-table entries; a device-dependent
// monochrome bitmap has black at index 0 and white at index 1) or 32 bits
// per pixel (0x00RRGGBB words, stored as B, G, R, 0 bytes as in a Windows
// 32-bit DIB). Rows are addressed top to bottom whatever the memory order.
#pragma once

#include <stdint.h>

#include "gdi/handle_table.h"
#include "gdi/pixel_block.h"

namespace gdi {

// The largest surface the platform makes, in bytes. A 32-bit process
// cannot hold more than a few such blocks at once; a page or bitmap past
// this size is refused when it is made, not when it is drawn on.
inline constexpr uint64_t kMaxSurfaceBytes = 1024ull * 1024 * 1024;

class Bitmap : public GdiObject {
 public:
  Bitmap() : GdiObject(ObjectKind::Bitmap) {}

  int width = 0;
  int height = 0;
  int bitsPerPixel = 32;  // 1 or 32
  int stride = 0;         // bytes from one row to the next in memory, always positive
  bool bottomUp = false;  // DIB sections with positive biHeight
  bool isDibSection = false;
  RGBQUAD colors[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};  // 1-bit surfaces only
  BITMAPINFOHEADER dibHeader = {};                         // DIB sections only
  uint8_t* bits = nullptr;                                 // first byte of the block
  PixelBlock storage;                                      // owns the block

  // The first byte of row y (0 is the top row).
  uint8_t* Row(int y) const { return bits + static_cast<size_t>(bottomUp ? height - 1 - y : y) * stride; }

  // The surface value of a colour: the 0x00RRGGBB word, or on a 1-bit
  // surface the index (0 or 1) of the nearer colour-table entry.
  uint32_t ValueOf(COLORREF color) const;
  // The colour of a surface value.
  COLORREF ColorOf(uint32_t value) const;

  uint32_t GetValue(int x, int y) const;
  void SetValue(int x, int y, uint32_t value);

  // The DC that has the bitmap selected, if any: a bitmap is in at most one
  // device context at a time.
  HDC selectedInto = nullptr;
};

// Makes a bitmap object with zeroed pixels. Returns null when the size is
// not positive, too large (kMaxSurfaceBytes) or memory runs out.
std::unique_ptr<Bitmap> MakeBitmap(int width, int height, int bitsPerPixel, int rowAlignment);

// Byte length of one row, rounded up to `alignment` bytes; 0 when it does
// not fit 31 bits.
int RowBytes(int width, int bitsPerPixel, int alignment);

// The 1x1 monochrome bitmap every new memory DC has selected.
HBITMAP DefaultBitmap();

}  // namespace gdi
