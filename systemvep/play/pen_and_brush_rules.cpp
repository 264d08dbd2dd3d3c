#include "play/pen_and_brush_rules.h"

#include "record/thin_pen.h"

namespace {

constexpr DWORD kGdiPenStyleBits = 0xFFFFF;  // bits 0 to 19
constexpr DWORD kThinPenStyleBits = 0xFFF;   // style and end cap of a plain thin pen
// The third byte of elpPenData from which the style entries are used.
constexpr DWORD kPenDataEntriesByte = 0xFF0000;
constexpr DWORD kPenDataEntriesFrom = 0x30000;  // exclusive
constexpr DWORD kStyleEntrySlots = sizeof(PenRecord::elpStyleEntry) / sizeof(DWORD);
constexpr DWORD kPatternStyleByte = 0xFF0000;

}  // namespace

HPEN MakePlayerPen(const PenRecord& pen) {
  const DWORD style = pen.elpPenStyle & kGdiPenStyleBits;
  const DWORD width = pen.elpWidth ? pen.elpWidth : 1;
  const bool flag = (pen.elpPenStyle & kPenHostStyleFlag) != 0;
  const bool entriesUsed = flag && (pen.elpPenData & kPenDataEntriesByte) > kPenDataEntriesFrom;
  if (width == 1 && entriesUsed) return CreateThinPen(style, pen.elpColor);
  if (width == 1 && !flag) return CreateThinPen(pen.elpPenStyle & kThinPenStyleBits, pen.elpColor);
  const LOGBRUSH solid = {BS_SOLID, pen.elpColor, 0};
  if (!entriesUsed) return ExtCreatePen(style, width, &solid, 0, nullptr);
  if (pen.elpNumEntries > kStyleEntrySlots) return nullptr;
  return ExtCreatePen(style, width, &solid, pen.elpNumEntries, pen.elpStyleEntry);
}

HBRUSH MakePlayerBrush(HDC hdc, const LOGBRUSH& brush) {
  if (brush.lbStyle == BS_SOLID) return CreateSolidBrush(brush.lbColor);
  if (!(brush.lbStyle & kPatternStyleByte)) return CreateHatchBrush(static_cast<int>(brush.lbHatch), brush.lbColor);
  if (!brush.lbHatch) return CreateSolidBrush(brush.lbColor);
  SetTextColor(hdc, brush.lbColor);
  return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush.lbHatch));
}
