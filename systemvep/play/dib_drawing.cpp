#include "play/dib_drawing.h"

#include <limits.h>

#include "play/alpha_dib_drawing.h"
#include "play/inside_clip.h"
#include "vepdriver.h"

bool ViewDibCopy(BYTE* copy, int size, BITMAPINFO** info, BYTE** pixels) {
  if (!copy || size < static_cast<int>(sizeof(BITMAPINFOHEADER))) return false;
  BITMAPINFO* header = reinterpret_cast<BITMAPINFO*>(copy);
  const int colors = QM_GetDIBColorCount(&header->bmiHeader);
  const DWORD pixelBytes = QM_GetDIBPixelSize(&header->bmiHeader);
  DWORD tableEnd = 0, total = 0;
  if (!DibCopyBytes(header->bmiHeader.biSize, colors, pixelBytes, &tableEnd, &total)) return false;
  if (total > static_cast<DWORD>(size)) return false;
  *info = header;
  *pixels = copy + tableEnd;
  return true;
}

void UprightDib(DibParams& where, const BITMAPINFO* info, BYTE* pixels) {
  if (where.destHeight >= 0) return;
  // -INT_MIN has no int: such a height stays for GDI to refuse.
  if (where.destHeight == INT_MIN) return;
  if (!QM_MirrorBitmapDibBits(pixels, info, 1)) return;
  where.yDest += where.destHeight;
  where.destHeight = -where.destHeight;
}

void DrawDib(HDC hdc, DibDrawing how, const DibParams& where, const BITMAPINFO* info, const BYTE* pixels,
             PlaybackState* insideClip, GdiplusSession& gdiplus) {
  const int saved = SaveDC(hdc);
  if (how == DibDrawing::kHalftone) SetStretchBltMode(hdc, HALFTONE);
  if (insideClip) ApplyInsideClip(*insideClip);
  if (how == DibDrawing::kStretch) {
    StretchDIBits(hdc, where.xDest, where.yDest, where.destWidth, where.destHeight, where.xSrc, where.ySrc,
                  where.srcWidth, where.srcHeight, pixels, info, where.usage, where.rop);
  } else if (info->bmiHeader.biBitCount == 1) {
    StretchDIBits(hdc, where.xDest, where.yDest, where.destWidth, where.destHeight, where.xSrc, where.ySrc,
                  where.srcWidth, where.srcHeight, pixels, info, where.usage, SRCAND);
  } else if (info->bmiHeader.biBitCount == 32) {
    DrawAlphaDib(hdc, where, info, pixels, gdiplus);
  }
  RestoreDC(hdc, saved);
}
