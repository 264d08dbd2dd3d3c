// Pixel formats: how a surface stores one pixel, as a table of primitives
// per format, so that drawing code handles every depth through the same few
// calls. A stored value is the pixel's bits as a number: a colour-table
// index for 1, 4 and 8 bits; a 5-5-5 or 5-6-5 word for 16 bits (red in the
// high bits); 0x00RRGGBB for 24 and 32 bits. Pixels pack from the most
// significant bits of a byte for 1 and 4 bits; 16, 24 and 32-bit pixels are
// little-endian (B, G, R for 24 bits; B, G, R, 0 for 32).
//
// Colours map to values as GDI maps them:
//  - palette formats: the nearest colour-table entry by squared distance
//    over red, green and blue, the first of equally near entries;
//  - 16 bits: each channel keeps its top 5 (green of 5-6-5: 6) bits;
//  - 24 and 32 bits: exact.
// (Pens and brushes on a 1-bit DIB section follow a rule of their own, in
// gdi/painter.h.)
// Values map back to colours: a table entry (an index past the table's
// entries is black); for 16 bits each channel widened to 8 bits by
// repeating its top bits below it (5 bits abcde become abcdeabc); exact for
// 24 and 32 bits.
//
// ROP2 and ROP3 codes act on stored values bit by bit: on a palette
// surface they combine indexes, on a 16-bit surface the packed words.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "gdi/rop2.h"
#include "windows.h"

namespace gdi {

enum class PixelLayout { Index1, Index4, Index8, Rgb555, Rgb565, Rgb24, Rgb32 };

struct PixelFormat {
  PixelLayout layout;
  int bitsPerPixel;
  uint32_t valueMask;  // the bits a stored value has
  bool indexed;        // values index a colour table
  // The value of pixel x of `row` (the row's first byte).
  uint32_t (*read)(const uint8_t* row, int x);
  // Stores `value & valueMask` as pixel x of `row`.
  void (*write)(uint8_t* row, int x, uint32_t value);
  // Pixels x .. x + count - 1 of `row` become ((v & andMask) ^ xorMask) &
  // valueMask; with andMask 0 this fills the run with one value.
  void (*applyRun)(uint8_t* row, int x, size_t count, Rop2Masks masks);
  // The value of a colour (palette formats search `table`, `entries`
  // long; the others ignore it).
  uint32_t (*valueOf)(COLORREF color, const RGBQUAD* table, int entries);
  // The colour of a value.
  COLORREF (*colorOf)(uint32_t value, const RGBQUAD* table, int entries);
};

const PixelFormat& FormatOf(PixelLayout layout);

// The layout of an uncompressed DIB of `bitCount` bits per pixel (16 bits
// as 5-5-5); null for a depth without one.
const PixelFormat* FormatOfDepth(int bitCount);

// The red, green and blue masks of a direct-colour format (0 for palette
// formats), as a DIB's bit fields give them.
void ChannelMasks(const PixelFormat& format, DWORD masks[3]);

}  // namespace gdi
