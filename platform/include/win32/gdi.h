// GDI functions: device contexts, objects, drawing, paths, clipping,
// transforms and printing. Names, arguments, results and failure values are
// Win32's; where a function can fail, the failure value is given.
//
// Every function here that takes a handle answers one that names no live
// object of the kind it wants (null, stale, deleted, or another kind) with
// its failure value and ERROR_INVALID_HANDLE as the last error, and running
// out of memory with its failure value and ERROR_NOT_ENOUGH_MEMORY.
#pragma once

#include "win32/base_types.h"
#include "win32/gdi_types.h"
#include "win32/geometry.h"

#pragma GCC visibility push(default)
WIN32_BEGIN_DECLS

// ---- Device contexts -------------------------------------------------------
// A printer DC of the virtual printer: driver TEXT("WINSPOOL") (or null) and
// any non-empty device name; the page comes from `devMode` (null: A4 portrait
// at 300 dpi; see platform/gdi/page_setup.h for the fields read). Null, with
// ERROR_INVALID_PARAMETER, for another driver or a value refused, and with
// ERROR_NOT_ENOUGH_MEMORY for a page too large for the process.
HDC WINAPI CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const DEVMODEW* devMode);
// A memory DC for the device of `dc` (the display for null), with the stock
// 1x1 monochrome bitmap selected. Null on failure.
HDC WINAPI CreateCompatibleDC(HDC dc);
BOOL WINAPI DeleteDC(HDC dc);
// 0 for an invalid DC or an unknown index.
int WINAPI GetDeviceCaps(HDC dc, int index);
// The new level (1 upwards), or 0.
int WINAPI SaveDC(HDC dc);
// A positive level restores that SaveDC; a negative one counts back from the
// newest save (-1). Later saves are dropped. FALSE for a level not saved.
BOOL WINAPI RestoreDC(HDC dc, int savedDC);

// ---- Bitmaps -----------------------------------------------------------------
// A device-dependent bitmap of one plane. A depth of 1 to 32 bits is stored
// as the next of 1, 4, 8, 16 (5-5-5), 24 and 32 at or above it (0 or more
// than 32: null with ERROR_INVALID_PARAMETER). Rows are WORD aligned, and
// `bits`, when given, holds them so: ((width * depth + 15) / 16) * 2 bytes
// each. Only 1-bit bitmaps and bitmaps of the device's 32 bits can be
// selected into a memory DC; the others serve GetDIBits and SetDIBits. A
// zero width or height gives the stock 1x1 monochrome bitmap; too large a
// bitmap gives null with ERROR_NOT_ENOUGH_MEMORY.
HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// CreateBitmap of the BITMAP's width, height, planes, depth and bmBits.
// The system takes a bitmap's bits to be WORD-aligned rows: bmBits is read
// as CreateBitmap reads its `bits`, whatever bmWidthBytes says, so rows of
// a longer length (the DWORD-aligned rows of a DIB, say) are read as WORD
// aligned ones. bmWidthBytes must still be even and at least the WORD-
// aligned row's length when bmBits is given. Null with
// ERROR_INVALID_PARAMETER for a null BITMAP, a bmWidthBytes so refused, or
// one CreateBitmap refuses.
HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* bitmap);
// Like the DC's surface: monochrome for a memory DC holding a monochrome
// bitmap; for a memory DC holding a DIB section, a DIB section of the same
// format, colour table and row order; else 32 bits per pixel.
HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height);
// DIB sections of 1, 4 and 8 bits (colour table of biClrUsed entries, 0 or
// more than the depth holds meaning all of them; DIB_PAL_COLORS gives a grey
// ramp, as the platform's surfaces have no logical palette), 16 bits (BI_RGB
// as 5-5-5, BI_BITFIELDS with the 5-5-5 or 5-6-5 masks), 24 bits (BI_RGB)
// and 32 bits (BI_RGB, or BI_BITFIELDS with the 8-8-8 masks), top-down or
// bottom-up. `*bits` is the surface's own memory, rows in the DIB's layout
// (padded to 4 bytes, bottom-up for a positive biHeight). No file mapping
// (`section` must be null). Null with ERROR_INVALID_PARAMETER for another
// depth or compression, other masks, a width not positive, a height of 0;
// ERROR_NOT_ENOUGH_MEMORY past the platform's largest surface.
HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// The colour table of the 1-, 4- or 8-bit DIB section selected in the
// memory DC: entries `start` .. `start + count - 1`, cut to the table's
// entries (biClrUsed), copied out or replaced. The number of entries
// copied; 0 when the DC holds no such section, `colors` is null or `start`
// is past the table. Replacing entries changes the colours of the pixels
// that hold them, not their values.
UINT WINAPI GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);
UINT WINAPI SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors);

