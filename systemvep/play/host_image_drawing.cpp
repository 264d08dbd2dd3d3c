#include "play/host_image_drawing.h"

#include "play/argb_image_drawing.h"
#include "play/gdiplus_session.h"
#include "play/host_image_bands.h"
#include "play/host_image_header.h"
#include "play/inside_clip.h"
#include "play/mono_masked.h"
#include "play/mono_runs.h"
#include "play/mono_two_pass.h"
#include "vepdriver.h"

namespace {

// What differs between the two forms.
struct DrawingForm {
  PlaybackState* player;  // the playing state; null in the immediate form
  MonoRoutine mono;       // the routine for transparent monochrome images
  GdiplusSession* gdiplus;
};

MonoRoutine MonoRoutineFor(int monoTransparency) {
  switch (monoTransparency) {
    case 1:
      return &DrawMonoTwoPass;
    case 2:
      return &DrawMonoRuns;
    default:
      return &DrawMonoMasked;
  }
}

struct Placement {
  int x, y, width, height;
};

Placement PlaceImage(HostImage* rendition, const BITMAPINFOHEADER& header) {
  double origin[2] = {0, 0}, axisX[2] = {0, 0}, axisY[2] = {0, 0};
  rendition->GetPlacement(origin, axisX, axisY);
  const double width = header.biWidth;
  const double height = header.biHeight < 0 ? -static_cast<double>(header.biHeight) : header.biHeight;
  Placement placed;
  placed.width = TruncateToLong(width * axisX[0]);
  placed.height = TruncateToLong(height * axisY[1]);
  placed.x = TruncateToLong(origin[0]);
  placed.y = TruncateToLong(origin[1]);
  return placed;
}

void DrawTransparent(HDC hdc, HostImage* rendition, HostImageHeader& buffer, const Placement& at,
                     const DrawingForm& form) {
  BYTE* pixels = static_cast<BYTE*>(rendition->GetBits());
  if (!pixels) return;
  const BITMAPINFOHEADER& header = buffer.header;
  const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  switch (header.biBitCount) {
    case 1:
      form.mono(hdc, at.x, at.y, at.width, at.height, buffer.info(), pixels, header.biWidth, height);
      break;
    case 32:
      DrawArgbImage(hdc, *form.gdiplus, header, pixels, at.x, at.y, at.width, at.height);
      break;
    default:
      break;
  }
}

void DrawRendition(HDC hdc, HostImage* rendition, const DrawingForm& form) {
  if (form.player) ApplyInsideClip(*form.player);
  HostImageHeader buffer = {};
  rendition->GetBitmapInfo(buffer.info());
  const BITMAPINFOHEADER& header = buffer.header;
  if (header.biHeight == -0x7FFFFFFF - 1) return;  // no row count fits
  const Placement at = PlaceImage(rendition, header);
  const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  if (!rendition->IsTransparent()) {
    if (rendition->IsBanded())
      DrawHostImageBands(hdc, rendition, buffer.info(), at.x, at.y, at.width, at.height);
    else
      StretchDIBits(hdc, at.x, at.y, at.width, at.height, 0, 0, header.biWidth, height, rendition->GetBits(),
                    buffer.info(), DIB_RGB_COLORS, SRCCOPY);
  } else if (!rendition->IsBanded()) {
    DrawTransparent(hdc, rendition, buffer, at, form);
  }
}

void Draw(HDC hdc, HostImage* image, const DrawingForm& form) {
  if (!image) return;
  const int saved = SaveDC(hdc);
  SetStretchBltMode(hdc, HALFTONE);
  HostImage* rendition = image->CreateRendition(50.0, 50.0, 0.0, 0, 0);
  if (rendition) {
    DrawRendition(hdc, rendition, form);
    rendition->Release();
  }
  RestoreDC(hdc, saved);
}

}  // namespace

void DrawHostImage(PlaybackState& state, HostImage* image) {
  GdiplusSession own;
  GdiplusSession* gdiplus = state.gdiplus ? state.gdiplus : &own;
  Draw(state.hdc, image, {&state, MonoRoutineFor(state.context ? state.context->monoTransparency : 0), gdiplus});
}

void DrawHostImageAtOnce(HDC hdc, HostImage* image) {
  GdiplusSession own;
  Draw(hdc, image, {nullptr, &DrawMonoMasked, &own});
}
