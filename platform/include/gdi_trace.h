// The call trace of a device context, for tests: once switched on for a DC,
// every GDI function that takes that HDC records one line of text at its
// entry, before it checks its other arguments, whether it then succeeds or
// fails. A call on a null, stale or deleted HDC records nothing anywhere.
//
// Form of a line, the same for every call:
//
//   Name(arg=value, arg=value, ...)
//
// - Name is the Win32 function name (StartDocW, ExtSelectClipRgn, ...).
// - The HDC itself is not written; output-only arguments (the old point of
//   MoveToEx, the XFORM that GetWorldTransform fills, ...) are not written.
//   The other arguments follow in the Win32 order, each as name=value,
//   separated by ", ", with the argument names the platform's headers give.
// - Integers (coordinates, counts, modes, indexes) in decimal: x=-3.
// - COLORREF values, styles, flags and raster operation codes as 0x and
//   8 upper-case hex digits: color=0x000000FF, rop=0x00CC0020.
// - Floating-point values in the shortest form that reads back: 10, 2.5.
// - A point (x,y); a rect (left,top,right,bottom); an array of points
//   [(0,0),(10,5)], an array of integers [2,3]; a null array NULL. An array
//   of more than 100000 entries is written by its length, [250000 entries];
//   one whose count is negative or too large to be real, invalid.
// - An XFORM [eM11,eM12,eM21,eM22,eDx,eDy]; a null pointer NULL.
// - A string "text" in UTF-8 with " and \ escaped by \; a null one NULL.
// - A DOCINFOW {doc="name", output="file"}.
// - A GDI object handle by what it is (see Describe), so that a test can
//   match the pen a module created without knowing its handle.
#pragma once

#include <string>
#include <vector>

#include "windows.h"

namespace gditrace {

// Switches the trace of `dc` on or off; switching on does not clear what
// was recorded before. Returns false for an HDC that is not a live DC.
WIN32_EXPORT bool Enable(HDC dc, bool on);

// The lines recorded for `dc` so far, oldest first (empty for a bad HDC).
WIN32_EXPORT std::vector<std::string> Calls(HDC dc);

// Forgets the lines recorded for `dc`.
WIN32_EXPORT void Clear(HDC dc);

// How the trace writes a GDI object handle:
//   NULL                                     the null handle
//   invalid                                  a stale or unknown handle
//   pen{style=0x00000000, width=1, color=0x000000FF}
//   extpen{style=0x00012200, width=5, brush=0, color=0x00000000, hatch=0, entries=[4,2]}
//   brush{style=0, color=0x00FF0000, hatch=0}          (style BS_*, hatch HS_* or 0)
//   font{height=-12, width=0, escapement=0, weight=400, italic=0, face="Arial"}
//   bitmap{width=16, height=16, bits=32}
//   region{rects=[(0,0,10,10),(0,10,5,12)]}
//   dc{}, memdc{}, emfdc{} (a metafile DC), palette{}, emf{}
// Stock objects read as the object they are (the stock black pen is
// pen{style=0x00000000, width=0, color=0x00000000}).
WIN32_EXPORT std::string Describe(HGDIOBJ object);

// The number of GDI objects alive in the process: pens, brushes, fonts,
// bitmaps, regions, palettes, metafiles and device contexts, the stock
// objects among them (made all at once, when the first is asked for). A
// test that counts before and after some work sees what the work left
// undeleted.
WIN32_EXPORT size_t LiveObjectCount();

}  // namespace gditrace