// GetDIBits copies a bitmap's scan lines out as a DIB; SetDIBits copies
// a DIB's in. Both refuse a bitmap selected into a DC (it must not be),
// DIB_PAL_COLORS and a null `info`, with ERROR_INVALID_PARAMETER; the DC is
// otherwise not used. Scan lines count from the bottom for a bottom-up DIB
// (positive biHeight), from the top for a top-down one; `bits` holds lines
// `start` .. `start + lines - 1`, cut to the bitmap's height, the first one
// first. Both return the lines copied, 0 on failure (ERROR_INVALID_PARAMETER
// also when `lines` is 0 or `start` is not within the bitmap).
// GetDIBits takes a header of BITMAPINFOHEADER's size or longer:
//  - with `bits` null and biBitCount 0 it fills the header with the
//    bitmap's own format (a DIB section's header, else its width, a
//    positive height, its depth and BI_RGB) and biSizeImage, writes no
//    colour table and returns TRUE;
//  - with `bits` null and a depth it fills the width, the height (in the
//    row order asked), biSizeImage and the colour table or masks of that
//    format, and returns TRUE;
//  - else the header must give the bitmap's width and height, and the
//    table and masks are filled as well as the rows.
// The formats written and refused are those of platform/gdi/dib_writer.h
// (1, 4, 16, 24 and 32 bits; 8 bits is refused). SetDIBits reads every DIB
// platform/gdi/dib_reader.h reads, of the bitmap's width and height; each
// colour becomes the nearest the bitmap holds. The stock 1x1 bitmap is
// refused (ERROR_INVALID_PARAMETER), as every new memory DC starts with it.
int WINAPI GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage);
int WINAPI SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
                     UINT usage);

// ---- Objects -----------------------------------------------------------------
HPEN WINAPI CreatePen(int style, int width, COLORREF color);
HPEN WINAPI CreatePenIndirect(const LOGPEN* logPen);
HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styleEntries);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF color);
HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap);
// A pattern brush of a packed DIB: its BITMAPINFO (header, masks, colour
// table) followed at once by its rows. The DIB's own colours are the
// pattern's, also for a 1-bit DIB. DIB_RGB_COLORS only; null with
// ERROR_INVALID_PARAMETER for a DIB the reader refuses (see
// platform/gdi/dib_reader.h: RLE, JPEG and PNG rows are among them) and
// for DIB_PAL_COLORS.
HBRUSH WINAPI CreateDIBPatternBrushPt(const void* packedDib, UINT usage);
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* logBrush);
HFONT WINAPI CreateFontIndirectW(const LOGFONTW* logFont);
HGDIOBJ WINAPI GetStockObject(int index);
// Returns the object replaced, null on failure; for a region the clip result
// (SIMPLEREGION, ...) or HGDI_ERROR.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type);
// Bytes written; with a null buffer the bytes needed; 0 on failure (also
// for a buffer too small for the object's structure). A bitmap gives a
// BITMAP (bmBits null unless it is a DIB section); a DIB section given a
// buffer of a DIBSECTION's size or more gives the DIBSECTION (dshSection
// null, dsOffset 0), and with a null buffer answers that size.
int WINAPI GetObjectW(HANDLE object, int size, LPVOID buffer);
DWORD WINAPI GetObjectType(HGDIOBJ object);
// FALSE for a null or stale handle, a DC, a metafile (DeleteEnhMetaFile
// deletes those), and an object still selected in a DC (or kept by a SaveDC
// of one). Stock objects stay and TRUE is returned.
BOOL WINAPI DeleteObject(HGDIOBJ object);

