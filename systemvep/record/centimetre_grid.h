// The 1 cm grid the "grillwork" option draws on every page of a document,
// in bridge mode and when the player plays a page.
#pragma once

#include "windows.h"

// Draws the grid on `dc` with a dotted black pen of width 0, selected
// first and for the grid only (the DC's pen is selected back and the
// dotted pen deleted). `metrics` is the device context whose size and
// resolution the grid follows: the printer, which may be another DC than
// the one drawn on. The lines, from GetDeviceCaps LOGPIXELSX, HORZRES and
// VERTRES of `metrics`, with step = LOGPIXELSX / 2.54 device pixels, columns = trunc(HORZRES /
// step) + 1 and rows = trunc(VERTRES / step) + 1 (trunc toward zero):
// - rows horizontal lines, MoveToEx(0, y) and LineTo(xEnd, y) with y =
//   min(trunc(i x step), VERTRES) and xEnd = min(trunc(columns x step),
//   HORZRES);
// - then columns vertical lines, MoveToEx(x, 0) and LineTo(x, yEnd) with
//   x = min(trunc(j x step), HORZRES) and yEnd = min(trunc(rows x step),
//   VERTRES).
// A device answering a resolution or size of 0 or less gets no lines.
void DrawCentimetreGrid(HDC dc, HDC metrics);
