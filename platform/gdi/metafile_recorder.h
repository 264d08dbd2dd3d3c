// The recorder of a metafile DC: it turns the calls made on the DC into
// enhanced metafile records (layouts in gdi/emf_records.h) and, at the end,
// into a whole metafile.
//
// An entry point hands its arguments to the recorder through
// DcCall::Record (gdi/entry_point.h). The recorder makes the call's records
// before the call runs, on the DC's state as the call finds it (so that the
// current position, the transform and the path are the ones the call
// uses), and they join the metafile only once the call has succeeded: a
// call that fails records nothing. Making the records reads only what the
// call's arguments validly point to; arguments the call itself will refuse
// make no records.
//
// What the calls record:
//  - SaveDC; RestoreDC as a level counted back from the newest save (-1 is
//    the newest); SetMapMode, SetBkMode, SetBkColor, SetTextColor, SetROP2,
//    SetPolyFillMode, SetStretchBltMode, SetTextAlign, SetArcDirection,
//    SetMiterLimit, SetBrushOrgEx, MoveToEx, SetWindowOrgEx, SetWindowExtEx,
//    SetViewportOrgEx, SetViewportExtEx, SetWorldTransform and
//    ModifyWorldTransform their own records; OffsetWindowOrgEx and
//    OffsetViewportOrgEx the origin they set, as EMR_SETWINDOWORGEX and
//    EMR_SETVIEWPORTORGEX; ScaleWindowExtEx and ScaleViewportExtEx
//    EMR_SCALEWINDOWEXTEX and EMR_SCALEVIEWPORTEXTEX.
//  - SelectObject: a pen, brush or font not yet in the metafile's object
//    table gets the lowest free index (from 1) and its creation record
//    (EMR_CREATEPEN, EMR_EXTCREATEPEN, EMR_CREATEBRUSHINDIRECT, for pattern
//    brushes EMR_CREATEMONOBRUSH or EMR_CREATEDIBPATTERNBRUSHPT with the
//    pattern as a DIB, EMR_EXTCREATEFONTINDIRECTW); then EMR_SELECTOBJECT
//    with its index. An extended pen of a pattern carries the pattern's
//    bitmap as a DIB (as a BS_DIBPATTERNPT brush); one whose bitmap is gone
//    cannot be selected (ERROR_INVALID_HANDLE). A stock object is selected
//    as ENHMETA_STOCK_OBJECT | its GetStockObject index and never enters
//    the table. A region selection records as SelectClipRgn. DeleteObject of an object in the
//    table writes EMR_DELETEOBJECT and frees its index. The table holds at
//    most 65534 objects; a selection that needs one more fails with
//    ERROR_NOT_ENOUGH_MEMORY.
//  - LineTo, Polyline, PolylineTo, PolyPolyline, Polygon, PolyPolygon,
//    PolyBezier and PolyBezierTo their records, in the 16-bit form when
//    every point fits 16 bits, with the bounds of their points in logical
//    units (the current position included for the forms that start
//    there); Rectangle, Ellipse, RoundRect, Arc, ArcTo, Pie and Chord their
//    records, whose box is right and bottom included, as the records are
//    played in GM_ADVANCED: in GM_ADVANCED the box as given; in
//    GM_COMPATIBLE, where the call leaves out the device pixels of its
//    box's right and bottom edges, the box ordered and the edge that maps
//    to the device's right (bottom) brought in to the last pixel drawn, in
//    the nearest whole logical unit (in MM_TEXT: right and bottom one less;
//    where a unit is more than a pixel the played shape may take in one
//    pixel more than the call drew); SetPixel and SetPixelV EMR_SETPIXELV; PatBlt EMR_BITBLT
//    without a source; FillRect the brush selected, EMR_BITBLT with PATCOPY,
//    the DC's brush selected again.
//  - BitBlt and StretchBlt with a ROP3 that reads no source as PatBlt;
//    with a source EMR_BITBLT or EMR_STRETCHBLT carrying the source
//    rectangle's pixels that lie on the source's surface as a DIB (a
//    32-bit surface as 32-bit BI_RGB, a 1-bit one as 1 bit: a DIB
//    section's with its two colours, a monochrome bitmap's with the
//    destination's text and background colours, the colours it paints in),
//    xformSrc the source DC's transform onto the DIB's pixels and
//    bkColorSrc its background colour; nothing when no source pixel lies
//    on the surface. AlphaBlend EMR_ALPHABLEND likewise, its rop field the
//    BLENDFUNCTION, the DIB keeping the source's alpha bytes and a 1-bit
//    source's own two colours. MaskBlt EMR_MASKBLT with the ROP4, the
//    source as BitBlt's (none when neither ROP3 reads one) and the whole
//    mask as a 1-bit DIB (none for a null mask). StretchDIBits EMR_STRETCHDIBITS and SetDIBitsToDevice
//    EMR_SETDIBITSTODEVICE with the DIB as given (the header and colour
//    table the header counts, the rows it needs: for SetDIBitsToDevice the
//    scan lines given, cut to the DIB).
//  - BeginPath, EndPath, AbortPath, CloseFigure, FlattenPath, FillPath,
//    StrokePath, StrokeAndFillPath (these three with the path's bounds in
//    logical units) and SelectClipPath their records.
//  - TextOutW and ExtTextOutW EMR_EXTTEXTOUTW with the DC's graphics mode,
//    the reference point, options, rectangle and string as given, and the
//    advances the call places the characters by, always, in logical units:
//    the caller's, or the font's with the extra character spacing added
//    (SetTextCharacterExtra has no record of its own); its bounds the
//    run's cell on the device, with an ETO_OPAQUE rectangle and within an
//    ETO_CLIPPED one.
//  - GdiComment EMR_GDICOMMENT with its bytes, padded to 4.
//  - ExtFloodFill EMR_EXTFLOODFILL; it reaches nothing the recorder can
//    know, so it leaves the bounds as they are.
//  - AngleArc EMR_ANGLEARC, reaching the current position and the circle's
//    box.
//  - PolyDraw EMR_POLYDRAW, EMR_POLYDRAW16 when every point fits 16 bits,
//    with the points' bounds (the current position included) and the types.
//  - FillRgn, FrameRgn, InvertRgn and PaintRgn their records, with the
//    region's RGNDATA as the call was given it (logical units) and its
//    bounds in device pixels; FillRgn and FrameRgn give their brush a table
//    index (with its creation record) when it has none, a stock brush too,
//    and leave it unselected.
//  - SelectClipRgn and ExtSelectClipRgn EMR_EXTSELECTCLIPRGN with the
//    region's RGNDATA (none for RGN_COPY of no region); IntersectClipRect,
//    ExcludeClipRect and OffsetClipRgn their records.
// Queries record nothing, and neither do SetGraphicsMode, SetDCBrushColor,
// SetDCPenColor, SetTextCharacterExtra and PathToRegion, which have no
// record.
//
// The header written at the end: rclBounds the device pixels that the
// drawing calls reach under the DC's transform at the time of each call,
// right and bottom included (a shape's box in GM_COMPATIBLE without its
// right and bottom edges, as the shape is drawn; a geometric pen adds half
// its device width; calls inside a path reach nothing until the path is
// filled or stroked); (0, 0, -1, -1) when nothing was drawn. rclFrame the
// frame given, or else the bounds in 0.01 mm at the reference device's
// size per pixel (HORZSIZE / HORZRES), rounded; (0, 0, -1, -1) when
// nothing was drawn. szlDevice HORZRES x VERTRES, szlMillimeters HORZSIZE x
// VERTSIZE and szlMicrometers the device's size in pixels at its
// resolution (LOGPIXELSX, LOGPIXELSY), in micrometres. nHandles the object
// table's largest size + 1; the description after the 108 bytes of the
// header, padded to 4 bytes; then the records and an EMR_EOF.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "gdi/device_context.h"