// ---- Attributes ----------------------------------------------------------------
// Each setter returns the previous value; failure values: 0 for the modes,
// CLR_INVALID for colours, GDI_ERROR for SetTextAlign.
int WINAPI SetROP2(HDC dc, int rop2);
int WINAPI GetROP2(HDC dc);
int WINAPI SetPolyFillMode(HDC dc, int mode);
int WINAPI GetPolyFillMode(HDC dc);
int WINAPI SetBkMode(HDC dc, int mode);
int WINAPI GetBkMode(HDC dc);
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
COLORREF WINAPI GetBkColor(HDC dc);
COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
COLORREF WINAPI GetTextColor(HDC dc);
UINT WINAPI SetTextAlign(HDC dc, UINT align);
UINT WINAPI GetTextAlign(HDC dc);
int WINAPI SetStretchBltMode(HDC dc, int mode);
int WINAPI GetStretchBltMode(HDC dc);
// GM_COMPATIBLE again only once the world transform is the identity.
int WINAPI SetGraphicsMode(HDC dc, int mode);
int WINAPI GetGraphicsMode(HDC dc);
// Fails for a limit below 1.
BOOL WINAPI SetMiterLimit(HDC dc, FLOAT limit, PFLOAT old);
BOOL WINAPI GetMiterLimit(HDC dc, PFLOAT limit);
int WINAPI SetArcDirection(HDC dc, int direction);
int WINAPI GetArcDirection(HDC dc);
BOOL WINAPI SetBrushOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL WINAPI GetBrushOrgEx(HDC dc, LPPOINT point);
COLORREF WINAPI SetDCBrushColor(HDC dc, COLORREF color);
COLORREF WINAPI GetDCBrushColor(HDC dc);
COLORREF WINAPI SetDCPenColor(HDC dc, COLORREF color);
COLORREF WINAPI GetDCPenColor(HDC dc);
BOOL WINAPI GetCurrentPositionEx(HDC dc, LPPOINT point);

// ---- Coordinates ----------------------------------------------------------------
int WINAPI SetMapMode(HDC dc, int mode);
int WINAPI GetMapMode(HDC dc);
BOOL WINAPI SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL WINAPI OffsetWindowOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL WINAPI OffsetViewportOrgEx(HDC dc, int x, int y, LPPOINT old);
// Ignored (TRUE) outside MM_ISOTROPIC and MM_ANISOTROPIC; FALSE for a zero
// extent.
BOOL WINAPI SetWindowExtEx(HDC dc, int x, int y, LPSIZE old);
BOOL WINAPI SetViewportExtEx(HDC dc, int x, int y, LPSIZE old);
// The extent times num / denom on each axis (integer division, toward
// zero); `old` (or null) gets the extent before. Ignored (TRUE) outside
// MM_ISOTROPIC and MM_ANISOTROPIC; FALSE for a zero denominator or a result
// that is zero or leaves 32 bits.
BOOL WINAPI ScaleWindowExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old);
BOOL WINAPI ScaleViewportExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE old);
BOOL WINAPI GetWindowOrgEx(HDC dc, LPPOINT point);
BOOL WINAPI GetViewportOrgEx(HDC dc, LPPOINT point);
BOOL WINAPI GetWindowExtEx(HDC dc, LPSIZE size);
BOOL WINAPI GetViewportExtEx(HDC dc, LPSIZE size);
// Rounded to the nearest unit; FALSE when a result leaves the 32-bit range.
BOOL WINAPI LPtoDP(HDC dc, LPPOINT points, int count);
BOOL WINAPI DPtoLP(HDC dc, LPPOINT points, int count);
// Only in GM_ADVANCED; a transform that cannot be inverted is refused.
BOOL WINAPI SetWorldTransform(HDC dc, const XFORM* xform);
BOOL WINAPI GetWorldTransform(HDC dc, LPXFORM xform);
BOOL WINAPI ModifyWorldTransform(HDC dc, const XFORM* xform, DWORD mode);
BOOL WINAPI CombineTransform(LPXFORM result, const XFORM* first, const XFORM* second);

