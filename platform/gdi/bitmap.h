// Bitmaps: the pixel surfaces that device contexts draw on. A bitmap's
// pixels are in one of the formats of gdi/pixel_format.h: 1, 4 or 8 bits
// per pixel with a colour table (a device-dependent monochrome bitmap has
// black at index 0 and white at index 1), 16 bits (5-5-5 or 5-6-5), 24 bits
// or 32 bits (0x00RRGGBB words, stored as B, G, R, 0 bytes as in a Windows
// 32-bit DIB). Rows are addressed top to bottom whatever the memory order.
#pragma once

#include <stdint.h>
#include <string.h>

#include "gdi/handle_table.h"
#include "gdi/pixel_block.h"
#include "gdi/pixel_format.h"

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
  int bitsPerPixel = 32;  // format->bitsPerPixel
  const PixelFormat* format = &FormatOf(PixelLayout::Rgb32);
  int stride = 0;         // bytes from one row to the next in memory, always positive
  bool bottomUp = false;  // DIB sections with positive biHeight
  bool isDibSection = false;
  // The colour table of a palette format: colorCount entries in use (at
  // most 2^bitsPerPixel), their rgbReserved bytes 0.
  RGBQUAD colors[256] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  int colorCount = 2;
  BITMAPINFOHEADER dibHeader = {};  // DIB sections only
  uint8_t* bits = nullptr;          // first byte of the block
  PixelBlock storage;               // owns the block

  // The first byte of row y (0 is the top row).
  uint8_t* Row(int y) const { return bits + static_cast<size_t>(bottomUp ? height - 1 - y : y) * stride; }

  // The surface value of a colour and the colour of a value, by the
  // format's rules (gdi/pixel_format.h).
  uint32_t ValueOf(COLORREF color) const {
    if (bitsPerPixel == 32)
      return (uint32_t{GetRValue(color)} << 16) | (uint32_t{GetGValue(color)} << 8) | GetBValue(color);
    return format->valueOf(color, colors, colorCount);
  }
  COLORREF ColorOf(uint32_t value) const {
    if (bitsPerPixel == 32) return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    return format->colorOf(value, colors, colorCount);
  }

  // The stored value of pixel (x, y), and storing one (cut to the format's
  // bits; a 32-bit pixel's top byte cleared). (x, y) must be on the surface.
  uint32_t GetValue(int x, int y) const {
    if (bitsPerPixel == 32) {
      uint32_t v;
      memcpy(&v, Row(y) + static_cast<size_t>(x) * 4, 4);
      return v & 0x00FFFFFFu;
    }
    return format->read(Row(y), x);
  }
  void SetValue(int x, int y, uint32_t value) {
    if (bitsPerPixel == 32) {
      const uint32_t v = value & 0x00FFFFFFu;
      memcpy(Row(y) + static_cast<size_t>(x) * 4, &v, 4);
      return;
    }
    format->write(Row(y), x, value);
  }
  // True when both store the same colour under the same value (same
  // format, and for palette formats the same table).
  bool SameColorsAs(const Bitmap& other) const;

  // The DC that has the bitmap selected, if any: a bitmap is in at most one
  // device context at a time.
  HDC selectedInto = nullptr;
};

// Makes a bitmap object with zeroed pixels, black and white as its first
// two colour-table entries. Returns null when the size is not positive, too
// large (kMaxSurfaceBytes) or memory runs out. The form taking a depth
// takes 1, 4, 8, 16 (5-5-5), 24 or 32 bits and refuses any other.
std::unique_ptr<Bitmap> MakeBitmap(int width, int height, PixelLayout layout, int rowAlignment);
std::unique_ptr<Bitmap> MakeBitmap(int width, int height, int bitsPerPixel, int rowAlignment);

// The depth a device-dependent bitmap of `bitsPerPixel` bits stores: the
// next of 1, 4, 8, 16, 24 and 32 at or above it; 0 for 0 or past 32.
int StoredDepth(unsigned bitsPerPixel);

// Byte length of one row, rounded up to `alignment` bytes; 0 when it does
// not fit 31 bits.
int RowBytes(int width, int bitsPerPixel, int alignment);

// The 1x1 monochrome bitmap every new memory DC has selected.
HBITMAP DefaultBitmap();

}  // namespace gdi
