// Drawing on DIB sections of every depth and row order: each scene draws
// the same small picture (a filled polygon, a hatch, thin and wide lines,
// text and an XOR band) into a DIB section of one format, then copies it
// onto the scene's surface. Colours off the palette show how a colour maps
// to the nearest table entry, and channel values off the 16-bit steps show
// how 16-bit surfaces cut and widen them.
#include "scene_drawing.h"

namespace {

struct DepthLayout {
  int bitCount;
  DWORD compression;
  DWORD masks[3];
  bool topDown;
};

constexpr int kWidth = 44, kHeight = 36;

// The colour table of the palette depths: white first, then a few colours
// the picture comes near to.
const RGBQUAD kTable[] = {
    {255, 255, 255, 0}, {0, 0, 0, 0},     {40, 40, 200, 0},   {0, 128, 0, 0},
    {160, 20, 20, 0},   {0, 220, 240, 0}, {200, 200, 250, 0}, {128, 128, 128, 0},
};  // blue, green, red, reserved

struct DibInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colors[16];
};

void DrawPicture(HDC dc) {
  FillBox(dc, 0, 0, kWidth, kHeight, RGB(255, 255, 255));

  HBRUSH fill = CreateSolidBrush(RGB(30, 50, 190));
  HGDIOBJ oldBrush = SelectObject(dc, fill);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  const POINT triangle[] = {{2, 30}, {20, 3}, {30, 26}};
  Polygon(dc, triangle, 3);

  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(250, 200, 200));
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(10, 140, 10));
  SelectObject(dc, hatch);
  Rectangle(dc, 24, 2, 43, 17);

  HPEN thin = CreatePen(PS_SOLID, 1, RGB(170, 30, 25));
  SelectObject(dc, thin);
  MoveToEx(dc, 0, 34, nullptr);
  LineTo(dc, 43, 20);
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(100, 100, 100));
  SelectObject(dc, wide);
  MoveToEx(dc, 34, 22, nullptr);
  LineTo(dc, 40, 33);

  LOGFONTW face = {};
  face.lfHeight = -12;
  face.lfWeight = FW_BOLD;
  face.lfQuality = NONANTIALIASED_QUALITY;
  const WCHAR name[] = TEXT("Arial");
  for (int i = 0; name[i]; ++i) face.lfFaceName[i] = name[i];
  HFONT font = CreateFontIndirectW(&face);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOutW(dc, 4, 20, TEXT("Ag"), 2);
  SelectObject(dc, oldFont);
  DeleteObject(font);

  // A band XORed with a colour: on a palette surface the indexes combine.
  SelectObject(dc, GetStockObject(NULL_PEN));
  HBRUSH band = CreateSolidBrush(RGB(0, 220, 240));
  SelectObject(dc, band);
  SetROP2(dc, R2_XORPEN);
  Rectangle(dc, 10, 12, 40, 17);
  SetROP2(dc, R2_COPYPEN);

  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(band);
  DeleteObject(wide);
  DeleteObject(thin);
  DeleteObject(hatch);
  DeleteObject(fill);
}

void DrawOnDepth(HDC dc, const DepthLayout& layout) {
  DibInfo info = {};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = kWidth;
  info.header.biHeight = layout.topDown ? -kHeight : kHeight;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(layout.bitCount);
  info.header.biCompression = layout.compression;
  if (layout.compression == BI_BITFIELDS) {
    DWORD* masks = reinterpret_cast<DWORD*>(info.colors);
    for (int i = 0; i < 3; ++i) masks[i] = layout.masks[i];
  } else if (layout.bitCount <= 8) {
    const int entries = layout.bitCount == 1 ? 2 : 8;
    // A 1-bit section: white and blue.
    for (int i = 0; i < entries; ++i) info.colors[i] = kTable[layout.bitCount == 1 && i == 1 ? 2 : i];
    info.header.biClrUsed = static_cast<DWORD>(entries);
  }
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!section) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, section);
  DrawPicture(memory);
  BitBlt(dc, 2, 2, kWidth, kHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(section);
}

constexpr DepthLayout kLayouts[] = {
    {1, BI_RGB, {0, 0, 0}, false},
    {4, BI_RGB, {0, 0, 0}, true},
    {8, BI_RGB, {0, 0, 0}, false},
    {16, BI_RGB, {0, 0, 0}, true},
    {16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, false},
    {16, BI_BITFIELDS, {0x7C00, 0x03E0, 0x001F}, true},
    {24, BI_RGB, {0, 0, 0}, false},
    {32, BI_BITFIELDS, {0x00FF0000, 0x0000FF00, 0x000000FF}, false},
};

template <int Index>
void DrawLayout(HDC dc) {
  DrawOnDepth(dc, kLayouts[Index]);
}

const Scene kScenes[] = {
    {"depth_1_bottom_up", 48, 40, DrawLayout<0>, nullptr, 0},
    {"depth_4_top_down", 48, 40, DrawLayout<1>, nullptr, 0},
    {"depth_8_bottom_up", 48, 40, DrawLayout<2>, nullptr, 0},
    {"depth_16_rgb_top_down", 48, 40, DrawLayout<3>, nullptr, 0},
    {"depth_16_565_bottom_up", 48, 40, DrawLayout<4>, nullptr, 0},
    {"depth_16_555_fields_top_down", 48, 40, DrawLayout<5>, nullptr, 0},
    {"depth_24_bottom_up", 48, 40, DrawLayout<6>, nullptr, 0},
    {"depth_32_fields_bottom_up", 48, 40, DrawLayout<7>, nullptr, 0},
};

}  // namespace

const SceneGroup kDepthScenes = {kScenes, SCENE_COUNT(kScenes)};