// ---- Drawing ---------------------------------------------------------------------
// Every drawing call fails (FALSE) for an invalid DC, a negative count, a
// count whose byte size overflows, or a point that maps outside the device
// coordinate range (+-2^27).
BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT old);
BOOL WINAPI LineTo(HDC dc, int x, int y);
BOOL WINAPI Polyline(HDC dc, const POINT* points, int count);
BOOL WINAPI PolylineTo(HDC dc, const POINT* points, DWORD count);
BOOL WINAPI PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines);
BOOL WINAPI Polygon(HDC dc, const POINT* points, int count);
BOOL WINAPI PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons);
// 3n + 1 points (PolyBezierTo: 3n from the current position).
BOOL WINAPI PolyBezier(HDC dc, const POINT* points, DWORD count);
BOOL WINAPI PolyBezierTo(HDC dc, const POINT* points, DWORD count);
BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
BOOL WINAPI Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL WINAPI ArcTo(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL WINAPI Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL WINAPI Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
// The colour set (its nearest on the surface), or -1 (as COLORREF) on failure.
COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL WINAPI SetPixelV(HDC dc, int x, int y, COLORREF color);
// CLR_INVALID outside the surface or the clip.
COLORREF WINAPI GetPixel(HDC dc, int x, int y);
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
#define FLOODFILLBORDER 0
#define FLOODFILLSURFACE 1
// Fills with the selected brush (by the ROP2) the pixels reached from the
// logical point (x, y) through their four neighbours, inside the surface and
// the clip: with FLOODFILLBORDER every pixel not of `color` (the border),
// with FLOODFILLSURFACE every pixel of `color`. FALSE for another type, a
// start outside the surface or the clip, a start pixel of the border colour
// (FLOODFILLBORDER) or not of the surface colour (FLOODFILLSURFACE), and a
// DC without a surface. On a metafile DC, recorded (TRUE).
BOOL WINAPI ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT type);
// A line from the current position to the point at `startAngle` on the
// circle of `radius` about (x, y), then the arc of the circle through
// `sweepAngle` (degrees; counterclockwise as the picture shows it for a
// positive sweep, clockwise for a negative one, whatever the arc direction;
// a whole turn or more draws the whole circle), drawn as ArcTo draws the
// arc of the circle's box. The current position ends at the arc's end.
// FALSE for a radius above 2^27 - 1, a circle whose box or ends leave 32
// bits, or an angle that is not a number.
BOOL WINAPI AngleArc(HDC dc, int x, int y, DWORD radius, FLOAT startAngle, FLOAT sweepAngle);
// Lines and curves by point types: PT_MOVETO starts a figure at its point;
// PT_LINETO draws a line to its point; three PT_BEZIERTO points (control,
// control, end) draw a curve from the point before; PT_CLOSEFIGURE added to
// a PT_LINETO or to a curve's third point closes the figure with a line
// back to its start (the last PT_MOVETO point, or the current position the
// call began at), and the next figure starts there. Each figure is stroked
// with the selected pen as one polyline joined at its corners (inside a
// path, the points add to the path). The current position ends where the
// drawing ends. FALSE, with nothing drawn, for null arrays, a negative
// count, another type, or curve points not in threes.
BOOL WINAPI PolyDraw(HDC dc, const POINT* points, const BYTE* types, int count);
// Regions painted: the region's coordinates are logical units, each of its
// rectangles mapped to the device by the DC's transform (a turned one under
// a rotating transform); the pixels painted are cut to the surface and the
// clip. FillRgn paints the region with `brush` and PaintRgn with the brush
// selected, both mixed into the pixels by the DC's ROP2 (a null brush paints
// nothing and succeeds); InvertRgn inverts the region's pixels whatever the
// ROP2. FrameRgn paints with `brush`, by the ROP2, the region's pixels that
// lie within `width` logical units of its edge across and `height` down or
// up: the frame lies inside the region. FALSE (ERROR_INVALID_HANDLE) for a
// bad region or brush handle; FrameRgn FALSE (ERROR_INVALID_PARAMETER) for
// a width or height below 1; FALSE for a region that maps outside the
// device range.
BOOL WINAPI FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL WINAPI PaintRgn(HDC dc, HRGN region);
BOOL WINAPI InvertRgn(HDC dc, HRGN region);
BOOL WINAPI FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
// Bit-block transfers. The destination rectangle (x, y, width, height) and
// the source's are logical units of their DCs; each maps to device pixels
// through its DC's transforms (scaling and moving only: a rotating or
// shearing transform fails the call). An extent given negative (or mapped
// negative) covers the pixels from its start back, start + extent < p <=
// start, the other way round: StretchBlt mirrors when source and destination
// run opposite ways, and BitBlt, whose one extent serves both, never does.
// Each destination pixel inside the destination's surface and clip region
// takes the ROP3 of the brush's pattern (aligned to the brush origin), its
// source pixel and itself; one whose source pixel lies outside the source's
// surface is left alone. Source and destination may be the same surface,
// overlapping: the source is read as it was before the call.
// A monochrome source on a colour destination paints its 0 bits in the
// destination's text colour and its 1 bits in its background colour; a
// colour source on a monochrome destination gives 1 where a pixel equals
// the source DC's background colour and 0 elsewhere.
// Stretching by the destination's stretch mode, each axis stepped from the
// destination's origin corner in its own direction and reading the source
// from its origin corner in its own: growing repeats source pixels
// (destination pixel i takes source pixel (step / 2 + i * step) >> 16, the
// step sw * 65536 / dw cut to a whole number); shrinking keeps one pixel
// of each run it merges (COLORONCOLOR) or merges the run by AND
// (BLACKONWHITE) or OR (WHITEONBLACK) of its values; HALFTONE onto a colour
// surface gives each destination pixel the area average of the source it
// covers (destination pixel i spans source [i * sw / dw, (i + 1) * sw /
// dw), each source pixel weighed by the part of it inside, each channel
// rounded to the nearest; pixels off the source surface weigh nothing),
// from a source of any depth, and so copies a 1:1 transfer exactly; onto
// a monochrome surface, and for source extents over 2^24 pixels, it acts
// as COLORONCOLOR.
// A ROP3 that reads no source takes no source DC (it may be null). On a
// metafile DC the call is recorded (platform/gdi/metafile_recorder.h); a
// metafile DC is never a source. FALSE for a destination without a surface
// (a printer between pages) and for a rotating transform; TRUE otherwise,
// also when nothing lies inside the clip.
BOOL WINAPI BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
BOOL WINAPI StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                       int sourceWidth, int sourceHeight, DWORD rop);
// MaskBlt transfers as BitBlt does, with a ROP4 (MAKEROP4): each
// destination pixel takes the foreground ROP3 (rop4's low three bytes)
// where the mask bit is 1 and the background ROP3 (its high byte) where it
// is 0. The mask is a monochrome bitmap read in its own pixels: the pixel
// at (maskX, maskY) answers for the destination rectangle's lowest device
// pixel. A null mask makes the call BitBlt with the foreground ROP3. The
// source DC may be null when neither ROP3 reads a source. FALSE
// (ERROR_INVALID_HANDLE) for a bad mask handle; FALSE
// (ERROR_INVALID_PARAMETER) for a mask that is not monochrome or whose
// rectangle does not lie within it; otherwise as BitBlt. On a metafile DC
// the call is recorded (EMR_MASKBLT).
BOOL WINAPI MaskBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, HBITMAP mask,
                    int maskX, int maskY, DWORD rop4);
