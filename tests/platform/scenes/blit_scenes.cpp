// Blits: every ternary raster operation through BitBlt with a colour
// source and a pattern or hatched brush over a drawn destination, PatBlt's
// pattern-only operations, StretchBlt and StretchDIBits in each stretch
// mode (shrinking, enlarging, mirrored, from source offsets, between
// monochrome and colour), DIBs of each depth in both row orders, MaskBlt
// and AlphaBlend.
#include <stdint.h>

#include "scene_drawing.h"

namespace {

// A memory DC holding a top-down 32-bit DIB section whose pixel (x, y) is
// Colour(x, y); the caller passes it to DeleteSource.
struct Source {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  uint32_t* bits;
};

// Bits of each channel vary with x and y, so that every ROP3 bit shows.
uint32_t SourceColour(int x, int y) {
  const uint32_t r = static_cast<uint32_t>((x * 37 + y * 11) & 0xFF);
  const uint32_t g = static_cast<uint32_t>((y * 29 + 0x5A) & 0xFF);
  const uint32_t b = static_cast<uint32_t>(((x ^ y) * 23) & 0xFF);
  return r << 16 | g << 8 | b;
}

Source MakeSource(int width, int height, uint32_t (*colour)(int, int)) {
  Source s = {};
  s.dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  s.bitmap = CreateDIBSection(s.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  s.bits = static_cast<uint32_t*>(bits);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.bits[y * width + x] = colour(x, y);
  s.old = SelectObject(s.dc, s.bitmap);
  return s;
}

void DeleteSource(const Source& s) {
  SelectObject(s.dc, s.old);
  DeleteObject(s.bitmap);
  DeleteDC(s.dc);
}

// A memory DC holding a 1-bit bitmap of `rows` (16-bit padded rows).
struct MonoSource {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

MonoSource MakeMonoSource(int width, int height, const void* rows) {
  MonoSource s = {};
  s.dc = CreateCompatibleDC(nullptr);
  s.bitmap = CreateBitmap(width, height, 1, 1, rows);
  s.old = SelectObject(s.dc, s.bitmap);
  return s;
}

void DeleteMonoSource(const MonoSource& s) {
  SelectObject(s.dc, s.old);
  DeleteObject(s.bitmap);
  DeleteDC(s.dc);
}

// The destination every ROP scene starts from: stripes of four colours
// whose channels hold distinct bit patterns.
void DrawStripes(HDC dc, int width, int height) {
  const COLORREF colours[4] = {RGB(0x0F, 0xF0, 0x33), RGB(0xAA, 0x55, 0xCC), RGB(0xFF, 0x00, 0x96),
                               RGB(0x3C, 0xC3, 0x69)};
  for (int x = 0; x < width; x += 3) FillBox(dc, x, 0, x + 3, height, colours[(x / 3) % 4]);
}

// An 8 x 8 colour pattern brush from a DIB section, not symmetric.
HBRUSH ColourPatternBrush() {
  HDC memory = CreateCompatibleDC(nullptr);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 8;
  info.bmiHeader.biHeight = -8;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      static_cast<uint32_t*>(bits)[y * 8 + x] = x > y ? 0x00C81E78u : (x + y) % 3 ? 0x0014DCF0u : 0x00000000u;
  HBRUSH brush = CreatePatternBrush(bitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return brush;
}

// The 256 ROP3 codes, one 14 x 14 cell each on a 16-pixel grid; each cell
// reads the source at its own place, so the source's offsets are multiples
// of 16.
void DrawAllRops(HDC dc, HBRUSH brush) {
  DrawStripes(dc, 256, 256);
  Source source = MakeSource(256, 256, SourceColour);
  HGDIOBJ old = SelectObject(dc, brush);
  for (int rop = 0; rop < 256; ++rop) {
    const int x = (rop % 16) * 16, y = (rop / 16) * 16;
    BitBlt(dc, x, y, 14, 14, source.dc, x, y, static_cast<DWORD>(rop) << 16);
  }
  SelectObject(dc, old);
  DeleteSource(source);
}

void DrawAllRopsPattern(HDC dc) {
  HBRUSH brush = ColourPatternBrush();
  SetBrushOrgEx(dc, 3, 5, nullptr);
  DrawAllRops(dc, brush);
  DeleteObject(brush);
}

void DrawAllRopsHatch(HDC dc) {
  HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(0x21, 0x84, 0xE7));
  SetBkColor(dc, RGB(0xF5, 0x3A, 0x0C));
  SetBkMode(dc, OPAQUE);
  SetBrushOrgEx(dc, 2, 1, nullptr);
  DrawAllRops(dc, brush);
  DeleteObject(brush);
}

void DrawAllRopsSolid(HDC dc) {
  HBRUSH brush = CreateSolidBrush(RGB(0x66, 0x99, 0xA5));
  DrawAllRops(dc, brush);
  DeleteObject(brush);
}

// A monochrome source through each of the 256 codes onto colour: its 0 bits
// paint the destination's text colour, its 1 bits the background colour.
void DrawAllRopsMonoSource(HDC dc) {
  DrawStripes(dc, 256, 256);
  WORD rows[16];
  for (int i = 0; i < 16; ++i) rows[i] = static_cast<WORD>(0x1F3Cu >> (i % 5) | 0x8001u << (i % 3));
  MonoSource mono = MakeMonoSource(16, 16, rows);
  HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(0x80, 0x20, 0xF0));
  HGDIOBJ old = SelectObject(dc, brush);
  SetTextColor(dc, RGB(0x12, 0x34, 0xFE));
  SetBkColor(dc, RGB(0xED, 0xCB, 0x01));
  for (int rop = 0; rop < 256; ++rop) {
    const int x = (rop % 16) * 16, y = (rop / 16) * 16;
    BitBlt(dc, x, y, 14, 14, mono.dc, 0, 0, static_cast<DWORD>(rop) << 16);
  }
  SelectObject(dc, old);
  DeleteObject(brush);
  DeleteMonoSource(mono);
}

// The 16 codes that read no source, through PatBlt with a colour pattern
// brush (top) and a hatched brush (bottom), with origins off (0, 0).
void DrawPatBltRops(HDC dc) {
  DrawStripes(dc, 128, 64);
  HBRUSH pattern = ColourPatternBrush();
  HBRUSH hatch = CreateHatchBrush(HS_FDIAGONAL, RGB(0x30, 0x60, 0x90));
  SetBkColor(dc, RGB(0xE0, 0xC0, 0xA0));
  const uint8_t codes[16] = {0x00, 0x05, 0x0A, 0x0F, 0x50, 0x55, 0x5A, 0x5F,
                             0xA0, 0xA5, 0xAA, 0xAF, 0xF0, 0xF5, 0xFA, 0xFF};
  HGDIOBJ old = SelectObject(dc, pattern);
  SetBrushOrgEx(dc, 5, 2, nullptr);
  for (int i = 0; i < 16; ++i) PatBlt(dc, (i % 8) * 16, (i / 8) * 16, 14, 14, static_cast<DWORD>(codes[i]) << 16);
  SelectObject(dc, hatch);
  SetBrushOrgEx(dc, 1, 6, nullptr);
  for (int i = 0; i < 16; ++i) PatBlt(dc, (i % 8) * 16, 32 + (i / 8) * 16, 14, 14, static_cast<DWORD>(codes[i]) << 16);
  SelectObject(dc, old);
  DeleteObject(hatch);
  DeleteObject(pattern);
}

// A source with hard edges and single-pixel details, for stretching.
uint32_t StretchColour(int x, int y) {
  if ((x + y) % 7 == 0) return 0x00000000u;
  if (x % 5 == 0) return 0x00FFFFFFu;
  return static_cast<uint32_t>((x * 17) & 0xFF) << 16 | static_cast<uint32_t>((y * 13) & 0xFF) << 8 | 0x40u;
}

const int kModes[4] = {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR, HALFTONE};

// StretchBlt from a 24 x 20 colour source in one stretch mode: shrunk,
// enlarged, mirrored each way, from a source offset.
void DrawStretchBlt(HDC dc, int mode) {
  Source source = MakeSource(24, 20, StretchColour);
  SetStretchBltMode(dc, mode);
  StretchBlt(dc, 0, 0, 11, 9, source.dc, 0, 0, 24, 20, SRCCOPY);        // shrink
  StretchBlt(dc, 12, 0, 17, 7, source.dc, 3, 2, 21, 18, SRCCOPY);       // shrink from an offset
  StretchBlt(dc, 30, 0, 50, 42, source.dc, 0, 0, 24, 20, SRCCOPY);      // enlarge
  StretchBlt(dc, 0, 44, 37, 29, source.dc, 5, 4, 13, 11, SRCCOPY);      // enlarge from an offset
  StretchBlt(dc, 59, 44, -20, 15, source.dc, 0, 0, 24, 20, SRCCOPY);    // mirrored in x
  StretchBlt(dc, 60, 76, 20, -15, source.dc, 0, 0, 24, 20, SRCCOPY);    // mirrored in y
  StretchBlt(dc, 0, 75, 30, 17, source.dc, 23, 19, -24, -20, SRCCOPY);  // source mirrored both ways
  StretchBlt(dc, 40, 76, 19, 17, source.dc, 2, 1, 11, 9, SRCINVERT);    // enlarge through a ROP
  DeleteSource(source);
}

void DrawStretchBltBlackOnWhite(HDC dc) { DrawStretchBlt(dc, BLACKONWHITE); }
void DrawStretchBltWhiteOnBlack(HDC dc) { DrawStretchBlt(dc, WHITEONBLACK); }
void DrawStretchBltColorOnColor(HDC dc) { DrawStretchBlt(dc, COLORONCOLOR); }
void DrawStretchBltHalftone(HDC dc) { DrawStretchBlt(dc, HALFTONE); }

// A monochrome source stretched onto colour in each mode (its bits become
// the destination's text and background colours), and a colour source
// stretched onto a monochrome bitmap (the source's background colour
// becomes 1) that is then copied back in black and white.
void DrawStretchMono(HDC dc) {
  WORD rows[12];
  for (int i = 0; i < 12; ++i) rows[i] = static_cast<WORD>(0xC3A5u >> (i % 4) ^ (i % 3 ? 0x0F00u : 0u));
  MonoSource mono = MakeMonoSource(16, 12, rows);
  SetTextColor(dc, RGB(0x10, 0x40, 0xC0));
  SetBkColor(dc, RGB(0xF0, 0xE0, 0x50));
  for (int m = 0; m < 4; ++m) {
    SetStretchBltMode(dc, kModes[m]);
    StretchBlt(dc, m * 24, 0, 9, 7, mono.dc, 0, 0, 16, 12, SRCCOPY);
    StretchBlt(dc, m * 24, 8, 23, 19, mono.dc, 1, 1, 14, 10, SRCCOPY);
    StretchBlt(dc, m * 24 + 22, 28, -22, 12, mono.dc, 0, 0, 16, 12, SRCCOPY);
  }
  DeleteMonoSource(mono);

  Source colour = MakeSource(24, 20, StretchColour);
  HDC monoDc = CreateCompatibleDC(nullptr);
  HBITMAP monoBitmap = CreateBitmap(30, 24, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(monoDc, monoBitmap);
  PatBlt(monoDc, 0, 0, 30, 24, BLACKNESS);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  for (int m = 0; m < 4; ++m) {
    SetStretchBltMode(monoDc, kModes[m]);
    SetBkColor(colour.dc, 0x00FFFFFF);  // the source's white pixels become 1
    StretchBlt(monoDc, 0, 0, 13, 11, colour.dc, 0, 0, 24, 20, SRCCOPY);
    SetBkColor(colour.dc, RGB(0x40, 0x00, 0x00));  // no pixel of that colour: all 0
    StretchBlt(monoDc, 14, 0, 16, 11, colour.dc, 0, 0, 8, 8, SRCCOPY);
    SetBkColor(colour.dc, 0x00000000);  // the black diagonals become 1
    StretchBlt(monoDc, 0, 12, 30, 12, colour.dc, 2, 2, 20, 16, SRCCOPY);
    BitBlt(dc, m * 24, 42, 24, 24, monoDc, 0, 0, SRCCOPY);
    StretchBlt(dc, m * 24, 66, 24, 24, monoDc, 6, 0, 24, 24, SRCCOPY);
  }
  SelectObject(monoDc, old);
  DeleteObject(monoBitmap);
  DeleteDC(monoDc);
  DeleteSource(colour);
}

// A packed DIB of 1, 4, 8, 24 or 32 bits, 12 x 10 pixels, with a colour
// table for the indexed depths.
struct PackedDib {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
  uint8_t bits[4 * 12 * 10];
};

void FillPackedDib(PackedDib& dib, int depth, bool topDown) {
  dib = PackedDib{};
  dib.header.biSize = sizeof(BITMAPINFOHEADER);
  dib.header.biWidth = 12;
  dib.header.biHeight = topDown ? -10 : 10;
  dib.header.biPlanes = 1;
  dib.header.biBitCount = static_cast<WORD>(depth);
  dib.header.biCompression = BI_RGB;
  dib.header.biClrUsed = depth <= 8 ? 1u << depth : 0;
  for (int i = 0; i < 256; ++i)
    dib.colours[i] = RGBQUAD{static_cast<BYTE>(i * 53), static_cast<BYTE>(250 - i * 19), static_cast<BYTE>(i * 97), 0};
  const int stride = (12 * depth + 31) / 32 * 4;
  for (int row = 0; row < 10; ++row) {
    uint8_t* line = dib.bits + row * stride;
    for (int x = 0; x < 12; ++x) {
      // The picture's row (memory rows run bottom-up unless topDown), so
      // that both orders show the same picture.
      const int y = topDown ? row : 9 - row;
      const uint32_t index = static_cast<uint32_t>((x * 3 + y * 5 + (x == y ? 7 : 0)) % 16);
      const uint32_t rgb = SourceColour(x * 9, y * 7);
      switch (depth) {
        case 1:
          if ((index & 1) != 0) line[x / 8] = static_cast<uint8_t>(line[x / 8] | (0x80 >> (x % 8)));
          break;
        case 4:
          line[x / 2] = static_cast<uint8_t>(line[x / 2] | (index << (x % 2 ? 0 : 4)));
          break;
        case 8:
          line[x] = static_cast<uint8_t>(index * 13 + y);
          break;
        case 24:
          line[x * 3] = static_cast<uint8_t>(rgb);
          line[x * 3 + 1] = static_cast<uint8_t>(rgb >> 8);
          line[x * 3 + 2] = static_cast<uint8_t>(rgb >> 16);
          break;
        default:
          line[x * 4] = static_cast<uint8_t>(rgb);
          line[x * 4 + 1] = static_cast<uint8_t>(rgb >> 8);
          line[x * 4 + 2] = static_cast<uint8_t>(rgb >> 16);
          break;
      }
    }
  }
}

const int kDepths[5] = {1, 4, 8, 24, 32};

// Each depth in both row orders, one to one, enlarged, shrunk and mirrored,
// in one stretch mode; the source rectangles stay clear of a top-down DIB's
// rows counted from the bottom.
void DrawStretchDibits(HDC dc, int mode) {
  SetStretchBltMode(dc, mode);
  static PackedDib dib;
  for (int d = 0; d < 5; ++d) {
    for (int order = 0; order < 2; ++order) {
      FillPackedDib(dib, kDepths[d], order == 1);
      const BITMAPINFO* info = reinterpret_cast<const BITMAPINFO*>(&dib);
      const int x = d * 26, y = order * 50;
      StretchDIBits(dc, x, y, 12, 10, 0, 0, 12, 10, dib.bits, info, DIB_RGB_COLORS, SRCCOPY);
      StretchDIBits(dc, x, y + 11, 25, 21, 0, 0, 12, 10, dib.bits, info, DIB_RGB_COLORS, SRCCOPY);
      StretchDIBits(dc, x + 13, y, 7, 6, 0, 0, 12, 10, dib.bits, info, DIB_RGB_COLORS, SRCCOPY);
      StretchDIBits(dc, x + 12, y + 39, -12, 10, 0, 0, 12, 10, dib.bits, info, DIB_RGB_COLORS, SRCCOPY);
      StretchDIBits(dc, x + 13, y + 38, 12, -11, 0, 0, 12, 10, dib.bits, info, DIB_RGB_COLORS, SRCCOPY);
    }
  }
}

void DrawStretchDibitsBlackOnWhite(HDC dc) { DrawStretchDibits(dc, BLACKONWHITE); }
void DrawStretchDibitsWhiteOnBlack(HDC dc) { DrawStretchDibits(dc, WHITEONBLACK); }
void DrawStretchDibitsColorOnColor(HDC dc) { DrawStretchDibits(dc, COLORONCOLOR); }
void DrawStretchDibitsHalftone(HDC dc) { DrawStretchDibits(dc, HALFTONE); }

// Source offsets into bottom-up DIBs and through ROPs other than SRCCOPY
// (the source rectangle's bottom row is sourceY counted from the DIB's
// bottom).
void DrawStretchDibitsOffsets(HDC dc) {
  DrawStripes(dc, 96, 48);
  SetStretchBltMode(dc, COLORONCOLOR);
  static PackedDib dib;
  for (int d = 0; d < 5; ++d) {
    FillPackedDib(dib, kDepths[d], false);
    const BITMAPINFO* info = reinterpret_cast<const BITMAPINFO*>(&dib);
    StretchDIBits(dc, d * 19, 0, 8, 6, 3, 2, 8, 6, dib.bits, info, DIB_RGB_COLORS, SRCCOPY);
    StretchDIBits(dc, d * 19, 8, 18, 14, 4, 1, 7, 5, dib.bits, info, DIB_RGB_COLORS, SRCINVERT);
    StretchDIBits(dc, d * 19, 24, 16, 10, 2, 3, 10, 7, dib.bits, info, DIB_RGB_COLORS, SRCAND);
    StretchDIBits(dc, d * 19, 36, 12, 12, 1, 0, 9, 9, dib.bits, info, DIB_RGB_COLORS, SRCPAINT);
  }
}

// Smooth gradients under HALFTONE, shrunk and enlarged by uneven ratios,
// where any averaging filter lands near any other.
uint32_t GradientColour(int x, int y) {
  return static_cast<uint32_t>(x * 6) << 16 | static_cast<uint32_t>(y * 7) << 8 | static_cast<uint32_t>(x * 3 + y * 4);
}

void DrawHalftoneGradient(HDC dc) {
  Source source = MakeSource(40, 30, GradientColour);
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchBlt(dc, 0, 0, 17, 13, source.dc, 0, 0, 40, 30, SRCCOPY);
  StretchBlt(dc, 18, 0, 29, 23, source.dc, 0, 0, 40, 30, SRCCOPY);
  StretchBlt(dc, 0, 24, 70, 40, source.dc, 4, 3, 30, 22, SRCCOPY);
  StretchBlt(dc, 48, 0, 24, 23, source.dc, 5, 5, 9, 7, SRCCOPY);
  DeleteSource(source);
}

// HALFTONE resets the brush origin; setting it again afterwards moves the
// hatch as usual.
void DrawHalftoneBrushOrigin(HDC dc) {
  HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, hatch);
  SetBrushOrgEx(dc, 3, 2, nullptr);
  SetStretchBltMode(dc, HALFTONE);
  PatBlt(dc, 0, 0, 16, 16, PATCOPY);
  SetBrushOrgEx(dc, 3, 2, nullptr);
  PatBlt(dc, 16, 0, 16, 16, PATCOPY);
  SelectObject(dc, old);
  DeleteObject(hatch);
}

// MaskBlt: the foreground ROP3 where the mask is 1, the background one
// where it is 0, with colour sources and a pattern brush.
void DrawMaskBlt(HDC dc) {
  DrawStripes(dc, 96, 48);
  Source source = MakeSource(96, 48, SourceColour);
  WORD maskRows[48 * 6];
  for (int y = 0; y < 48; ++y)
    for (int w = 0; w < 6; ++w)
      maskRows[y * 6 + w] = static_cast<WORD>(((y * 5 + w * 3) % 7 < 3 ? 0x0FF0u : 0xA5C3u) >> (y % 4));
  HBITMAP mask = CreateBitmap(96, 48, 1, 1, maskRows);
  HBRUSH brush = ColourPatternBrush();
  HGDIOBJ old = SelectObject(dc, brush);
  MaskBlt(dc, 0, 0, 30, 22, source.dc, 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029));
  MaskBlt(dc, 32, 0, 30, 22, source.dc, 32, 0, mask, 5, 3, MAKEROP4(SRCINVERT, PATCOPY));
  MaskBlt(dc, 64, 0, 30, 22, source.dc, 64, 0, mask, 0, 0, MAKEROP4(PATINVERT, SRCAND));
  MaskBlt(dc, 0, 24, 30, 22, source.dc, 0, 24, mask, 9, 1, MAKEROP4(NOTSRCCOPY, DSTINVERT));
  MaskBlt(dc, 32, 24, 30, 22, source.dc, 32, 24, nullptr, 0, 0, MAKEROP4(SRCPAINT, BLACKNESS));
  MaskBlt(dc, 64, 24, 30, 22, nullptr, 0, 0, mask, 2, 7, MAKEROP4(PATCOPY, WHITENESS));
  SelectObject(dc, old);
  DeleteObject(brush);
  DeleteObject(mask);
  DeleteSource(source);
}

// AlphaBlend: constant alpha over the stripes, per-pixel alpha
// (premultiplied, AC_SRC_ALPHA) alone and scaled by a constant, stretched.
uint32_t AlphaColour(int x, int y) {
  const uint32_t a = static_cast<uint32_t>((x * 16 + y * 5) & 0xFF);
  const uint32_t r = (static_cast<uint32_t>(x * 19) & 0xFF) * a / 255;
  const uint32_t g = (static_cast<uint32_t>(y * 23 + 40) & 0xFF) * a / 255;
  const uint32_t b = 0xC0u * a / 255;
  return a << 24 | r << 16 | g << 8 | b;
}

void DrawAlphaBlend(HDC dc) {
  DrawStripes(dc, 96, 64);
  Source plain = MakeSource(16, 16, StretchColour);
  Source alpha = MakeSource(16, 16, AlphaColour);
  BLENDFUNCTION constant = {AC_SRC_OVER, 0, 0x60, 0};
  AlphaBlend(dc, 0, 0, 16, 16, plain.dc, 0, 0, 16, 16, constant);
  constant.SourceConstantAlpha = 0xD0;
  AlphaBlend(dc, 18, 0, 30, 22, plain.dc, 2, 1, 12, 14, constant);
  BLENDFUNCTION perPixel = {AC_SRC_OVER, 0, 0xFF, AC_SRC_ALPHA};
  AlphaBlend(dc, 50, 0, 16, 16, alpha.dc, 0, 0, 16, 16, perPixel);
  AlphaBlend(dc, 0, 24, 40, 36, alpha.dc, 0, 0, 16, 16, perPixel);
  AlphaBlend(dc, 68, 0, 9, 11, alpha.dc, 0, 0, 16, 16, perPixel);
  perPixel.SourceConstantAlpha = 0x80;
  AlphaBlend(dc, 44, 24, 48, 32, alpha.dc, 3, 2, 12, 13, perPixel);
  DeleteSource(alpha);
  DeleteSource(plain);
}

// ---- Where the reference follows no consistent rule -------------------------
// These scenes draw what the reference GDI draws inconsistently; this
// platform follows Windows' documented behaviour there, and scene_test.cpp
// lists each with its reason and the pixels it differs by.

// Operations reading both source and pattern, with source x offsets that
// are not multiples of 8: the pattern stays aligned to the brush origin on
// the destination.
void DrawRopsOddSourceOffsets(HDC dc) {
  DrawStripes(dc, 128, 32);
  Source source = MakeSource(64, 32, SourceColour);
  HBRUSH brush = ColourPatternBrush();
  HGDIOBJ old = SelectObject(dc, brush);
  SetBrushOrgEx(dc, 1, 2, nullptr);
  const DWORD rops[8] = {MERGECOPY, 0x00B8074A, 0x00E20746, 0x006A01E9, 0x00960169, 0x001C0744, 0x00780A05, 0x00D20605};
  for (int i = 0; i < 8; ++i) BitBlt(dc, (i % 4) * 32, (i / 4) * 16, 30, 14, source.dc, 3 + i, i, rops[i]);
  SelectObject(dc, old);
  DeleteObject(brush);
  DeleteSource(source);
}

// Overlapping blits within one surface through operations that read the
// destination: each reads the source as it was before the call.
void DrawOverlappingSelfBlits(HDC dc) {
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; x += 4) FillBox(dc, x, y, x + 4, y + 1, SourceColour(x * 3, y * 5));
  BitBlt(dc, 3, 2, 30, 20, dc, 0, 0, SRCINVERT);
  BitBlt(dc, 30, 1, 30, 20, dc, 34, 3, SRCPAINT);
  BitBlt(dc, 2, 27, 40, 18, dc, 6, 24, 0x00990066);  // DSxn
  StretchBlt(dc, 40, 24, 22, 22, dc, 34, 20, 16, 16, SRCAND);
}

