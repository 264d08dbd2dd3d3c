// StretchBlt, StretchDIBits, DrawDIB and DrawImage: raster images. The
// pixel copies are array blocks owned by their instructions until Close;
// a host image is held by a reference instead. In bridge mode bitmaps and
// DIBs are drawn at once by the routines the player draws them with, and
// nothing is recorded.
#include <string.h>

#include <memory>
#include <new>

#include "host_image.h"
#include "play/bitmap_copy_drawing.h"
#include "play/dib_drawing.h"
#include "play/gdiplus_session.h"
#include "play/host_image_drawing.h"
#include "record/arena.h"
#include "record/instruction.h"
#include "record/raster_records.h"
#include "record/recorders.h"
#include "record/recording_job.h"
#include "vepdriver.h"

namespace {

// The bitmap's BITMAP record: from its DIBSECTION when it is a DIB section,
// else from GetObjectW of 24 bytes. *bottomUp tells a DIB section whose
// rows lie bottom row first (a positive biHeight). False for a handle that
// is not a live bitmap.
bool DescribeBitmap(HBITMAP bitmap, BITMAP* out, bool* bottomUp) {
  *bottomUp = false;
  if (GetObjectType(bitmap) != OBJ_BITMAP) return false;
  DIBSECTION section = {};
  if (GetObjectW(bitmap, sizeof(DIBSECTION), &section) == sizeof(DIBSECTION)) {
    *out = section.dsBm;
    *bottomUp = section.dsBmih.biHeight > 0;
    return true;
  }
  *out = BITMAP{};
  return GetObjectW(bitmap, sizeof(BITMAP), out) == sizeof(BITMAP);
}

// The BitmapCopy: the BITMAP, its pixel bytes behind it, and its bmBits
// pointing at them. The rows are copied top row first, as a BITMAP lays
// them out, also from a bottom-up DIB section.
void CopyBitmap(const BITMAP& bitmap, bool bottomUp, BYTE* copy, DWORD bytes) {
  BITMAP head = bitmap;
  head.bmBits = copy + sizeof(BITMAP);
  memcpy(copy, &head, sizeof(BITMAP));
  if (!bottomUp) {
    memcpy(copy + sizeof(BITMAP), bitmap.bmBits, bytes - sizeof(BITMAP));
    return;
  }
  const size_t rowBytes = static_cast<size_t>(bitmap.bmWidthBytes);
  const BYTE* rows = static_cast<const BYTE*>(bitmap.bmBits);
  for (LONG y = 0; y < bitmap.bmHeight; ++y)
    memcpy(copy + sizeof(BITMAP) + y * rowBytes, rows + (bitmap.bmHeight - 1 - y) * rowBytes, rowBytes);
}

// The sizes of a DIB whose header the companion library can size: at least
// 40 bytes, a pixel size other than 0, and a colour table it can count
// (none at all only above 8 bits per pixel). kNone for any other DIB,
// which is left out; kTooLarge when its copy would not fit in 32 bits.
enum class DibSize { kNone, kTooLarge, kMeasured };
DibSize MeasureDib(const void* bits, const BITMAPINFO* info, DWORD* pixelBytes, DWORD* tableEnd, DWORD* total) {
  if (!bits || !info) return DibSize::kNone;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  if (header.biSize < sizeof(BITMAPINFOHEADER)) return DibSize::kNone;
  *pixelBytes = QM_GetDIBPixelSize(&header);
  const int colors = QM_GetDIBColorCount(&header);
  if (*pixelBytes == 0 || (colors == 0 && header.biBitCount <= 8)) return DibSize::kNone;
  if (!DibCopyBytes(header.biSize, colors, *pixelBytes, tableEnd, total)) return DibSize::kTooLarge;
  return DibSize::kMeasured;
}

// S_StretchDIBits or S_DrawDIB.
int RecordDib(PlotContext* job, InstructionKind kind, const DibParams& where, const void* bits,
              const BITMAPINFO* info) {
  DWORD pixelBytes = 0, tableEnd = 0, total = 0;
  const DibSize size = MeasureDib(bits, info, &pixelBytes, &tableEnd, &total);
  if (size != DibSize::kMeasured) return size == DibSize::kNone ? 1 : 0;

  PlotInstruction* node = NewInstruction(kind);
  DibParams* params = node ? static_cast<DibParams*>(payloadArena.AllocateAligned(sizeof(DibParams))) : nullptr;
  BYTE* copy = params ? new (std::nothrow) BYTE[total] : nullptr;
  if (!copy) return 0;
  *params = where;
  memcpy(copy, info, tableEnd);
  memcpy(copy + tableEnd, bits, pixelBytes);
  node->param = params;
  node->data = copy;
  node->size = static_cast<int>(total);
  node->next = nullptr;
  AppendInstruction(job, node);
  return 1;
}

// Bridge mode: the DIB drawn at once as the step would play it, without the
// inside clip. The host's DIB is only read: for a negative destination
// height the step's flip works on a copy. 0 when that copy cannot be made.
int DrawDibAtOnce(PlotContext* job, DibDrawing how, DibParams where, const void* bits, const BITMAPINFO* info) {
  DWORD pixelBytes = 0, tableEnd = 0, total = 0;
  const DibSize size = MeasureDib(bits, info, &pixelBytes, &tableEnd, &total);
  if (size != DibSize::kMeasured) return size == DibSize::kNone ? 1 : 0;
  if (!job->hdc) return 1;  // no device context handed over yet: nothing to draw on
  std::unique_ptr<BYTE[]> copy;
  const BITMAPINFO* drawnInfo = info;
  const BYTE* drawnPixels = static_cast<const BYTE*>(bits);
  if (where.destHeight < 0) {
    copy.reset(new (std::nothrow) BYTE[total]);
    if (!copy) return 0;
    memcpy(copy.get(), info, tableEnd);
    memcpy(copy.get() + tableEnd, bits, pixelBytes);
    BITMAPINFO* copyInfo = reinterpret_cast<BITMAPINFO*>(copy.get());
    UprightDib(where, copyInfo, copy.get() + tableEnd);
    drawnInfo = copyInfo;
    drawnPixels = copy.get() + tableEnd;
  }
  GdiplusSession gdiplus;
  DrawDib(job->hdc, how, where, drawnInfo, drawnPixels, /*insideClip=*/nullptr, gdiplus);
  return 1;
}

}  // namespace

