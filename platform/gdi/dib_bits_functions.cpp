// GetDIBits and SetDIBits: a bitmap's scan lines copied out as a DIB
// (gdi/dib_writer.h) and back in from one (gdi/dib_reader.h). The
// contracts are in gdi.h.
#include <algorithm>

#include "gdi/dib_reader.h"
#include "gdi/dib_writer.h"
#include "gdi/entry_point.h"

using namespace gdi;

namespace {

int Refused(DibRefusal refusal) {
  SetLastError(refusal == DibRefusal::Memory ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_PARAMETER);
  return 0;
}

// The bitmap behind `handle`, or null with the error set: a bitmap
// selected into a DC is refused, as both functions require it not to be.
Bitmap* UsableBitmap(HBITMAP handle) {
  Bitmap* bitmap = Lookup<Bitmap>(handle, ObjectKind::Bitmap);
  if (!bitmap) return InvalidHandle<Bitmap*>(nullptr);
  if (bitmap->selectCount > 0) return InvalidParameter<Bitmap*>(nullptr);
  return bitmap;
}

// The scan lines of `start`, `lines` that lie within `height` rows: 0 with
// ERROR_INVALID_PARAMETER when none does.
int ScanLinesWithin(UINT start, UINT lines, int height) {
  if (lines == 0 || start >= static_cast<UINT>(height)) return InvalidParameter(0);
  return static_cast<int>(std::min<uint64_t>(lines, static_cast<uint64_t>(height) - start));
}

// The header a query with biBitCount 0 gives back: the bitmap's own format.
void FillOwnHeader(const Bitmap& bitmap, BITMAPINFOHEADER& header) {
  const DWORD size = header.biSize;
  if (bitmap.isDibSection) {
    header = bitmap.dibHeader;
  } else {
    header = BITMAPINFOHEADER{};
    header.biWidth = bitmap.width;
    header.biHeight = bitmap.height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitmap.bitsPerPixel);
    header.biCompression = BI_RGB;
  }
  header.biSize = size;
  header.biSizeImage = static_cast<DWORD>(RowBytes(bitmap.width, bitmap.bitsPerPixel, 4)) * bitmap.height;
}

}  // namespace

extern "C" {

int WINAPI GetDIBits(HDC dc, HBITMAP handle, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
  return DcCall(dc, "GetDIBits")
      .Object("bitmap", handle)
      .Int("start", start)
      .Int("lines", lines)
      .Int("usage", usage)
      .Run(0, [&](DeviceContext&) -> int {
        Bitmap* bitmap = UsableBitmap(handle);
        if (!bitmap) return 0;
        if (!info || usage != DIB_RGB_COLORS) return InvalidParameter(0);
        BITMAPINFOHEADER& header = info->bmiHeader;
        if (header.biSize < sizeof(BITMAPINFOHEADER)) return InvalidParameter(0);
        if (!bits && header.biBitCount == 0) {
          FillOwnHeader(*bitmap, header);
          return TRUE;
        }
        if (!bits) {
          // A format query: the bitmap's extent in the row order asked for.
          header.biWidth = bitmap->width;
          header.biHeight = header.biHeight < 0 ? -bitmap->height : bitmap->height;
        }
        // The masks sit at byte 40 of the BITMAPINFO for every header form:
        // after a BITMAPINFOHEADER, inside the longer ones.
        DWORD* masks = reinterpret_cast<DWORD*>(reinterpret_cast<uint8_t*>(info) + sizeof(BITMAPINFOHEADER));
        DibFormat format;
        const DibRefusal refusal =
            DibOutputFormat(*bitmap, header, header.biCompression == BI_BITFIELDS ? masks : nullptr, format);
        if (refusal != DibRefusal::None) return Refused(refusal);
        int band = 0;
        if (bits) {
          band = ScanLinesWithin(start, lines, bitmap->height);
          if (band == 0) return 0;
        }
        header.biSizeImage = static_cast<DWORD>(format.BitsFor(format.height));
        header.biClrUsed = 0;
        header.biClrImportant = 0;
        if (format.bitFields) std::copy(format.masks, format.masks + 3, masks);
        if (!format.colors.empty())
          std::copy(format.colors.begin(), format.colors.end(),
                    reinterpret_cast<RGBQUAD*>(reinterpret_cast<uint8_t*>(info) + header.biSize));
        if (!bits) return TRUE;
        WriteDibScanLines(*bitmap, format, static_cast<int>(start), band, static_cast<uint8_t*>(bits));
        return band;
      });
}

int WINAPI SetDIBits(HDC dc, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
                     UINT usage) {
  return DcCall(dc, "SetDIBits")
      .Object("bitmap", handle)
      .Int("start", start)
      .Int("lines", lines)
      .Int("usage", usage)
      .Run(0, [&](DeviceContext&) -> int {
        Bitmap* bitmap = UsableBitmap(handle);
        if (!bitmap) return 0;
        // The stock 1x1 bitmap is every new memory DC's: it is not changed.
        if (bitmap->IsStock()) return InvalidParameter(0);
        DibFormat format;
        DibRefusal refusal = ReadDibFormat(info, kInfoAsItsHeaderSays, usage, format);
        if (refusal != DibRefusal::None) return Refused(refusal);
        if (!bits || format.width != bitmap->width || format.height != bitmap->height) return InvalidParameter(0);
        const int band = ScanLinesWithin(start, lines, bitmap->height);
        if (band == 0) return 0;
        const auto rows = DibToBitmap(format, band, bits, format.BitsFor(static_cast<uint64_t>(band)), false, refusal);
        if (!rows) return Refused(refusal);
        // The band's rows stand top to bottom: in a bottom-up DIB its top
        // row is its last scan line.
        for (int r = 0; r < band; ++r) {
          const int scan = format.topDown ? static_cast<int>(start) + r : static_cast<int>(start) + band - 1 - r;
          const int y = SurfaceRowOfScan(scan, bitmap->height, format.topDown);
          for (int x = 0; x < bitmap->width; ++x)
            bitmap->SetValue(x, y, bitmap->ValueOf(rows->ColorOf(rows->GetValue(x, r))));
        }
        return band;
      });
}

}  // extern "C"