// MaskBlt with a hatched brush whose origin is moved.
void DrawMaskBltHatched(HDC dc) {
  DrawStripes(dc, 64, 32);
  Source source = MakeSource(64, 32, SourceColour);
  WORD maskRows[32 * 4];
  for (int y = 0; y < 32; ++y)
    for (int w = 0; w < 4; ++w) maskRows[y * 4 + w] = static_cast<WORD>(y % 3 ? 0xF00Fu >> (y % 4) : 0x3C3Cu);
  HBITMAP mask = CreateBitmap(64, 32, 1, 1, maskRows);
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0x20, 0x40, 0xE0));
  SetBkColor(dc, RGB(0xF0, 0xD0, 0x10));
  HGDIOBJ old = SelectObject(dc, hatch);
  SetBrushOrgEx(dc, 3, 5, nullptr);
  MaskBlt(dc, 0, 0, 30, 30, source.dc, 0, 0, mask, 0, 0, MAKEROP4(PATCOPY, SRCCOPY));
  MaskBlt(dc, 32, 0, 30, 30, source.dc, 8, 0, mask, 1, 2, MAKEROP4(PATINVERT, MERGECOPY));
  SelectObject(dc, old);
  DeleteObject(hatch);
  DeleteObject(mask);
  DeleteSource(source);
}

