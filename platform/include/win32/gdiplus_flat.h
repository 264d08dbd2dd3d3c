// The GDI+ flat functions the platform provides, with the SDK's names,
// arguments and Status results.
//
// Rules every function follows:
//  - before GdiplusStartup, and after the last GdiplusShutdown, every
//    function answers GdiplusNotInitialized and touches nothing;
//  - a null pointer argument, or an object pointer that names no live
//    object of the kind wanted (deleted, never made, or made before the last
//    shutdown), answers InvalidParameter; output arguments are written only
//    on Ok;
//  - running out of memory answers OutOfMemory and leaves the objects as
//    they were.
// The functions may be called from any thread; calls are serialised.
#pragma once

#include "win32/base_types.h"
#include "win32/gdi_types.h"
#include "win32/gdiplus_types.h"

#pragma GCC visibility push(default)
namespace Gdiplus {

// ---- Start-up ---------------------------------------------------------------
// Starts the library and gives a token (never 0) for GdiplusShutdown.
// Startups nest: the library runs until every token is shut down.
// InvalidParameter for a null token or input, or SuppressBackgroundThread
// without an output; UnsupportedGdiplusVersion for a version other than 1, 2
// or 3. `output` (may be null otherwise) receives hooks that do nothing, as
// no background thread exists.
extern "C" Status WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                                        GdiplusStartupOutput* output);
// Ends the startup of `token`; an unknown token is ignored. The last one
// deletes every object still alive, so nothing leaks past the library.
extern "C" VOID WINAPI GdiplusShutdown(ULONG_PTR token);

namespace DllExports {
extern "C" {

// ---- Bitmaps ------------------------------------------------------------------
// Pixel formats read and written: PixelFormat32bppARGB, 32bppPARGB (stored
// premultiplied), 32bppRGB (the fourth byte is unused; pixels read opaque)
// and 24bppRGB; bytes of a pixel are blue, green, red (, alpha), rows top to
// bottom. The other documented formats answer NotImplemented; a value that is
// no pixel format answers InvalidParameter.

// A bitmap of width x height pixels (both positive). With `scan0`, the
// bitmap draws on the caller's memory without copying it: row y starts at
// scan0 + y * stride, and the memory must outlive the bitmap. `stride` is a
// multiple of 4 at least as long as a row, and may be negative for rows that
// run bottom-up in memory (InvalidParameter otherwise). Without scan0 the
// bitmap owns zeroed pixels and stride is not used; a bitmap beyond 1 GiB
// answers OutOfMemory.
GpStatus WINAPI GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                          GpBitmap** bitmap);
// Loads a BMP, PNG or TIFF file (its name in UTF-16, '\' or '/' separating
// folders; see the kernel's file functions). BMP: every header form and depth
// the platform's DIB reader takes (BI_RGB and BI_BITFIELDS, uncompressed),
// read as PixelFormat32bppRGB, so every pixel is opaque; PNG: every colour
// type and depth, transparency included, read as PixelFormat32bppARGB;
// TIFF: the first page, bilevel, grey, palette, RGB or RGB with alpha, in
// strips or tiles, uncompressed, LZW, Deflate or PackBits, either byte
// order, read as PixelFormat32bppARGB (opaque without an alpha sample; with
// one, colours not premultiplied).
// FileNotFound when the file or its folder does not exist, AccessDenied when
// it cannot be opened, UnknownImageFormat when its bytes are not a BMP, PNG
// or TIFF the platform reads (a foreign, empty or truncated file, a damaged
// header or body, a header claiming more pixels than the file could hold),
// OutOfMemory for a picture beyond 1 GiB (refused before it is allocated).
GpStatus WINAPI GdipCreateBitmapFromFile(const WCHAR* filename, GpBitmap** bitmap);
GpStatus WINAPI GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus WINAPI GdipGetImageHeight(GpImage* image, UINT* height);
GpStatus WINAPI GdipGetImagePixelFormat(GpImage* image, PixelFormat* format);
// The colour of pixel (x, y) as non-premultiplied ARGB; InvalidParameter
// for a pixel outside the bitmap.
GpStatus WINAPI GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color);
// Stores `color` at (x, y) in the bitmap's format (premultiplied for
// PARGB, alpha dropped for the RGB formats); InvalidParameter outside it.
GpStatus WINAPI GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB color);
// Deletes the image; a bitmap over the caller's memory leaves that memory.
GpStatus WINAPI GdipDisposeImage(GpImage* image);

