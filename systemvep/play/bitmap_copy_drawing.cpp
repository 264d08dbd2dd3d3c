#include "play/bitmap_copy_drawing.h"

#include <vector>

#include "play/device_bitmap_rows.h"

void DrawBitmapCopy(HDC hdc, const BITMAP& bitmap, bool bottomUp, const BltParams& where) {
  const int saved = SaveDC(hdc);
  std::vector<BYTE> rows;
  BITMAP device = bitmap;
  HBITMAP made = nullptr;
  if (DeviceBitmapRows(bitmap, bottomUp, &rows, &device.bmWidthBytes)) {
    device.bmBits = rows.data();
    made = CreateBitmapIndirect(&device);
  }
  if (made) {
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ replaced = memory ? SelectObject(memory, made) : nullptr;
    if (replaced) {
      StretchBlt(hdc, where.xDest, where.yDest, where.destWidth, where.destHeight, memory, where.xSrc, where.ySrc,
                 where.srcWidth, where.srcHeight, SRCCOPY);
      SelectObject(memory, replaced);
    }
    if (memory) DeleteDC(memory);
    DeleteObject(made);
  }
  RestoreDC(hdc, saved);
}
