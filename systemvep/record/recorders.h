// The recording device functions: every drawing call of the host, slots 19
// to 51 of the DeviceFunctionTable. Each takes the host's PlotDevice first
// and works on its open plot job (device->context); a null device or one
// without an open job does nothing and answers 1.
//
// Each has two behaviours, chosen by PlotContext::bridge at every call:
// - recording (bridge off): one PlotInstruction of the call's kind is
//   appended to the job's list, with deep copies of the host's data
//   (record/instruction_kinds.h gives each kind's node and payload). The
//   device context is not touched, and the host may free or change its
//   data as soon as the call returns.
// - bridge (bridge on): the matching GDI calls are made on PlotContext::hdc
//   at once and nothing is recorded.
//
// Results: 1, also when nothing is recorded; 0 only when the memory for
// the instruction cannot be had, or a size computed from a host count does
// not fit in 32 bits. On 0 nothing is appended.
//
// Host data that cannot be read is never read: a null pointer where the
// call would read (points of a positive count, the pen, the brush, the
// font, characters of a positive count, a clip chain element's points, a
// metafile's transform or rectangle, a DIB's header or bits), a negative
// count where no empty figure is meant (PolyBezier, TextOutW), a handle
// that is not the object it should be, or a DIB header shorter than 40
// bytes or one the companion library cannot size: the call records
// nothing, makes no GDI call and answers 1. StartDoc with a null DOCINFOW
// is the exception: it stands for a document without names, so that the
// plot still prints.
#pragma once

#include "plot_device.h"
#include "windows.h"

struct PenRecord;
struct QM_ClipRgn;
class HostImage;

namespace plot {

// ---- Document and page (slots 19 to 22) ----------------------------------
// Records S_StartDoc with a DocInfoCopy (record/doc_info_copy.h); a null
// docInfo is recorded as cbSize 20, every other field zero and both names
// empty. Bridge: StartDocW (with that empty document for null), then a thin
// grey pen and a black brush selected, the objects they replace kept in
// savedPen and savedBrush.
int StartDoc(PlotDevice* device, const DOCINFOW* docInfo);
// Records S_EndDoc. Bridge: the pen and brush StartDoc kept are selected
// back and the last ones deleted, then EndDoc.
int EndDoc(PlotDevice* device);
// Records S_StartPage. Bridge: StartPage, then the 1 cm grid on the new
// page when grillwork is set (record/centimetre_grid.h).
int StartPage(PlotDevice* device);
// Records S_EndPage. Bridge: EndPage.
int EndPage(PlotDevice* device);

// ---- Paths (slots 27 to 30) ------------------------------------------------
// Each records its bare kind. Bridge: the GDI call of the same name;
// StrokeAndFillPath strokes with a thin solid pen of PlotContext::penColor.
int BeginPath(PlotDevice* device);
int EndPath(PlotDevice* device);
int FillPath(PlotDevice* device);
int StrokeAndFillPath(PlotDevice* device);

// ---- Drawing state (slots 31, 33, 34, 37) ---------------------------------
// Records S_SetPolyFillMode with the mode in data. Bridge: SetPolyFillMode.
int SetPolyFillMode(PlotDevice* device, int mode);
// Records S_SetPen with a 64-byte copy of the PenRecord. Bridge: penColor
// takes elpColor, and a pen made by the bridge pen rule replaces the
// selected one, which is deleted.
int SetPen(PlotDevice* device, const PenRecord* pen);
// Records S_SetBrush with a 12-byte copy of the LOGBRUSH. Bridge: a solid
// brush for BS_SOLID, a hatch brush for any other style, replacing the
// selected one, which is deleted.
int SetBrush(PlotDevice* device, const LOGBRUSH* brush);
// Records S_SetROP2 with the code in size. Bridge: SetROP2.
int SetROP2(PlotDevice* device, int rop2);

// ---- Geometry (slots 24 to 26) --------------------------------------------
// Record S_Polyline / S_Polygon: the points without repeated consecutive
// points, 8 bytes each; a count of 0 or less records an empty figure.
// Bridge: the GDI call with the host's points as they are.
int Polyline(PlotDevice* device, const POINT* points, int count);
int Polygon(PlotDevice* device, const POINT* points, int count);
// Records S_PolyBezier with every point as passed. Bridge: PolyBezier.
int PolyBezier(PlotDevice* device, const POINT* points, int count);

// ---- Clip region, metafile, text (slots 38, 40, 47) -----------------------
// Records S_SetClipRgn with a copy of the chain (record/clip_chain_copy.h),
// null data for a null chain. Bridge: the device context's clip is
// replaced by the chain's area (a rectangle by IntersectClipRect, any
// other area by a region built in device coordinates).
int SetClipRgn(PlotDevice* device, const QM_ClipRgn* chain);
// Records S_PlayEnhMetaFile: the metafile's bytes (an array block the
// player releases) and the transform and rectangle (MetafileParams). A
// null handle, or one that is no metafile, does nothing in both
// behaviours. Bridge: played at once with PlayEnhMetaFile into the
// rectangle, between SaveDC and RestoreDC, in GM_ADVANCED, the transform
// (narrowed to an XFORM) replacing the DC's world transform for the call;
// the transform and graphics mode are put back before RestoreDC.
int PlayEnhMetaFile(PlotDevice* device, HENHMETAFILE metafile, const double* transform, const RECT* destination);
// Records S_TextOutW: the position, and a TextCopy of the font, the
// characters and the spacing truncated to integers. Bridge: ExtTextOutW at
// once, the DC set up by ScopedTextDrawing (record/scoped_text_drawing.h)
// with penColor as the text colour, and the spacing truncated into a buffer
// of the function's own for up to 512 values, an array block for more
// (released afterwards; 0, and nothing drawn, when it cannot be had). A
// count whose TextCopy would not fit in 32 bits answers 0 in both
// behaviours.
int TextOutW(PlotDevice* device, const LOGFONTW* font, int x, int y, const WCHAR* text, int count,
             const double* spacing);

// ---- Raster (slots 44 to 46, 51) ------------------------------------------
// Records S_StretchBlt: BltParams and a BitmapCopy of a bitmap that has a
// pixel pointer (a DIB section), its rows top row first. Bridge: that
// bitmap drawn at once as the player draws the copy
// (play/bitmap_copy_drawing.h).
int StretchBlt(PlotDevice* device, int xDest, int yDest, int destWidth, int destHeight, HBITMAP bitmap, int xSrc,
               int ySrc, int srcWidth, int srcHeight);
// Record S_StretchDIBits / S_DrawDIB: DibParams and a DibCopy of the
// header, colour table and pixels. Bridge: the DIB drawn at once as the
// player draws the copy (play/dib_drawing.h), without the inside clip; the
// host's DIB is only read (a negative destination height is made upright
// on a copy). 0 also when that copy cannot be had.
int StretchDIBits(PlotDevice* device, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int DrawDIB(PlotDevice* device, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
            int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
// Records S_DrawImage holding one reference on the image (AddRef). Bridge:
// drawn at once by DrawHostImageAtOnce (play/host_image_drawing.h) on
// PlotContext::hdc, and no reference is taken.
int DrawImage(PlotDevice* device, HostImage* image);

}  // namespace plot
