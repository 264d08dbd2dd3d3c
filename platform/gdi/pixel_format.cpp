#include "gdi/pixel_format.h"

#include <string.h>

namespace gdi {

namespace {

uint32_t Rgb(COLORREF c) { return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c); }
COLORREF FromRgb(uint32_t v) { return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

// ---- palette formats: `Bits` bits per pixel, packed from the top of a byte.

template <int Bits>
uint32_t ReadPacked(const uint8_t* row, int x) {
  constexpr int kPerByte = 8 / Bits;
  const int shift = 8 - Bits * (x % kPerByte + 1);
  return (row[x / kPerByte] >> shift) & ((1u << Bits) - 1);
}

template <int Bits>
void WritePacked(uint8_t* row, int x, uint32_t value) {
  constexpr int kPerByte = 8 / Bits;
  const int shift = 8 - Bits * (x % kPerByte + 1);
  const uint8_t mask = static_cast<uint8_t>(((1u << Bits) - 1) << shift);
  uint8_t& byte = row[x / kPerByte];
  byte = static_cast<uint8_t>((byte & ~mask) | ((value << shift) & mask));
}

template <int Bits>
void ApplyPackedRun(uint8_t* row, int x, size_t count, Rop2Masks masks) {
  constexpr uint32_t kMask = (1u << Bits) - 1;
  for (size_t i = 0; i < count; ++i) {
    const int at = x + static_cast<int>(i);
    WritePacked<Bits>(row, at, masks.Apply(ReadPacked<Bits>(row, at)) & kMask);
  }
}

// A run of 1-bit pixels a byte at a time: the masks' low bit says what
// becomes of a 0 and of a 1, and the same holds for every pixel.
void ApplyRun1(uint8_t* row, int x, size_t count, Rop2Masks masks) {
  const uint8_t andByte = (masks.andMask & 1) ? 0xFF : 0x00, xorByte = (masks.xorMask & 1) ? 0xFF : 0x00;
  size_t at = static_cast<size_t>(x);
  const size_t end = at + count;
  auto apply = [&](uint8_t& byte, uint8_t bits) {
    const uint8_t changed = static_cast<uint8_t>((byte & andByte) ^ xorByte);
    byte = static_cast<uint8_t>((byte & ~bits) | (changed & bits));
  };
  while (at < end && (at & 7)) {
    apply(row[at >> 3], static_cast<uint8_t>(0x80u >> (at & 7)));
    ++at;
  }
  for (; at + 8 <= end; at += 8) apply(row[at >> 3], 0xFF);
  for (; at < end; ++at) apply(row[at >> 3], static_cast<uint8_t>(0x80u >> (at & 7)));
}

uint32_t NearestEntry(COLORREF color, const RGBQUAD* table, int entries) {
  const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  uint32_t best = 0;
  int bestDistance = INT32_MAX;
  for (int i = 0; i < entries; ++i) {
    const int dr = r - table[i].rgbRed, dg = g - table[i].rgbGreen, db = b - table[i].rgbBlue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<uint32_t>(i);
      if (distance == 0) break;
    }
  }
  return best;
}

COLORREF EntryColor(uint32_t value, const RGBQUAD* table, int entries) {
  if (value >= static_cast<uint32_t>(entries)) return RGB(0, 0, 0);
  return RGB(table[value].rgbRed, table[value].rgbGreen, table[value].rgbBlue);
}

// ---- 16 bits: red, green and blue fields of RedBits, GreenBits and 5 bits.

template <int GreenBits>
uint32_t ValueOf16(COLORREF c, const RGBQUAD*, int) {
  const uint32_t r = GetRValue(c) >> 3, g = GetGValue(c) >> (8 - GreenBits), b = GetBValue(c) >> 3;
  return (r << (5 + GreenBits)) | (g << 5) | b;
}

// Widens a field of `bits` bits to 8 by repeating its top bits below it.
uint32_t Widen(uint32_t field, int bits) { return ((field << (8 - bits)) | (field >> (2 * bits - 8))) & 0xFF; }

template <int GreenBits>
COLORREF ColorOf16(uint32_t v, const RGBQUAD*, int) {
  const uint32_t r = (v >> (5 + GreenBits)) & 0x1F, g = (v >> 5) & ((1u << GreenBits) - 1), b = v & 0x1F;
  return RGB(Widen(r, 5), Widen(g, GreenBits), Widen(b, 5));
}

uint32_t Read16(const uint8_t* row, int x) {
  const uint8_t* p = row + static_cast<size_t>(x) * 2;
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8);
}