// Source offsets into top-down DIBs: sourceY counts from the top row of a
// top-down DIB (its origin is its upper-left corner), under SRCCOPY as
// under any other operation.
void DrawTopDownDibitsOffsets(HDC dc) {
  DrawStripes(dc, 96, 32);
  SetStretchBltMode(dc, COLORONCOLOR);
  static PackedDib dib;
  for (int d = 0; d < 5; ++d) {
    FillPackedDib(dib, kDepths[d], true);
    const BITMAPINFO* info = reinterpret_cast<const BITMAPINFO*>(&dib);
    StretchDIBits(dc, d * 19, 0, 8, 6, 3, 2, 8, 6, dib.bits, info, DIB_RGB_COLORS, SRCCOPY);
    StretchDIBits(dc, d * 19, 8, 14, 10, 2, 3, 7, 5, dib.bits, info, DIB_RGB_COLORS, SRCCOPY);
    StretchDIBits(dc, d * 19, 20, 8, 6, 3, 2, 8, 6, dib.bits, info, DIB_RGB_COLORS, SRCINVERT);
  }
}

const Scene kScenes[] = {
    {"blit_rops_pattern", 256, 256, DrawAllRopsPattern, nullptr, 0},
    {"blit_rops_hatch", 256, 256, DrawAllRopsHatch, nullptr, 0},
    {"blit_rops_solid", 256, 256, DrawAllRopsSolid, nullptr, 0},
    {"blit_rops_mono_source", 256, 256, DrawAllRopsMonoSource, nullptr, 0},
    {"blit_patblt_rops", 128, 64, DrawPatBltRops, nullptr, 0},
    {"blit_stretch_blackonwhite", 80, 96, DrawStretchBltBlackOnWhite, nullptr, 0},
    {"blit_stretch_whiteonblack", 80, 96, DrawStretchBltWhiteOnBlack, nullptr, 0},
    {"blit_stretch_coloroncolor", 80, 96, DrawStretchBltColorOnColor, nullptr, 0},
    {"blit_stretch_halftone", 80, 96, DrawStretchBltHalftone, nullptr, 0},
    {"blit_stretch_mono", 96, 90, DrawStretchMono, nullptr, 0},
    {"blit_dibits_blackonwhite", 130, 100, DrawStretchDibitsBlackOnWhite, nullptr, 0},
    {"blit_dibits_whiteonblack", 130, 100, DrawStretchDibitsWhiteOnBlack, nullptr, 0},
    {"blit_dibits_coloroncolor", 130, 100, DrawStretchDibitsColorOnColor, nullptr, 0},
    {"blit_dibits_halftone", 130, 100, DrawStretchDibitsHalftone, nullptr, 0},
    {"blit_dibits_offsets", 96, 48, DrawStretchDibitsOffsets, nullptr, 0},
    {"blit_halftone_gradient", 72, 64, DrawHalftoneGradient, nullptr, 0},
    {"blit_halftone_brush_origin", 32, 16, DrawHalftoneBrushOrigin, nullptr, 0},
    {"blit_maskblt", 96, 48, DrawMaskBlt, nullptr, 0},
    {"blit_alphablend", 96, 64, DrawAlphaBlend, nullptr, 0},
    {"blit_rops_odd_source_offsets", 128, 32, DrawRopsOddSourceOffsets, nullptr, 0},
    {"blit_overlapping_self", 64, 48, DrawOverlappingSelfBlits, nullptr, 0},
    {"blit_maskblt_hatched", 64, 32, DrawMaskBltHatched, nullptr, 0},
    {"blit_dibits_top_down_offsets", 96, 32, DrawTopDownDibitsOffsets, nullptr, 0},
};

}  // namespace

const SceneGroup kBlitScenes = {kScenes, SCENE_COUNT(kScenes)};
