// GDI region objects: creation, combination and queries. Regions are exact
// sets of device pixels; a polygon region holds exactly the pixels that
// filling the same polygon paints. A bad region handle is answered with the
// failure value and ERROR_INVALID_HANDLE, as in gdi.h.
#pragma once

#include "win32/base_types.h"
#include "win32/gdi_types.h"
#include "win32/geometry.h"

#define RDH_RECTANGLES 1

typedef struct _RGNDATAHEADER {
  DWORD dwSize;
  DWORD iType;
  DWORD nCount;
  DWORD nRgnSize;
  RECT rcBound;
} RGNDATAHEADER, *PRGNDATAHEADER;

typedef struct _RGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];
} RGNDATA, *PRGNDATA, *LPRGNDATA;

#ifdef __cplusplus
static_assert(sizeof(RGNDATAHEADER) == 32);
#endif

#pragma GCC visibility push(default)
WIN32_BEGIN_DECLS

// A rectangle region (left <= x < right, top <= y < bottom); the corners
// may come in either order. NULL when no handle can be made.
HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
// As CreateRectRgn; NULL for a null rect.
HRGN WINAPI CreateRectRgnIndirect(const RECT* rect);
// The pixels that filling the polygon under fillMode (ALTERNATE or
// WINDING) paints. NULL for a null array, fewer than 2 points, another
// fill mode, or a region too complex to hold.
HRGN WINAPI CreatePolygonRgn(const POINT* points, int count, int fillMode);
// The polygons filled together as one figure, as PolyPolygon fills them.
// NULL for a null array, polygonCount below 1, a negative count, a point
// total whose byte size overflows, another fill mode, or a region too
// complex to hold. Polygons of fewer than 2 points add nothing.
HRGN WINAPI CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygonCount, int fillMode);
// destination = source1 <mode> source2 (RGN_AND, RGN_OR, RGN_XOR,
// RGN_DIFF; RGN_COPY copies source1 and ignores source2). The destination
// must exist and may be a source. Returns NULLREGION, SIMPLEREGION or
// COMPLEXREGION, or ERROR (destination unchanged) for a bad handle or mode
// or a result too complex to hold.
int WINAPI CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
// The bounding rectangle ((0, 0, 0, 0) when empty) and the complexity;
// ERROR for a bad handle or a null rect.
int WINAPI GetRgnBox(HRGN region, LPRECT rect);
// Moves the region; the complexity, or ERROR (region unchanged) for a bad
// handle or a move that takes a coordinate outside 32 bits.
int WINAPI OffsetRgn(HRGN region, int dx, int dy);
// Whether pixel (x, y) is in the region; FALSE for a bad handle.
BOOL WINAPI PtInRegion(HRGN region, int x, int y);
// Whether any pixel of the rect (corners in either order) is in the
// region; FALSE for a bad handle or a null rect.
BOOL WINAPI RectInRegion(HRGN region, const RECT* rect);
// Whether the two regions hold the same pixels; ERROR (0) for a bad handle.
BOOL WINAPI EqualRgn(HRGN region1, HRGN region2);
// Makes the region the rectangle (corners in either order); FALSE for a
// bad handle.
BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// With data null: the bytes the region's RGNDATA needs. Otherwise fills
// data (header, then the rectangles in y-x bands) and returns count when
// count bytes suffice, else 0. 0 for a bad handle.
DWORD WINAPI GetRegionData(HRGN region, DWORD count, LPRGNDATA data);
// A region of the rectangles of `data` (`count` bytes: its header, then
// nCount RECTs; iType RDH_RECTANGLES), each taken as left <= x < right,
// top <= y < bottom, empty ones adding nothing; with `xform`, each
// rectangle's corners are moved by it first (a turned rectangle gives its
// polygon's pixels). NULL for a null data, a header size below 32 or above
// `count`, another iType, rectangles that do not fit `count`, a transform
// that takes a corner outside 32 bits, or a region too complex to hold.
HRGN WINAPI ExtCreateRegion(const XFORM* xform, DWORD count, const RGNDATA* data);

WIN32_END_DECLS
#pragma GCC visibility pop