int plot::StretchBlt(PlotDevice* device, int xDest, int yDest, int destWidth, int destHeight, HBITMAP bitmap, int xSrc,
                     int ySrc, int srcWidth, int srcHeight) {
  PlotContext* job = RecordingJob(device);
  if (!job || !bitmap) return 1;
  // Only a bitmap with a pixel pointer (a DIB section) can be copied; a
  // device-dependent one is left out, in bridge mode as well.
  BITMAP described;
  bool bottomUp = false;
  if (!DescribeBitmap(bitmap, &described, &bottomUp) || !described.bmBits) return 1;
  if (job->bridge) {
    // Drawn at once, as the step draws the copy.
    DrawBitmapCopy(job->hdc, described, bottomUp,
                   {xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight});
    return 1;
  }
  DWORD bytes = 0;
  if (!BitmapCopyBytes(described.bmWidthBytes, described.bmHeight, &bytes)) return 0;

  PlotInstruction* node = NewInstruction(S_StretchBlt);
  BltParams* params = node ? static_cast<BltParams*>(payloadArena.AllocateAligned(sizeof(BltParams))) : nullptr;
  BYTE* copy = params ? new (std::nothrow) BYTE[bytes] : nullptr;
  if (!copy) return 0;
  CopyBitmap(described, bottomUp, copy, bytes);
  *params = {xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight};
  node->param = params;
  node->data = copy;
  node->next = nullptr;
  AppendInstruction(job, node);
  return 1;
}

int plot::StretchDIBits(PlotDevice* device, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                        int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  PlotContext* job = RecordingJob(device);
  if (!job) return 1;
  const DibParams where = {xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight, usage, rop};
  if (job->bridge) return DrawDibAtOnce(job, DibDrawing::kStretch, where, bits, info);
  return RecordDib(job, S_StretchDIBits, where, bits, info);
}

int plot::DrawDIB(PlotDevice* device, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  PlotContext* job = RecordingJob(device);
  if (!job) return 1;
  const DibParams where = {xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight, usage, rop};
  if (job->bridge) return DrawDibAtOnce(job, DibDrawing::kHalftone, where, bits, info);
  return RecordDib(job, S_DrawDIB, where, bits, info);
}

int plot::DrawImage(PlotDevice* device, HostImage* image) {
  PlotContext* job = RecordingJob(device);
  if (!job || !image) return 1;
  if (job->bridge) {
    // Drawn at once; the image stays the host's, no reference is taken.
    DrawHostImageAtOnce(job->hdc, image);
    return 1;
  }
  PlotInstruction* node = NewInstruction(S_DrawImage);
  if (!node) return 0;
  node->param = nullptr;
  node->size = 0;
  image->AddRef();
  node->data = image;
  node->next = nullptr;
  AppendInstruction(job, node);
  return 1;
}
