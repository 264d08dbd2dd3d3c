// StretchDIBits, SetDIBitsToDevice and CreateDIBPatternBrushPt: drawing
// with pixels given as a packed DIB (read by gdi/dib_reader.h, and seen in
// place through gdi/dib_view.h where the layout allows), through the
// transfer BitBlt and StretchBlt use (the contracts are in gdi.h).
#include <stdlib.h>

#include <algorithm>

#include "gdi/bit_block_transfer.h"
#include "gdi/brush.h"
#include "gdi/coordinate_transform.h"
#include "gdi/dib_reader.h"
#include "gdi/dib_view.h"
#include "gdi/entry_point.h"
#include "gdi/rop3.h"

using namespace gdi;

namespace {

// The error for a DIB the reader refuses: JPEG and PNG images, which the
// platform's devices do not draw, answer GDI_ERROR as on such a device.
int Refused(DibRefusal refusal) {
  if (refusal == DibRefusal::Unsupported) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return static_cast<int>(GDI_ERROR);
  }
  SetLastError(refusal == DibRefusal::Memory ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_PARAMETER);
  return 0;
}

int RowsDrawn(int sourceHeight, bool mirrored) {
  const int rows = sourceHeight == INT32_MIN ? INT32_MAX : abs(sourceHeight);
  return mirrored ? -rows : rows;
}

}  // namespace

extern "C" {

int WINAPI StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                         int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  return DcCall(dc, "StretchDIBits")
      .Int("x", x)
      .Int("y", y)
      .Int("width", width)
      .Int("height", height)
      .Int("sourceX", sourceX)
      .Int("sourceY", sourceY)
      .Int("sourceWidth", sourceWidth)
      .Int("sourceHeight", sourceHeight)
      .Int("usage", usage)
      .Hex("rop", rop)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) {
        return r.StretchDIBits(c, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, bits, info, usage,
                               rop);
      })
      .Run(0, [&](DeviceContext& c) -> int {
        const bool usesSource = Rop3UsesSource(Rop3Table(rop));
        DibFormat format;
        if (usesSource) {
          const DibRefusal refusal = ReadDibFormat(info, kInfoAsItsHeaderSays, usage, format);
          if (refusal != DibRefusal::None) return Refused(refusal);
          if (!bits) return InvalidParameter(0);
        }
        if (c.IsMetafile()) return RowsDrawn(sourceHeight, false);
        AxisPixels dx, dy;
        if (!c.Surface() || !DeviceArea(c.state, x, y, width, height, dx, dy)) return 0;
        if (!usesSource) return TransferPixels(c, dx, dy, nullptr, rop) ? RowsDrawn(sourceHeight, false) : 0;
        DibRefusal refusal;
        // The caller's rows are read where they lie, only those the transfer
        // maps, wherever the surfaces store their layout.
        const auto bitmap = DibSourceBitmap(format, format.height, bits, format.BitsFor(format.height), refusal);
        if (!bitmap) return Refused(refusal);
        BltSource source;
        source.bitmap = bitmap.get();
        source.ownColours = true;
        source.skipped = format.RunLength();
        // A bottom-up DIB counts its rows from the bottom: the source
        // rectangle's rows sourceY .. sourceY + sourceHeight - 1 from there.
        const double h = format.height;
        const bool sized =
            ToAxisPixels(sourceX, static_cast<double>(sourceX) + sourceWidth, source.x) &&
            (format.topDown ? ToAxisPixels(sourceY, static_cast<double>(sourceY) + sourceHeight, source.y)
                            : ToAxisPixels(h - sourceY - sourceHeight, h - sourceY, source.y));
        if (!sized) return 0;
        if (!TransferPixels(c, dx, dy, &source, rop)) return 0;
        return RowsDrawn(sourceHeight, (dx.reversed != source.x.reversed) || (dy.reversed != source.y.reversed));
      });
}

