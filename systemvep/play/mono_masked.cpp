#include "play/mono_masked.h"

#include <string.h>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0);

// One axis of the rectangle: the mask's extent, where the image starts in
// the mask (its far end when mirrored) and where the mask lands on hdc.
struct Axis {
  int extent = 0;
  int maskStart = 0;
  int destStart = 0;
};

bool PlaceAxis(int start, int extent, Axis* axis) {
  if (extent == 0) return false;
  const long long magnitude = extent < 0 ? -static_cast<long long>(extent) : extent;
  const long long destStart = extent < 0 ? static_cast<long long>(start) + extent + 1 : start;
  if (magnitude > 0x7FFFFFFF || destStart < -0x7FFFFFFFll - 1) return false;
  axis->extent = static_cast<int>(magnitude);
  axis->maskStart = extent < 0 ? axis->extent - 1 : 0;
  axis->destStart = static_cast<int>(destStart);
  return true;
}

// The image stretched into the mask: the foreground as 0 bits, the
// background as 1.
void FillMask(HDC mask, const Axis& across, const Axis& down, int width, int height, const BITMAPINFO& info,
              const BYTE* pixels, int srcWidth, int srcHeight) {
  BYTE block[sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)] = {};
  BITMAPINFO* blackWhite = reinterpret_cast<BITMAPINFO*>(block);
  memcpy(&blackWhite->bmiHeader, &info.bmiHeader, sizeof(BITMAPINFOHEADER));
  blackWhite->bmiColors[0] = RGBQUAD{0, 0, 0, 0};
  blackWhite->bmiColors[1] = RGBQUAD{255, 255, 255, 0};
  SetBkColor(mask, kRed);
  SetTextColor(mask, kRed);
  const DWORD rop = MonoForegroundIndex(info) == 0 ? SRCCOPY : NOTSRCCOPY;
  StretchDIBits(mask, across.maskStart, down.maskStart, width, height, 0, 0, srcWidth, srcHeight, pixels, blackWhite,
                DIB_RGB_COLORS, rop);
}

}  // namespace

void DrawMonoMasked(HDC hdc, int x, int y, int width, int height, BITMAPINFO* info, const BYTE* pixels, int srcWidth,
                    int srcHeight) {
  Axis across, down;
  if (!info || !pixels || !PlaceAxis(x, width, &across) || !PlaceAxis(y, height, &down)) return;
  HDC mask = CreateCompatibleDC(hdc);
  HBITMAP bits = mask ? CreateBitmap(across.extent, down.extent, 1, 1, nullptr) : nullptr;
  if (!bits) {
    if (mask) DeleteDC(mask);
    return;
  }
  HGDIOBJ replaced = SelectObject(mask, bits);
  FillMask(mask, across, down, width, height, *info, pixels, srcWidth, srcHeight);

  const COLORREF background = SetBkColor(hdc, kWhite);
  const COLORREF text = SetTextColor(hdc, kBlack);
  BitBlt(hdc, across.destStart, down.destStart, across.extent, down.extent, mask, 0, 0, SRCAND);
  SetBkColor(hdc, kBlack);
  SetTextColor(hdc, MonoForegroundColor(*info));
  BitBlt(hdc, across.destStart, down.destStart, across.extent, down.extent, mask, 0, 0, SRCPAINT);

  SetBkColor(hdc, background);
  SetTextColor(hdc, text);
  SelectObject(mask, replaced);
  DeleteDC(mask);
  DeleteObject(bits);
}