// AlphaBlend stretches the source rectangle onto the destination's (pixels
// chosen as StretchBlt's COLORONCOLOR does, whatever the stretch mode) and
// mixes each source pixel over its destination pixel. With `blend`'s
// SourceConstantAlpha A and without AC_SRC_ALPHA, each channel becomes
//   D' = (S * A + D * (255 - A) + 127) / 255   (integer division),
// which is S * A/255 + D * (1 - A/255) rounded to the nearest. With
// AC_SRC_ALPHA the source (32 bits per pixel) holds premultiplied colours
// and an alpha byte a; the constant alpha scales all four first,
//   S" = (S * A + 127) / 255, a" = (a * A + 127) / 255,
// and then D' = min(255, S" + (D * (255 - a") + 127) / 255). A DIB section
// destination keeps an alpha byte by the same rule (Da' = a" + Da * (255 -
// a") / 255 rounded); other surfaces keep none. A monochrome source paints
// its colour table's colours; a monochrome destination takes the nearer of
// its two colours to the mixed one. Destination pixels outside the surface
// and clip are left alone. FALSE (ERROR_INVALID_PARAMETER) for a BlendOp
// other than AC_SRC_OVER, BlendFlags other than 0, an AlphaFormat other
// than 0 or AC_SRC_ALPHA, AC_SRC_ALPHA on a source of other than 32 bits, a
// negative extent (given or mapped: no mirroring), a source rectangle not
// wholly within the source surface, and a source that is the destination's
// own surface with overlapping rectangles; FALSE for a rotating transform,
// a metafile DC as source or a destination without a surface; TRUE
// otherwise, also when nothing lies inside the clip. On a metafile DC the
// call is recorded (EMR_ALPHABLEND).
BOOL WINAPI AlphaBlend(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                       int sourceWidth, int sourceHeight, BLENDFUNCTION blend);
// DIBs drawn onto a DC: `info` is a BITMAPINFO (the headers and depths
// platform/gdi/dib_reader.h reads; DIB_RGB_COLORS only) and `bits` its
// rows, as many as the header says; run-length rows (BI_RLE8, BI_RLE4,
// bottom-up) are biSizeImage bytes, decoded whole, and the pixels their
// encoding skips (deltas, early ends of line or of the bitmap) leave the
// destination alone. BI_JPEG and BI_PNG images are not drawn: both calls
// answer GDI_ERROR (ERROR_NOT_SUPPORTED), as a device without them does.
// The DIB's own colours are drawn, a
// 1-bit DIB's by its colour table too (not the DC's text and background
// colours); on a monochrome surface each colour becomes the nearer of the
// surface's two. Source coordinates are DIB pixels; a bottom-up DIB
// (positive biHeight) counts its rows from the bottom, so that sourceY is
// the source rectangle's bottom row, a top-down one from the top.
// StretchDIBits maps the source rectangle onto the destination's logical
// rectangle exactly as StretchBlt does (the ROP3, the stretch mode,
// mirroring by opposite extents, source pixels outside the DIB leaving
// the destination alone); a ROP3 that reads no source reads neither
// `bits` nor `info`. It returns the source rectangle's rows (|sourceHeight|),
// negative when the picture is mirrored; 0 on failure, with
// ERROR_INVALID_PARAMETER for a DIB refused.
int WINAPI StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                         int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
// SetDIBitsToDevice copies (SRCCOPY, no stretching) width x height DIB
// pixels from (sourceX, sourceY) to the device pixels from the logical
// point (x, y) on. `bits` holds only scan lines startScan to startScan +
// scanLines - 1 (scan lines counted as the DIB's rows are: from the bottom
// for a bottom-up DIB), cut to the DIB's height; pixels of the rectangle on
// scan lines not given are left alone. Returns the scan lines given and
// used (scanLines cut to the DIB), 0 on failure or when none is.
int WINAPI SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sourceX, int sourceY,
                             UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);