int WINAPI SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sourceX, int sourceY, UINT startScan,
                             UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage) {
  return DcCall(dc, "SetDIBitsToDevice")
      .Int("x", x)
      .Int("y", y)
      .Int("width", width)
      .Int("height", height)
      .Int("sourceX", sourceX)
      .Int("sourceY", sourceY)
      .Int("startScan", startScan)
      .Int("scanLines", scanLines)
      .Int("usage", usage)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) {
        return r.SetDIBitsToDevice(c, x, y, width, height, sourceX, sourceY, startScan, scanLines, bits, info, usage);
      })
      .Run(0, [&](DeviceContext& c) -> int {
        DibFormat format;
        const DibRefusal refusal = ReadDibFormat(info, kInfoAsItsHeaderSays, usage, format);
        if (refusal != DibRefusal::None) return Refused(refusal);
        if (!bits || width > INT32_MAX || height > INT32_MAX) return InvalidParameter(0);
        // The bits hold scan lines startScan .. startScan + scanLines - 1,
        // cut to the DIB's rows.
        if (startScan >= static_cast<UINT>(format.height) || scanLines == 0) return 0;
        const int band = static_cast<int>(std::min<uint64_t>(scanLines, uint64_t(format.height) - startScan));
        if (c.IsMetafile()) return band;
        Bitmap* surface = c.Surface();
        if (!surface) return 0;
        // Only the origin is mapped: the DIB's pixels go one to one onto the
        // device's.
        double ox, oy;
        LogicalToDevice(c.state).Apply(x, y, ox, oy);
        AxisPixels dx, dy;
        if (!ToAxisPixels(ox, ox + static_cast<double>(width), dx) ||
            !ToAxisPixels(oy, oy + static_cast<double>(height), dy))
          return 0;
        // Run-length bits hold the whole picture, whatever the band.
        const int decoded = format.RunLength() ? format.height : band;
        DibRefusal bandRefusal;
        const auto bitmap =
            DibSourceBitmap(format, decoded, bits, format.BitsFor(static_cast<uint64_t>(decoded)), bandRefusal);
        if (!bitmap) return Refused(bandRefusal);
        BltSource source;
        source.bitmap = bitmap.get();
        source.ownColours = true;
        source.skipped = format.RunLength();
        // The band's top row is scan line startScan + band - 1 of a bottom-up
        // DIB (scan lines count from the bottom, the source rectangle's
        // bottom row is sourceY), and scan line startScan of a top-down one;
        // a whole decoded picture has its top scan line above the band's.
        const double above = static_cast<double>(decoded - band) - startScan;
        const double top = format.topDown ? static_cast<double>(sourceY) - startScan
                                          : static_cast<double>(startScan) + band - sourceY -
                                                static_cast<double>(height) + (format.RunLength() ? above : 0);
        if (!ToAxisPixels(sourceX, static_cast<double>(sourceX) + width, source.x) ||
            !ToAxisPixels(top, top + static_cast<double>(height), source.y))
          return 0;
        return TransferPixels(c, dx, dy, &source, SRCCOPY) ? band : 0;
      });
}

HBRUSH WINAPI CreateDIBPatternBrushPt(const void* packedDib, UINT usage) {
  return Guarded<HBRUSH>(nullptr, [&]() -> HBRUSH {
    if (!packedDib) return InvalidParameter<HBRUSH>(nullptr);
    DibFormat format;
    DibRefusal refusal = ReadDibFormat(packedDib, kInfoAsItsHeaderSays, usage, format);
    if (refusal != DibRefusal::None) return Refused(refusal), nullptr;
    if (static_cast<int64_t>(format.width) * format.height > kMaxPatternPixels) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    const uint8_t* bits = static_cast<const uint8_t*>(packedDib) + format.infoBytes;
    const auto bitmap = DibToBitmap(format, format.height, bits, format.BitsFor(format.height), false, refusal);
    if (!bitmap) return Refused(refusal), nullptr;
    return MakePatternBrush(*bitmap, nullptr);
  });
}

}  // extern "C"
