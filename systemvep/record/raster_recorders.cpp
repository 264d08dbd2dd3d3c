// StretchBlt, StretchDIBits, DrawDIB and DrawImage: raster images. The
// pixel copies are array blocks owned by their instructions until Close;
// a host image is held by a reference instead.
#include <string.h>

#include <new>

#include "host_image.h"
#include "play/host_image_drawing.h"
#include "record/arena.h"
#include "record/instruction.h"
#include "record/raster_records.h"
#include "record/recorders.h"
#include "record/recording_job.h"
#include "vepdriver.h"

namespace {

// The bitmap's BITMAP record: from its DIBSECTION when it is a DIB section,
// else from GetObjectW of 24 bytes. False for a handle that is not a live
// bitmap.
bool DescribeBitmap(HBITMAP bitmap, BITMAP* out) {
  if (GetObjectType(bitmap) != OBJ_BITMAP) return false;
  DIBSECTION section = {};
  if (GetObjectW(bitmap, sizeof(DIBSECTION), &section) == sizeof(DIBSECTION)) {
    *out = section.dsBm;
    return true;
  }
  *out = BITMAP{};
  return GetObjectW(bitmap, sizeof(BITMAP), out) == sizeof(BITMAP);
}

// The BitmapCopy: the BITMAP, its pixel bytes behind it, and its bmBits
// pointing at them.
void CopyBitmap(const BITMAP& bitmap, BYTE* copy, DWORD bytes) {
  BITMAP head = bitmap;
  head.bmBits = copy + sizeof(BITMAP);
  memcpy(copy, &head, sizeof(BITMAP));
  memcpy(copy + sizeof(BITMAP), bitmap.bmBits, bytes - sizeof(BITMAP));
}

// S_StretchDIBits or S_DrawDIB of a DIB whose header the companion library
// can size: at least 40 bytes, a pixel size other than 0, and a colour
// table it can count (none at all only above 8 bits per pixel).
int RecordDib(PlotContext* job, InstructionKind kind, const DibParams& where, const void* bits,
              const BITMAPINFO* info) {
  if (!bits || !info) return 1;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  if (header.biSize < sizeof(BITMAPINFOHEADER)) return 1;
  const DWORD pixelBytes = QM_GetDIBPixelSize(&header);
  const int colors = QM_GetDIBColorCount(&header);
  if (pixelBytes == 0 || (colors == 0 && header.biBitCount <= 8)) return 1;
  DWORD tableEnd = 0, total = 0;
  if (!DibCopyBytes(header.biSize, colors, pixelBytes, &tableEnd, &total)) return 0;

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

}  // namespace

int plot::StretchBlt(PlotDevice* device, int xDest, int yDest, int destWidth, int destHeight, HBITMAP bitmap, int xSrc,
                     int ySrc, int srcWidth, int srcHeight) {
  PlotContext* job = RecordingJob(device);
  if (!job || !bitmap) return 1;
  if (job->bridge) {
    // Bridge mode draws no bitmaps: the state is saved and restored at once.
    const int saved = SaveDC(job->hdc);
    if (saved) RestoreDC(job->hdc, saved);
    return 1;
  }
  // Only a bitmap with a pixel pointer (a DIB section) can be copied; a
  // device-dependent one is left out.
  BITMAP described;
  if (!DescribeBitmap(bitmap, &described) || !described.bmBits) return 1;
  DWORD bytes = 0;
  if (!BitmapCopyBytes(described.bmWidthBytes, described.bmHeight, &bytes)) return 0;

  PlotInstruction* node = NewInstruction(S_StretchBlt);
  BltParams* params = node ? static_cast<BltParams*>(payloadArena.AllocateAligned(sizeof(BltParams))) : nullptr;
  BYTE* copy = params ? new (std::nothrow) BYTE[bytes] : nullptr;
  if (!copy) return 0;
  CopyBitmap(described, copy, bytes);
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
  // Recorded in bridge mode too, although a bridge-mode job plays nothing.
  const DibParams where = {xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight, usage, rop};
  return RecordDib(job, S_StretchDIBits, where, bits, info);
}

int plot::DrawDIB(PlotDevice* device, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  PlotContext* job = RecordingJob(device);
  if (!job) return 1;
  // Recorded in bridge mode too, although a bridge-mode job plays nothing.
  const DibParams where = {xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight, usage, rop};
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