namespace gdi {

// The records one call makes, waiting for the call to succeed.
struct PendingRecords {
  std::vector<uint8_t> bytes;  // whole records, one after another
  uint32_t count = 0;
  bool draws = false;
  RECT reach = {0, 0, 0, 0};      // the device pixels drawn, right and bottom included
  HGDIOBJ addedObject = nullptr;  // an object that enters the table at addedIndex
  uint32_t addedIndex = 0;
  DWORD refusal = ERROR_SUCCESS;  // else the call fails with this error and records nothing
};

// How a metafile DC was made.
struct MetafileSetup {
  DeviceInfo reference;
  bool hasFrame = false;
  RECT frame = {0, 0, 0, 0};
  std::u16string description;  // "application\0picture\0" (with its NULs), or empty
  std::string file;            // the Linux path, absolute; empty: in memory only
};

class MetafileRecorder {
 public:
  explicit MetafileRecorder(MetafileSetup setup);
  ~MetafileRecorder();
  MetafileRecorder(const MetafileRecorder&) = delete;
  MetafileRecorder& operator=(const MetafileRecorder&) = delete;

  const MetafileSetup& Setup() const { return m_setup; }

  // ---- The records of calls, made on the DC's state before the call ------
  // A record of no fields (EMR_SAVEDC, EMR_BEGINPATH, ...).
  PendingRecords Bare(DWORD type) const;
  // A record of one 32-bit field.
  PendingRecords Value(DWORD type, uint32_t value) const;
  // A record of a point or a size.
  PendingRecords Pair(DWORD type, LONG first, LONG second) const;
  // A clip rectangle, as given.
  PendingRecords ClipRect(DWORD type, int left, int top, int right, int bottom) const;
  PendingRecords RestoreDC(const DeviceContext& dc, int savedDC) const;
  // OffsetWindowOrgEx / OffsetViewportOrgEx: the origin the offset makes.
  PendingRecords OffsetOrigin(DWORD type, const POINT& origin, int x, int y) const;
  PendingRecords MiterLimit(FLOAT limit) const;
  // EMR_SCALEWINDOWEXTEX and EMR_SCALEVIEWPORTEXTEX.
  PendingRecords ScaleExtent(DWORD type, int xNum, int xDenom, int yNum, int yDenom) const;
  PendingRecords SetWorldTransform(const XFORM* xform) const;
  PendingRecords ModifyWorldTransform(const XFORM* xform, DWORD mode) const;

