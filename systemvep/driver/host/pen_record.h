// PenRecord: the host's extended pen, which device function 33 (SetPen)
// takes; the module copies it whole (64 bytes) as the payload of S_SetPen.
#pragma once

#include "windows.h"

// Bit 20 of elpPenStyle: the host's own flag, read by the pen rules
// together with the third byte of elpPenData.
constexpr DWORD kPenHostStyleFlag = 0x100000;

struct PenRecord {
  DWORD elpPenStyle;  // GDI style, end cap, join and type in bits 0-19
  DWORD elpWidth;
  DWORD elpBrushStyle;  // copied, not interpreted
  COLORREF elpColor;
  DWORD elpPenData;
  DWORD elpNumEntries;  // valid entries of elpStyleEntry
  DWORD elpStyleEntry[10];
};

static_assert(sizeof(PenRecord) == 64);
static_assert(offsetof(PenRecord, elpPenStyle) == 0);
static_assert(offsetof(PenRecord, elpWidth) == 4);
static_assert(offsetof(PenRecord, elpBrushStyle) == 8);
static_assert(offsetof(PenRecord, elpColor) == 12);
static_assert(offsetof(PenRecord, elpPenData) == 16);
static_assert(offsetof(PenRecord, elpNumEntries) == 20);
static_assert(offsetof(PenRecord, elpStyleEntry) == 24);