// ---- Text --------------------------------------------------------------------------
// Fonts are realised from the LOGFONTW when text is drawn or measured on a
// DC, through the faces the system's font configuration knows. On a system
// with no face at all, the calls that need one fail with ERROR_GEN_FAILURE.
HFONT WINAPI CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName);
// ExtTextOutW with no options, no rectangle and the font's own advances.
BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
// `count` UTF-16 units at the reference point (x, y), placed by the DC's text
// alignment; `dx` (or null) gives each character's advance in logical
// units. ETO_OPAQUE fills `rect` with the background colour, ETO_CLIPPED
// clips the text to it; a rectangle with a count of 0 draws only it. FALSE
// for a null text with a count above 0, a count above 2^24, or a reference
// point outside the device range. On a metafile DC it records
// EMR_EXTTEXTOUTW.
BOOL WINAPI ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx);
BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
BOOL WINAPI GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics);
BOOL WINAPI GetCharWidth32W(HDC dc, UINT first, UINT last, LPINT widths);
// Characters copied, with the terminator; with a null buffer the length
// needed; 0 on failure.
int WINAPI GetTextFaceW(HDC dc, int count, LPWSTR faceName);
// The previous extra space, or 0x80000000 on failure.
int WINAPI SetTextCharacterExtra(HDC dc, int extra);
int WINAPI GetTextCharacterExtra(HDC dc);

