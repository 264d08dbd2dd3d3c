#include "gdi/brush.h"

#include <new>

#include "gdi/bitmap.h"
#include "gdi/entry_point.h"

namespace gdi {

const uint8_t* HatchRows(ULONG_PTR hatchStyle) {
  // Each pattern repeats every 8 pixels: the horizontal line on row 3, the
  // vertical one on column 4, the diagonals through the pattern's corners.
  static const uint8_t kRows[6][8] = {
      {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // HS_HORIZONTAL  -----
      {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // HS_VERTICAL    |||||
      {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL   \\\\\ (top left to bottom right)
      {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL   ///// (bottom left to top right)
      {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},  // HS_CROSS       +++++
      {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS   xxxxx
  };
  return hatchStyle <= HS_DIAGCROSS ? kRows[hatchStyle] : nullptr;
}

namespace {

std::unique_ptr<Brush> NewBrush(UINT style, COLORREF color, ULONG_PTR hatch) {
  auto brush = std::unique_ptr<Brush>(new (std::nothrow) Brush);
  if (brush) brush->log = {style, color & 0x00FFFFFF, hatch};
  return brush;
}

// A pattern's entry for pixel (x, y) of its bitmap: a 1-bit bitmap's bit,
// any other's colour as 0x00RRGGBB.
uint32_t PatternEntry(const Bitmap& bitmap, int x, int y) {
  const uint32_t value = bitmap.GetValue(x, y);
  if (bitmap.bitsPerPixel == 1 || bitmap.bitsPerPixel == 32) return value;
  const COLORREF c = bitmap.ColorOf(value);
  return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

}  // namespace

HBRUSH MakePatternBrush(const Bitmap& bitmap, HBITMAP handle) {
  const Bitmap* source = &bitmap;
  if (static_cast<int64_t>(source->width) * source->height > kMaxPatternPixels) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto brush = NewBrush(BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(handle));
  if (!brush) return StoreNew<HBRUSH>(std::unique_ptr<Brush>());
  brush->patternWidth = source->width;
  brush->patternHeight = source->height;
  brush->patternMono = source->bitsPerPixel == 1;
  try {
    brush->pattern.resize(static_cast<size_t>(source->width) * static_cast<size_t>(source->height));
  } catch (const std::bad_alloc&) {
    return StoreNew<HBRUSH>(std::unique_ptr<Brush>());
  }
  for (int y = 0; y < source->height; ++y)
    for (int x = 0; x < source->width; ++x)
      brush->pattern[static_cast<size_t>(y) * source->width + x] = PatternEntry(*source, x, y);
  return StoreNew<HBRUSH>(std::move(brush));
}

}  // namespace gdi

using namespace gdi;

extern "C" {

HBRUSH WINAPI CreateSolidBrush(COLORREF color) { return StoreNew<HBRUSH>(NewBrush(BS_SOLID, color, 0)); }

HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF color) {
  if (!HatchRows(static_cast<ULONG_PTR>(hatch)) || hatch < 0) return InvalidParameter<HBRUSH>(nullptr);
  return StoreNew<HBRUSH>(NewBrush(BS_HATCHED, color, static_cast<ULONG_PTR>(hatch)));
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap) {
  Bitmap* source = Lookup<Bitmap>(bitmap, ObjectKind::Bitmap);
  if (!source) return InvalidHandle<HBRUSH>(nullptr);
  return MakePatternBrush(*source, bitmap);
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* logBrush) {
  if (!logBrush) return InvalidParameter<HBRUSH>(nullptr);
  switch (logBrush->lbStyle) {
    case BS_SOLID:
      return CreateSolidBrush(logBrush->lbColor);
    case BS_NULL:
      return StoreNew<HBRUSH>(NewBrush(BS_NULL, 0, 0));
    case BS_HATCHED:
      return CreateHatchBrush(static_cast<int>(logBrush->lbHatch), logBrush->lbColor);
    case BS_PATTERN:
      return CreatePatternBrush(reinterpret_cast<HBITMAP>(logBrush->lbHatch));
    default:
      return InvalidParameter<HBRUSH>(nullptr);
  }
}

}  // extern "C"