  PendingRecords SelectObject(HGDIOBJ object) const;
  PendingRecords SelectClipRegion(HRGN region, int mode) const;

  PendingRecords LineTo(const DeviceContext& dc, int x, int y) const;
  // Polyline (EMR_POLYLINE), PolylineTo, Polygon, PolyBezier, PolyBezierTo:
  // `type` is the 32-bit form's record type.
  PendingRecords Poly(const DeviceContext& dc, DWORD type, const POINT* points, long long count) const;
  // PolyPolyline (EMR_POLYPOLYLINE) and PolyPolygon (EMR_POLYPOLYGON).
  PendingRecords PolyPoly(const DeviceContext& dc, DWORD type, const POINT* points, const DWORD* counts,
                          long long groups) const;
  PendingRecords PolyPoly(const DeviceContext& dc, DWORD type, const POINT* points, const INT* counts,
                          long long groups) const;
  // Rectangle and Ellipse.
  PendingRecords Box(const DeviceContext& dc, DWORD type, int left, int top, int right, int bottom) const;
  PendingRecords RoundRect(const DeviceContext& dc, int left, int top, int right, int bottom, int width,
                           int height) const;
  // Arc, ArcTo, Pie and Chord.
  PendingRecords Arc(const DeviceContext& dc, DWORD type, int left, int top, int right, int bottom, int xStart,
                     int yStart, int xEnd, int yEnd) const;
  PendingRecords Pixel(const DeviceContext& dc, int x, int y, COLORREF color) const;
  PendingRecords PatBlt(const DeviceContext& dc, int x, int y, int width, int height, DWORD rop) const;
  PendingRecords FillRect(const DeviceContext& dc, const RECT* rect, HBRUSH brush) const;
  // BitBlt (`stretch` false) and StretchBlt.
  PendingRecords Blt(const DeviceContext& dc, bool stretch, int x, int y, int width, int height, HDC source, int sx,
                     int sy, int sw, int sh, DWORD rop) const;
  PendingRecords AlphaBlend(const DeviceContext& dc, int x, int y, int width, int height, HDC source, int sx, int sy,
                            int sw, int sh, BLENDFUNCTION blend) const;
  PendingRecords MaskBlt(const DeviceContext& dc, int x, int y, int width, int height, HDC source, int sx, int sy,
                         HBITMAP mask, int mx, int my, DWORD rop4) const;
  PendingRecords StretchDIBits(const DeviceContext& dc, int x, int y, int width, int height, int sx, int sy, int sw,
                               int sh, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) const;
  PendingRecords SetDIBitsToDevice(const DeviceContext& dc, int x, int y, DWORD width, DWORD height, int sx, int sy,
                                   UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                                   UINT usage) const;
  // FillPath, StrokePath and StrokeAndFillPath.
  PendingRecords UsePath(const DeviceContext& dc, DWORD type) const;
  // ExtTextOutW, and TextOutW through it (gdi/metafile_text_recording.cpp).
  PendingRecords ExtTextOut(const DeviceContext& dc, int x, int y, UINT options, const RECT* rect,
                            const char16_t* text, UINT count, const INT* dx) const;
  PendingRecords Comment(UINT size, const BYTE* data) const;
  PendingRecords FloodFill(int x, int y, COLORREF color, UINT type) const;
  PendingRecords AngleArc(const DeviceContext& dc, int x, int y, DWORD radius, FLOAT startAngle,
                          FLOAT sweepAngle) const;
  PendingRecords PolyDraw(const DeviceContext& dc, const POINT* points, const BYTE* types, long long count) const;
  // FillRgn (EMR_FILLRGN), FrameRgn, InvertRgn and PaintRgn; `brush`,
  // `width` and `height` only where the call takes them.
  PendingRecords RegionPaint(const DeviceContext& dc, DWORD type, HRGN region, HBRUSH brush, int width,
                             int height) const;

