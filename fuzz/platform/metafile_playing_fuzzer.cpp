// PlayEnhMetaFile of arbitrary bytes that SetEnhMetaFileBits takes, onto a
// small DIB section, first at the frame's size and then mirrored and
// stretched: no read outside the bytes, and afterwards the DC as it was
// (mapping mode, SaveDC level, selected objects) and no GDI object left
// behind.
#include <stdint.h>
#include <stdlib.h>

#include "gdi_trace.h"
#include "windows.h"

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

}  // namespace

// Text records reach fontconfig, which keeps some of its pointers as
// offsets from the structure that holds them (its character sets' leaves):
// LeakSanitizer cannot follow them and, checking after an input, sees those
// blocks as unreachable. FcFini frees them at the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFFFFFFu) return 0;
  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(size), data);
  if (!metafile) return 0;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = 48;
  info.bmiHeader.biHeight = -32;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP surface = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBitmap = SelectObject(dc, surface);
  const size_t objects = gditrace::LiveObjectCount();
  const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN), brush = GetCurrentObject(dc, OBJ_BRUSH);
  const int level = SaveDC(dc);
  RestoreDC(dc, -1);
  const RECT rects[] = {{0, 0, 48, 32}, {40, 30, 2, 1}};
  for (const RECT& rect : rects) {
    PlayEnhMetaFile(dc, metafile, &rect);
    Check(gditrace::LiveObjectCount() == objects);
    Check(GetMapMode(dc) == MM_TEXT && GetGraphicsMode(dc) == GM_COMPATIBLE);
    Check(GetCurrentObject(dc, OBJ_PEN) == pen && GetCurrentObject(dc, OBJ_BRUSH) == brush);
    Check(SaveDC(dc) == level);
    RestoreDC(dc, -1);
  }
  SelectObject(dc, oldBitmap);
  DeleteObject(surface);
  DeleteDC(dc);
  Check(DeleteEnhMetaFile(metafile));
  return 0;
}
