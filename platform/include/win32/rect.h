// The rectangle helpers of USER, with Windows' results. A rect is empty
// when right <= left or bottom <= top. Coordinates are 32-bit; a helper
// whose result would leave 32 bits fails and leaves the rect unchanged.
#pragma once

#include "win32/base_types.h"
#include "win32/geometry.h"

#pragma GCC visibility push(default)
WIN32_BEGIN_DECLS

// Sets the four coordinates as given; FALSE for a null rect.
BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom);
// Sets all four coordinates to 0; FALSE for a null rect.
BOOL WINAPI SetRectEmpty(LPRECT rect);
// *destination = *source; FALSE when either is null.
BOOL WINAPI CopyRect(LPRECT destination, const RECT* source);
// TRUE for an empty or null rect.
BOOL WINAPI IsRectEmpty(const RECT* rect);
// The smallest rect holding both, ignoring empty ones; when both are
// empty the destination is set empty (all 0) and the result is FALSE.
BOOL WINAPI UnionRect(LPRECT destination, const RECT* source1, const RECT* source2);
// The overlap; when there is none the destination is set empty (all 0)
// and the result is FALSE.
BOOL WINAPI IntersectRect(LPRECT destination, const RECT* source1, const RECT* source2);
// source1 less source2 when what is left is a rect (source2 covers source1
// across its whole width or height, from one side); otherwise source1.
// FALSE (destination set empty) when nothing is left.
BOOL WINAPI SubtractRect(LPRECT destination, const RECT* source1, const RECT* source2);
// Moves the rect by (dx, dy); FALSE for a null rect or a move outside 32
// bits.
BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy);
// Widens each side by dx and each end by dy (negative values shrink);
// FALSE for a null rect or a result outside 32 bits.
BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy);
// left <= x < right and top <= y < bottom; FALSE for a null rect.
BOOL WINAPI PtInRect(const RECT* rect, POINT point);
// All four coordinates equal; FALSE when either is null.
BOOL WINAPI EqualRect(const RECT* rect1, const RECT* rect2);

WIN32_END_DECLS
#pragma GCC visibility pop