  // Adds the records of a call that succeeded. Never throws: when memory
  // runs out the recorder is spoiled and the metafile cannot be finished.
  void Commit(PendingRecords&& records);

  // DeleteObject: every live recorder whose table holds the object writes
  // EMR_DELETEOBJECT and frees its index.
  static void ForgetObject(HGDIOBJ object);

  // The whole metafile: header, the records, EMR_EOF. False (with the
  // Windows error code) when it cannot be made.
  bool Finish(std::vector<uint8_t>& out, DWORD& error) const;

 private:
  // The table index of an object, 0 when it is not there.
  uint32_t IndexOf(HGDIOBJ object) const;
  // The index the next new object takes; 0 when the table is full.
  uint32_t FreeIndex() const;
  // The records that select `object`, its creation record first when it
  // is new; false for an object that is not a pen, brush or font.
  bool AddSelection(PendingRecords& out, HGDIOBJ object) const;
  // The table index of `object`, a new one with its creation record when it
  // has none (a stock object too); 0 when none can be given.
  uint32_t AddToTable(PendingRecords& out, HGDIOBJ object) const;

  MetafileSetup m_setup;
  std::vector<uint8_t> m_records;
  uint32_t m_count = 0;
  std::vector<HGDIOBJ> m_objects;  // entry i has index i + 1; null: free
  bool m_drawn = false;
  RECT m_bounds = {0, 0, -1, -1};
  bool m_spoiled = false;
};

}  // namespace gdi
