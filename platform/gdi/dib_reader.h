// Reading packed device-independent bitmaps: a header with its colour
// table or masks (a BITMAPINFO) and, apart from it, the rows of pixels, as
// StretchDIBits, SetDIBitsToDevice, DIB pattern brushes and the bitmap
// records of metafiles give them. Every size is worked out in 64 bits and
// checked against the bytes given before a byte is read, so a header that
// claims more than it holds is refused, never read past.
//
// Read:
//  - headers by their biSize: BITMAPCOREHEADER (12 bytes, RGBTRIPLE colour
//    table), BITMAPINFOHEADER (40), the 52- and 56-byte forms with the
//    masks inside, BITMAPV4HEADER (108) and BITMAPV5HEADER (124); the
//    fields past the masks (colour space, gamma, profile) are not used;
//  - 1, 4, 8, 16, 24 and 32 bits per pixel, one plane; BI_RGB (16 bits as
//    5-5-5, 32 bits as 0x00RRGGBB words) and BI_BITFIELDS for 16 and 32
//    bits (masks of contiguous bits within the depth; after a 40-byte
//    header they follow it, else they are the header's own);
//  - colour tables of biClrUsed entries, 0 meaning the full 2^depth for up
//    to 8 bits (a table after a deeper DIB is passed over); a pixel whose
//    index lies past a short table is black;
//  - rows bottom-up (positive biHeight) or top-down (negative), each padded
//    to 4 bytes;
//  - run-length encoded rows, BI_RLE8 at 8 bits and BI_RLE4 at 4 bits,
//    bottom-up only, biSizeImage bytes of them (see DibToBitmap).
// Refused, with a reason: a header size not listed, biPlanes other than 1,
// another depth (0, 3, 64, ...), a width not positive, a height of 0 or
// beyond kMaxDibSide, biClrUsed beyond the depth's table, a colour table,
// masks or rows longer than the bytes given, BI_JPEG and BI_PNG (not drawn
// by this platform's devices: Unsupported), run-length rows at another
// depth, top-down or of biSizeImage 0, BI_BITFIELDS at another depth or
// with bad masks, and DIB_PAL_COLORS (its table indexes the DC's logical
// palette, and the platform's surfaces have none; callers refuse it).
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "gdi/bitmap.h"
#include "windows.h"

namespace gdi {

// The longest side a DIB may have, in pixels.
inline constexpr int64_t kMaxDibSide = int64_t{1} << 24;

enum class DibRefusal {
  None,
  HeaderSize,     // biSize not one of the headers read, or more than the bytes given
  Planes,         // biPlanes not 1
  Depth,          // biBitCount not 1, 4, 8, 16, 24 or 32
  Extent,         // width not positive, height 0 or too large
  Compression,    // an unknown compression, or one where it cannot be
  Unsupported,    // BI_JPEG or BI_PNG
  Masks,          // bit-field masks missing from the bytes, or not usable
  ColorTable,     // biClrUsed beyond the depth, or the table beyond the bytes
  Bits,           // the rows need more bytes than given
  PaletteColors,  // DIB_PAL_COLORS
  Memory,         // the bitmap could not be made
};

// A DIB's format, read from its header.
struct DibFormat {
  int width = 0;
  int height = 0;  // rows, always positive
  bool topDown = false;
  int bitCount = 0;
  bool bitFields = false;
  uint32_t masks[3] = {0, 0, 0};  // red, green, blue (BI_BITFIELDS, and the BI_RGB defaults)
  std::vector<RGBQUAD> colors;    // the colour table, up to 8 bits per pixel
  uint32_t compression = BI_RGB;  // BI_RGB, BI_BITFIELDS, BI_RLE8 or BI_RLE4
  uint64_t stride = 0;            // bytes per row, padded to 4 (uncompressed)
  uint64_t encodedBytes = 0;      // biSizeImage of run-length rows
  uint64_t infoBytes = 0;         // header, masks and colour table

  bool RunLength() const { return compression == BI_RLE8 || compression == BI_RLE4; }
  // Bytes of `rows` rows; of run-length rows, the whole encoding's.
  uint64_t BitsFor(uint64_t rows) const { return RunLength() ? encodedBytes : stride * rows; }
};

// The `infoBytes` for a BITMAPINFO passed by pointer, without its size:
// it holds what its header says (the caller of the GDI function answers
// for that), and the reader still reads only that much.
inline constexpr uint64_t kInfoAsItsHeaderSays = uint64_t{1} << 40;

// Reads the header at `info` (`infoBytes` bytes). DibRefusal::None when
// `out` holds a format the reader can draw.
DibRefusal ReadDibFormat(const void* info, uint64_t infoBytes, UINT usage, DibFormat& out);

// The colour (0x00RRGGBB) of pixel x of a row of the format.
uint32_t DibPixel(const DibFormat& format, const uint8_t* row, int x);

// The top byte of a pixel of a bitmap decoded from run-length rows that
// the encoding skipped (by a delta, an end of line or the end of the
// bitmap): such pixels leave the destination as it was.
inline constexpr uint32_t kSkippedPixel = 0xFF000000u;

// A bitmap of the DIB's `rows` rows (as `format` lays them out, rows from
// `bits`, `bitsBytes` bytes): 1 bit per pixel with the DIB's two colours
// when the DIB has 1 bit per pixel and `keepMono`, else 32 bits. Rows are
// addressed top to bottom as the picture stands. Run-length rows are
// decoded whole (`rows` is the DIB's height): encoded runs, absolute runs,
// end of line, delta and end of bitmap, a run or delta that reaches past a
// row's end or the top row cut there; skipped pixels carry kSkippedPixel.
// Null, with `refusal` set, when the bits are short (run-length bits that
// end before the end of bitmap or the last row, or read past `bitsBytes`)
// or memory runs out.
std::unique_ptr<Bitmap> DibToBitmap(const DibFormat& format, int rows, const void* bits, uint64_t bitsBytes,
                                    bool keepMono, DibRefusal& refusal);

}  // namespace gdi