void Write16(uint8_t* row, int x, uint32_t value) {
  uint8_t* p = row + static_cast<size_t>(x) * 2;
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

void ApplyRun16(uint8_t* row, int x, size_t count, Rop2Masks masks) {
  for (size_t i = 0; i < count; ++i) {
    const int at = x + static_cast<int>(i);
    Write16(row, at, masks.Apply(Read16(row, at)) & 0xFFFF);
  }
}

// ---- 24 and 32 bits: 0x00RRGGBB.

uint32_t ValueOfRgb(COLORREF c, const RGBQUAD*, int) { return Rgb(c); }
COLORREF ColorOfRgb(uint32_t v, const RGBQUAD*, int) { return FromRgb(v); }

uint32_t Read24(const uint8_t* row, int x) {
  const uint8_t* p = row + static_cast<size_t>(x) * 3;
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
}

void Write24(uint8_t* row, int x, uint32_t value) {
  uint8_t* p = row + static_cast<size_t>(x) * 3;
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
}

void ApplyRun24(uint8_t* row, int x, size_t count, Rop2Masks masks) {
  for (size_t i = 0; i < count; ++i) {
    const int at = x + static_cast<int>(i);
    Write24(row, at, masks.Apply(Read24(row, at)) & 0x00FFFFFFu);
  }
}

uint32_t Read32(const uint8_t* row, int x) {
  uint32_t v;
  memcpy(&v, row + static_cast<size_t>(x) * 4, 4);
  return v & 0x00FFFFFFu;
}

void Write32(uint8_t* row, int x, uint32_t value) {
  const uint32_t v = value & 0x00FFFFFFu;
  memcpy(row + static_cast<size_t>(x) * 4, &v, 4);
}

void ApplyRun32(uint8_t* row, int x, size_t count, Rop2Masks masks) {
  uint32_t* p = reinterpret_cast<uint32_t*>(row) + x;
  for (size_t i = 0; i < count; ++i) p[i] = masks.Apply(p[i]) & 0x00FFFFFFu;
}

constexpr PixelFormat kFormats[] = {
    {PixelLayout::Index1, 1, 0x1, true, ReadPacked<1>, WritePacked<1>, ApplyRun1, NearestEntry, EntryColor},
    {PixelLayout::Index4, 4, 0xF, true, ReadPacked<4>, WritePacked<4>, ApplyPackedRun<4>, NearestEntry, EntryColor},
    {PixelLayout::Index8, 8, 0xFF, true, ReadPacked<8>, WritePacked<8>, ApplyPackedRun<8>, NearestEntry, EntryColor},
    {PixelLayout::Rgb555, 16, 0x7FFF, false, Read16, Write16, ApplyRun16, ValueOf16<5>, ColorOf16<5>},
    {PixelLayout::Rgb565, 16, 0xFFFF, false, Read16, Write16, ApplyRun16, ValueOf16<6>, ColorOf16<6>},
    {PixelLayout::Rgb24, 24, 0x00FFFFFF, false, Read24, Write24, ApplyRun24, ValueOfRgb, ColorOfRgb},
    {PixelLayout::Rgb32, 32, 0x00FFFFFF, false, Read32, Write32, ApplyRun32, ValueOfRgb, ColorOfRgb},
};

}  // namespace

const PixelFormat& FormatOf(PixelLayout layout) { return kFormats[static_cast<int>(layout)]; }

const PixelFormat* FormatOfDepth(int bitCount) {
  switch (bitCount) {
    case 1:
      return &FormatOf(PixelLayout::Index1);
    case 4:
      return &FormatOf(PixelLayout::Index4);
    case 8:
      return &FormatOf(PixelLayout::Index8);
    case 16:
      return &FormatOf(PixelLayout::Rgb555);
    case 24:
      return &FormatOf(PixelLayout::Rgb24);
    case 32:
      return &FormatOf(PixelLayout::Rgb32);
    default:
      return nullptr;
  }
}

void ChannelMasks(const PixelFormat& format, DWORD masks[3]) {
  switch (format.layout) {
    case PixelLayout::Rgb555:
      masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
      return;
    case PixelLayout::Rgb565:
      masks[0] = 0xF800, masks[1] = 0x07E0, masks[2] = 0x001F;
      return;
    case PixelLayout::Rgb24:
    case PixelLayout::Rgb32:
      masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF;
      return;
    default:
      masks[0] = masks[1] = masks[2] = 0;
  }
}

}  // namespace gdi