// ---- Paths -------------------------------------------------------------------------
BOOL WINAPI BeginPath(HDC dc);
BOOL WINAPI EndPath(HDC dc);
BOOL WINAPI AbortPath(HDC dc);
BOOL WINAPI CloseFigure(HDC dc);
BOOL WINAPI FlattenPath(HDC dc);
BOOL WINAPI FillPath(HDC dc);
BOOL WINAPI StrokePath(HDC dc);
BOOL WINAPI StrokeAndFillPath(HDC dc);
BOOL WINAPI SelectClipPath(HDC dc, int mode);
HRGN WINAPI PathToRegion(HDC dc);
// Points in logical coordinates; with a zero size the number of points; -1
// on failure.
int WINAPI GetPath(HDC dc, LPPOINT points, LPBYTE types, int size);

// ---- Clipping ------------------------------------------------------------------------
// Results: NULLREGION, SIMPLEREGION, COMPLEXREGION, or ERROR.
int WINAPI SelectClipRgn(HDC dc, HRGN region);
int WINAPI ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int WINAPI ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int WINAPI OffsetClipRgn(HDC dc, int x, int y);
int WINAPI GetClipBox(HDC dc, LPRECT rect);
// 1 with the clip copied into `region`, 0 when the DC has no clip region,
// -1 on failure.
int WINAPI GetClipRgn(HDC dc, HRGN region);
BOOL WINAPI PtVisible(HDC dc, int x, int y);

// ---- Printing --------------------------------------------------------------------------
// The job's number (> 0), or SP_ERROR: on a DC that is not a printer, with a
// document already open, or an output name that cannot be used.
int WINAPI StartDocW(HDC dc, const DOCINFOW* info);
// Gives a white page. SP_ERROR outside a document, with a page open, or when
// the page cannot be allocated.
int WINAPI StartPage(HDC dc);
// Writes the page as a PNG file (see platform/gdi/printer.h for its name).
// SP_ERROR without a page or when the file cannot be written.
int WINAPI EndPage(HDC dc);
// Ends the document, writing a page still open. SP_ERROR outside a document.
int WINAPI EndDoc(HDC dc);
// Ends the document, discarding a page still open.
int WINAPI AbortDoc(HDC dc);

WIN32_END_DECLS
#pragma GCC visibility pop
