// The pen and brush the player makes of a recorded PenRecord and LOGBRUSH.
// Both differ from bridge mode's rules (record/state_recorders.cpp): a thin
// pen without the host's flag (bit 20) is a plain CreatePen (bridge mode
// makes it with ExtCreatePen), and a brush whose style has a non-zero third
// byte is a pattern brush.
#pragma once

#include "pen_record.h"
#include "windows.h"

// With S = elpPenStyle's low 20 bits, W = elpWidth (1 for 0), F = bit 20 of
// elpPenStyle and U = F with elpPenData's third byte 4 or more:
// - W 1 and U: a thin pen of S (record/thin_pen.h: CreatePen of its line
//   style, width 1, elpColor);
// - W 1 and F clear: a thin pen of elpPenStyle & 0xFFF;
// - otherwise ExtCreatePen(S, W, {BS_SOLID, elpColor, 0}) with elpNumEntries
//   and elpStyleEntry when U, else no entries.
// Null when GDI makes no pen, and for a record claiming more style entries
// than the ten it holds (they cannot be read).
HPEN MakePlayerPen(const PenRecord& pen);

// lbStyle 0: CreateSolidBrush(lbColor). Another style with a zero third byte
// (bits 16 to 23): CreateHatchBrush(lbHatch, lbColor). A non-zero third
// byte: lbHatch is a bitmap handle, and SetTextColor(hdc, lbColor) then
// CreatePatternBrush(lbHatch) make a pattern brush (the text colour stays:
// it colours the set bits of a monochrome pattern); with lbHatch 0, a solid
// brush. Null when GDI makes no brush (a stale bitmap handle).
HBRUSH MakePlayerBrush(HDC hdc, const LOGBRUSH& brush);