// ---- Matrices -------------------------------------------------------------------
// Affine matrices (m11, m12, m21, m22, dx, dy) acting on row vectors:
// x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy.
GpStatus WINAPI GdipCreateMatrix(GpMatrix** matrix);  // the identity
GpStatus WINAPI GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** matrix);
// matrix = matrix2 then matrix (MatrixOrderPrepend) or matrix then matrix2
// (MatrixOrderAppend); InvalidParameter for another order. matrix2 may be
// matrix itself.
GpStatus WINAPI GdipMultiplyMatrix(GpMatrix* matrix, GpMatrix* matrix2, GpMatrixOrder order);
// The six elements in the order m11, m12, m21, m22, dx, dy.
GpStatus WINAPI GdipGetMatrixElements(const GpMatrix* matrix, REAL* elements);
GpStatus WINAPI GdipDeleteMatrix(GpMatrix* matrix);

// ---- Graphics ------------------------------------------------------------------
// A Graphics drawing on a device context that has a surface: a memory DC
// (its selected bitmap) or a printer DC (the page between StartPage and
// EndPage). World coordinates map through the world transform, then the page
// transform (page unit times page scale), to the DC's device pixels; the DC's
// own mapping mode, window and viewport are not applied. The page unit starts
// as UnitDisplay: one pixel on a display or memory DC, 1/100 inch on a
// printer (LOGPIXELSX / 100 pixels across). InvalidParameter for a handle
// that names no DC (with ERROR_INVALID_HANDLE as the last error), NotImplemented for a metafile DC. The DC must outlive
// the Graphics; drawing after it is deleted answers Win32Error.
GpStatus WINAPI GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
GpStatus WINAPI GdipDeleteGraphics(GpGraphics* graphics);
// Copies the world transform into the existing `matrix`.
GpStatus WINAPI GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
// Sets a copy of `matrix` as the world transform; InvalidParameter for one
// that cannot be inverted or has an element that is not finite.
GpStatus WINAPI GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
GpStatus WINAPI GdipGetPageUnit(GpGraphics* graphics, GpUnit* unit);
// InvalidParameter for UnitWorld or a value that is no unit.
GpStatus WINAPI GdipSetPageUnit(GpGraphics* graphics, GpUnit unit);
GpStatus WINAPI GdipGetPageScale(GpGraphics* graphics, REAL* scale);
// InvalidParameter for a scale that is not positive and finite.
GpStatus WINAPI GdipSetPageScale(GpGraphics* graphics, REAL scale);
// The device's resolution in dots per inch (LOGPIXELSX, LOGPIXELSY).
GpStatus WINAPI GdipGetDpiX(GpGraphics* graphics, REAL* dpi);
GpStatus WINAPI GdipGetDpiY(GpGraphics* graphics, REAL* dpi);

// Draws the whole image into the rectangle (x, y, width, height) in world
// coordinates, blending source over the DC's pixels by the image's alpha:
// result = (source * a + destination * (255 - a)) / 255 per channel,
// rounded to nearest. A device pixel is painted when its centre maps inside
// the rectangle; its colour is the image pixel under that centre (nearest
// sampling, no filtering). A negative width or height mirrors the image.
// Only pixels inside the DC's clip region and surface change. Ok with
// nothing drawn for a zero width or height; Win32Error when the DC has no
// surface (a printer between pages) or no longer exists.
GpStatus WINAPI GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height);
GpStatus WINAPI GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height);

}  // extern "C"
}  // namespace DllExports
}  // namespace Gdiplus
#pragma GCC visibility pop
