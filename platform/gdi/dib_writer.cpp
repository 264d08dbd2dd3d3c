/*
 * Produces DIB scan lines from a surface in two steps. DibOutputFormat compares the caller's
 * header with the surface and settles the depth, masks, colour table and stride; WriteDibScanLines
 * then reads surface pixels and packs them by that format. The second step validates nothing, so
 * it must be given a format the first accepted for the same surface. Indexes pass straight through
 * when the surface has a palette of the output depth, and otherwise colours are matched to the
 * table or cut to the channel masks.
 */
#include "gdi/dib_writer.h"

#include <string.h>

#include <algorithm>

namespace gdi {

namespace {

// The standard 16-colour VGA palette, in GDI's order for 4-bit DIBs.
constexpr RGBQUAD kVgaColors[16] = {
    {0x00, 0x00, 0x00, 0}, {0x00, 0x00, 0x80, 0}, {0x00, 0x80, 0x00, 0}, {0x00, 0x80, 0x80, 0},
    {0x80, 0x00, 0x00, 0}, {0x80, 0x00, 0x80, 0}, {0x80, 0x80, 0x00, 0}, {0xC0, 0xC0, 0xC0, 0},
    {0x80, 0x80, 0x80, 0}, {0x00, 0x00, 0xFF, 0}, {0x00, 0xFF, 0x00, 0}, {0x00, 0xFF, 0xFF, 0},
    {0xFF, 0x00, 0x00, 0}, {0xFF, 0x00, 0xFF, 0}, {0xFF, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0xFF, 0},
};  // RGBQUAD is blue, green, red, reserved

bool MasksAre(const DWORD* masks, uint32_t red, uint32_t green, uint32_t blue) {
  return masks[0] == red && masks[1] == green && masks[2] == blue;
}

void SetMasks(DibFormat& out, uint32_t red, uint32_t green, uint32_t blue) {
  out.masks[0] = red;
  out.masks[1] = green;
  out.masks[2] = blue;
}

// The index of the table entry nearest to `rgb` (0x00RRGGBB); the first of
// equally near ones.
uint32_t NearestIndex(const std::vector<RGBQUAD>& table, uint32_t rgb) {
  // Compares squared distances, at most 3 * 255 * 255 = 195075, so int is wide enough. Against
  // black and white, 0x808080 scores 49152 and 48387 and becomes white, while 0x7F7F7F becomes
  // black. An empty table yields 0.
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  uint32_t best = 0;
  int bestDistance = INT32_MAX;
  for (size_t i = 0; i < table.size(); ++i) {
    const int dr = r - table[i].rgbRed, dg = g - table[i].rgbGreen, db = b - table[i].rgbBlue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<uint32_t>(i);
    }
  }
  return best;
}

// The colour 0x00RRGGBB of surface pixel (x, y).
uint32_t SurfaceRgb(const Bitmap& surface, int x, int y) {
  // A COLORREF holds red in its low byte, so the channels are reassembled in the opposite order.
  const COLORREF c = surface.ColorOf(surface.GetValue(x, y));
  return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

// A palette surface's table, the depth's full count of entries (those past
// the entries in use black).
std::vector<RGBQUAD> OwnTable(const Bitmap& surface) {
  // The surface's colorCount must not exceed 2^bitsPerPixel, or the copy would run past the table.
  // A 4-bit surface with 10 colours gets 16 entries, the last six black.
  std::vector<RGBQUAD> table(size_t{1} << surface.bitsPerPixel, RGBQUAD{0, 0, 0, 0});
  std::copy(surface.colors, surface.colors + surface.colorCount, table.begin());
  return table;
}

// `value`, 8 bits, cut to the width of `mask` and put in its place.
uint32_t Field(uint32_t value, uint32_t mask) {
  // Finds the mask's position and width, then drops the low bits without rounding. Value 0xB5 with
  // mask 0x07E0 has shift 5 and 6 bits: 0xB5 >> 2 is 0x2D, placed as 0x05A0. The mask must be
  // nonzero and at most 8 bits wide.
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  int bits = 0;
  while ((mask >> (shift + bits)) & 1) ++bits;
  return (value >> (8 - bits)) << shift;
}

}  // namespace

// Fills out as the checks proceed, so after a refusal it may be half set and must not be used.
DibRefusal DibOutputFormat(const Bitmap& surface, const BITMAPINFOHEADER& header, const DWORD* masks, DibFormat& out) {
  out = DibFormat{};
  if (header.biSize < sizeof(BITMAPINFOHEADER)) return DibRefusal::HeaderSize;
  if (header.biPlanes != 1) return DibRefusal::Planes;
  // Widened to 64 bits so that negating the lowest 32-bit height cannot overflow.
  const int64_t height = header.biHeight;
  if (header.biWidth != surface.width || (height < 0 ? -height : height) != surface.height) return DibRefusal::Extent;
  out.width = surface.width;
  out.height = surface.height;
  out.topDown = height < 0;
  out.bitCount = header.biBitCount;
  const bool bitFields = header.biCompression == BI_BITFIELDS;
  if (header.biCompression != BI_RGB && !bitFields) return DibRefusal::Compression;
  if (bitFields && header.biBitCount != 16 && header.biBitCount != 32) return DibRefusal::Compression;
  out.bitFields = bitFields;
  const DWORD zero[3] = {0, 0, 0};
  // A null pointer is treated as three zero masks, which ask for the default layout of the depth.
  if (!masks) masks = zero;
  switch (header.biBitCount) {
    case 1:
      // For a surface of another depth the table is black then white, so index 1 means a set bit
      // when the lines are written.
      if (surface.bitsPerPixel == 1)
        out.colors = OwnTable(surface);
      else
        out.colors = {kVgaColors[0], kVgaColors[15]};
      break;
    case 4:
      if (surface.bitsPerPixel == 4)
        out.colors = OwnTable(surface);
      else
        out.colors.assign(kVgaColors, kVgaColors + 16);
      break;
    case 8:
      if (surface.bitsPerPixel != 8) return DibRefusal::Depth;  // see the header
      out.colors = OwnTable(surface);
      break;
    case 16:
      // BI_RGB is tested first, so masks passed along with it are ignored and it stays 5-5-5. Zero
      // masks reach the second branch just under BI_BITFIELDS, where they mean 5-6-5.
      if (!bitFields || MasksAre(masks, 0x7C00, 0x03E0, 0x001F))
        SetMasks(out, 0x7C00, 0x03E0, 0x001F);
      else if (MasksAre(masks, 0, 0, 0) || MasksAre(masks, 0xF800, 0x07E0, 0x001F))
        SetMasks(out, 0xF800, 0x07E0, 0x001F);
      else
        return DibRefusal::Masks;
      break;
    case 24:
      if (bitFields) return DibRefusal::Compression;
      break;
    case 32:
      if (bitFields && !MasksAre(masks, 0, 0, 0) && !MasksAre(masks, 0x00FF0000, 0x0000FF00, 0x000000FF))
        return DibRefusal::Masks;
      SetMasks(out, 0x00FF0000, 0x0000FF00, 0x000000FF);
      break;
    default:
      return DibRefusal::Depth;
  }
  // The same rounding to 32-bit words as in ReadDibFormat: 10 pixels at 1 bit take 4 bytes.
  out.stride = (static_cast<uint64_t>(out.width) * out.bitCount + 31) / 32 * 4;
  // biSizeImage must hold the rows' size: a deep DIB of a large monochrome
  // surface may not fit it.
  if (out.BitsFor(out.height) > UINT32_MAX) return DibRefusal::Extent;
  return DibRefusal::None;
}

void WriteDibScanLines(const Bitmap& surface, const DibFormat& format, int firstScan, int lines, uint8_t* bits) {
  // A palette surface written at its own depth keeps its indexes: the table
  // is its own.
  const bool sameIndexes = surface.format->indexed && format.bitCount == surface.bitsPerPixel;
  for (int line = 0; line < lines; ++line) {
    uint8_t* out = bits + format.stride * static_cast<uint64_t>(line);
    // Clearing comes first because the 1-bit and 4-bit cases OR pixels into shared bytes, and the
    // 32-bit case leaves its fourth byte untouched.
    memset(out, 0, static_cast<size_t>(format.stride));
    // Uses the full height, not the number of lines asked for: in a bottom-up DIB of 100 rows,
    // scan 0 is surface row 99.
    const int y = SurfaceRowOfScan(firstScan + line, format.height, format.topDown);
    for (int x = 0; x < format.width; ++x) {
      switch (format.bitCount) {
        case 1: {
          const uint32_t index =
              sameIndexes ? surface.GetValue(x, y) : NearestIndex(format.colors, SurfaceRgb(surface, x, y));
          // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
          if (index) out[x >> 3] |= static_cast<uint8_t>(0x80u >> (x & 7));
          break;
        }
        case 4: {
          const uint32_t index =
              sameIndexes ? surface.GetValue(x, y) : NearestIndex(format.colors, SurfaceRgb(surface, x, y));
          // Even pixels take the high half of the byte and odd ones the low half, so x = 5 lands
          // in the low half of byte 2.
          out[x >> 1] |= static_cast<uint8_t>((x & 1) ? index : index << 4);
          break;
        }
        case 8:
          // No colour matching is needed, as DibOutputFormat accepts this depth just for 8-bit
          // surfaces.
          out[x] = static_cast<uint8_t>(surface.GetValue(x, y));
          break;
        case 16: {
          const uint32_t rgb = SurfaceRgb(surface, x, y);
          const uint32_t word = Field((rgb >> 16) & 0xFF, format.masks[0]) | Field((rgb >> 8) & 0xFF, format.masks[1]) |
                                Field(rgb & 0xFF, format.masks[2]);
          // Stored low byte first whatever the alignment of the row: pure red in 5-6-5 is 0xF800,
          // written as 00 F8.
          out[2 * x] = static_cast<uint8_t>(word);
          out[2 * x + 1] = static_cast<uint8_t>(word >> 8);
          break;
        }
        case 24:
        case 32: {
          const uint32_t rgb = SurfaceRgb(surface, x, y);
          // The pixel step is 3 or 4 bytes, with blue first in both depths.
          uint8_t* p = out + static_cast<size_t>(x) * (format.bitCount / 8);
          p[0] = static_cast<uint8_t>(rgb);
          p[1] = static_cast<uint8_t>(rgb >> 8);
          p[2] = static_cast<uint8_t>(rgb >> 16);
          break;
        }
      }
    }
  }
}

}  // namespace gdi
