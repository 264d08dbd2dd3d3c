// The sixteen binary raster operations, applied bit by bit to the pen or
// brush colour and the pixel already there.
#include "scene_drawing.h"

namespace {

// Four vertical stripes of different colours; over them one band per ROP2
// code (R2_BLACK at the top to R2_WHITE at the bottom), three rows filled
// with a brush and one row drawn with a pen.
void DrawRop2Codes(HDC dc) {
  FillBox(dc, 0, 0, 16, 64, RGB(0, 0, 0));
  FillBox(dc, 16, 0, 32, 64, RGB(255, 255, 255));
  FillBox(dc, 32, 0, 48, 64, RGB(240, 160, 0));
  FillBox(dc, 48, 0, 64, 64, RGB(48, 96, 144));

  HBRUSH brush = CreateSolidBrush(RGB(90, 165, 240));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 30, 110));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  for (int code = R2_BLACK; code <= R2_WHITE; ++code) {
    int top = (code - R2_BLACK) * 4;
    SetROP2(dc, code);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 0, top, 65, top + 4);  // no pen: rows top..top+2
    SelectObject(dc, pen);
    MoveToEx(dc, 0, top + 3, nullptr);
    LineTo(dc, 64, top + 3);
  }
  SetROP2(dc, R2_COPYPEN);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

// SetPixel under each ROP2 code over the same four stripes: the colour
// mixes into the pixel as a pen's does, a 3 x 3 block of pixels per code.
void DrawSetPixelRop2(HDC dc) {
  FillBox(dc, 0, 0, 16, 64, RGB(0, 0, 0));
  FillBox(dc, 16, 0, 32, 64, RGB(255, 255, 255));
  FillBox(dc, 32, 0, 48, 64, RGB(240, 160, 0));
  FillBox(dc, 48, 0, 64, 64, RGB(48, 96, 144));
  for (int code = R2_BLACK; code <= R2_WHITE; ++code) {
    SetROP2(dc, code);
    int top = (code - R2_BLACK) * 4;
    for (int stripe = 0; stripe < 4; ++stripe)
      for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) SetPixel(dc, stripe * 16 + 6 + dx, top + dy, RGB(200, 30, 110));
  }
  SetROP2(dc, R2_COPYPEN);
}

const Scene kScenes[] = {
    {"rop2_codes", 64, 64, DrawRop2Codes, nullptr, 0},
    {"set_pixel_rop2", 64, 64, DrawSetPixelRop2, nullptr, 0},
};

}  // namespace

const SceneGroup kRop2Scenes = {kScenes, SCENE_COUNT(kScenes)};
