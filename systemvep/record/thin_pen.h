// The one-pixel pen that bridge mode and the player make with CreatePen
// for a host's thin pen.
#pragma once

#include "windows.h"

// CreatePen(line style, 1, color), with the line style the low 4 bits of
// `style` (PS_SOLID to PS_INSIDEFRAME; PS_SOLID for any other, such as a
// user style, which CreatePen does not take). CreatePen takes no end cap,
// join or pen type bits and makes no pen of a style that holds them, which
// would leave the pen before selected, in its colour; on a one-pixel pen
// they do not show. Null when GDI makes no pen.
HPEN CreateThinPen(DWORD style, COLORREF color);
