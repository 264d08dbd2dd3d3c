#include "gdi/dib_view.h"

#include <new>

namespace gdi {
namespace {

// The surface layout storing the DIB's pixels as they are; null for none.
const PixelFormat* ViewFormat(const DibFormat& format) {
  if (format.compression == BI_RGB) return FormatOfDepth(format.bitCount);
  if (format.compression != BI_BITFIELDS) return nullptr;
  for (PixelLayout layout : {PixelLayout::Rgb555, PixelLayout::Rgb565, PixelLayout::Rgb32}) {
    const PixelFormat& candidate = FormatOf(layout);
    if (candidate.bitsPerPixel != format.bitCount) continue;
    DWORD masks[3];
    ChannelMasks(candidate, masks);
    if (masks[0] == format.masks[0] && masks[1] == format.masks[1] && masks[2] == format.masks[2]) return &candidate;
  }
  return nullptr;
}

}  // namespace

bool HasDibView(const DibFormat& format) { return ViewFormat(format) != nullptr; }

std::unique_ptr<Bitmap> MakeDibView(const DibFormat& format, int rows, const void* bits, uint64_t bitsBytes,
                                    DibRefusal& refusal) {
  refusal = DibRefusal::None;
  const PixelFormat* layout = ViewFormat(format);
  if (!layout) {
    refusal = DibRefusal::Compression;
    return nullptr;
  }
  if (rows <= 0 || rows > format.height) {
    refusal = DibRefusal::Extent;
    return nullptr;
  }
  // A stride past 31 bits cannot be a surface's: such rows are converted,
  // and refused there, as before.
  if (!bits || format.BitsFor(static_cast<uint64_t>(rows)) > bitsBytes || format.stride > INT32_MAX) {
    refusal = DibRefusal::Bits;
    return nullptr;
  }
  auto view = std::unique_ptr<Bitmap>(new (std::nothrow) Bitmap);
  if (!view) {
    refusal = DibRefusal::Memory;
    return nullptr;
  }
  view->width = format.width;
  view->height = rows;
  view->format = layout;
  view->bitsPerPixel = layout->bitsPerPixel;
  view->stride = static_cast<int>(format.stride);
  view->bottomUp = !format.topDown;
  view->colorCount = 0;
  if (layout->indexed) {
    // The DIB's table, at most 2^depth entries (the reader keeps it so).
    for (const RGBQUAD& entry : format.colors) {
      view->colors[view->colorCount] = entry;
      view->colors[view->colorCount++].rgbReserved = 0;
    }
  }
  // Read only: the transfer never writes its source, and a view is never
  // selected into a DC.
  view->bits = const_cast<uint8_t*>(static_cast<const uint8_t*>(bits));
  return view;
}

std::unique_ptr<Bitmap> DibSourceBitmap(const DibFormat& format, int rows, const void* bits, uint64_t bitsBytes,
                                        DibRefusal& refusal) {
  if (HasDibView(format)) return MakeDibView(format, rows, bits, bitsBytes, refusal);
  return DibToBitmap(format, rows, bits, bitsBytes, /*keepMono=*/true, refusal);
}

}  // namespace gdi
