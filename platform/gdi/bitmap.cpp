#include "gdi/bitmap.h"

#include <string.h>

#include <new>

#include "gdi/device_context.h"
#include "gdi/entry_point.h"
#include "gdi/stock_objects.h"

namespace gdi {

int RowBytes(int width, int bitsPerPixel, int alignment) {
  if (width <= 0 || bitsPerPixel <= 0 || alignment <= 0) return 0;
  uint64_t bits = static_cast<uint64_t>(width) * static_cast<uint64_t>(bitsPerPixel);
  uint64_t bytes = (bits + 7) / 8;
  bytes = (bytes + alignment - 1) / alignment * alignment;
  return bytes > 0x7FFFFFFFu ? 0 : static_cast<int>(bytes);
}

std::unique_ptr<Bitmap> MakeBitmap(int width, int height, PixelLayout layout, int rowAlignment) {
  const PixelFormat& format = FormatOf(layout);
  if (width <= 0 || height <= 0) return nullptr;
  int stride = RowBytes(width, format.bitsPerPixel, rowAlignment);
  if (stride == 0) return nullptr;
  uint64_t total = static_cast<uint64_t>(stride) * static_cast<uint64_t>(height);
  if (total > kMaxSurfaceBytes) return nullptr;
  auto bitmap = std::unique_ptr<Bitmap>(new (std::nothrow) Bitmap);
  if (!bitmap) return nullptr;
  if (!bitmap->storage.Allocate(static_cast<size_t>(total))) return nullptr;
  bitmap->width = width;
  bitmap->height = height;
  bitmap->format = &format;
  bitmap->bitsPerPixel = format.bitsPerPixel;
  bitmap->colorCount = format.indexed ? 2 : 0;
  bitmap->stride = stride;
  bitmap->bits = bitmap->storage.data();
  return bitmap;
}

std::unique_ptr<Bitmap> MakeBitmap(int width, int height, int bitsPerPixel, int rowAlignment) {
  const PixelFormat* format = FormatOfDepth(bitsPerPixel);
  if (!format) return nullptr;
  return MakeBitmap(width, height, format->layout, rowAlignment);
}

int StoredDepth(unsigned bitsPerPixel) {
  for (int stored : {1, 4, 8, 16, 24, 32})
    if (bitsPerPixel <= static_cast<unsigned>(stored)) return bitsPerPixel == 0 ? 0 : stored;
  return 0;
}

bool Bitmap::SameColorsAs(const Bitmap& other) const {
  if (format != other.format) return false;
  if (!format->indexed) return true;
  return colorCount == other.colorCount &&
         memcmp(colors, other.colors, sizeof(RGBQUAD) * static_cast<size_t>(colorCount)) == 0;
}

}  // namespace gdi

using namespace gdi;

extern "C" {

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  const int depth = StoredDepth(bitsPerPixel);
  if (width < 0 || height < 0 || planes != 1 || depth == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (width == 0 || height == 0) return DefaultBitmap();
  auto bitmap = MakeBitmap(width, height, depth, 2);
  if (!bitmap) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (bits) memcpy(bitmap->bits, bits, bitmap->storage.size());
  return StoreNew<HBITMAP>(std::move(bitmap));
}

HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* bm) {
  if (!bm) return InvalidParameter<HBITMAP>(nullptr);
  if (bm->bmBits && bm->bmWidth > 0 && bm->bmHeight > 0) {
    // bmWidthBytes states the rows' length, which must be even and hold the
    // row's pixels; the bits themselves are read as CreateBitmap reads them.
    const int wordRow = RowBytes(bm->bmWidth, StoredDepth(bm->bmBitsPixel), 2);
    if (bm->bmWidthBytes < wordRow || bm->bmWidthBytes % 2 != 0) return InvalidParameter<HBITMAP>(nullptr);
  }
  return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height) {
  return DcCall(dc, "CreateCompatibleBitmap")
      .Int("width", width)
      .Int("height", height)
      .Run<HBITMAP>(nullptr, [&](DeviceContext& c) {
        if (width < 0 || height < 0) return InvalidParameter<HBITMAP>(nullptr);
        if (width == 0 || height == 0) return DefaultBitmap();
        // A memory DC makes bitmaps like the one it has selected: monochrome
        // while it holds its first 1x1 bitmap, and a DIB section of the same
        // format, colour table and row order while it holds a DIB section.
        Bitmap* current = c.IsMemory() ? c.Surface() : nullptr;
        if (current && current->isDibSection) {
          auto bitmap = MakeBitmap(width, height, current->format->layout, 4);
          if (!bitmap) return InvalidParameter<HBITMAP>(nullptr);
          bitmap->isDibSection = true;
          bitmap->bottomUp = current->bottomUp;
          bitmap->colorCount = current->colorCount;
          memcpy(bitmap->colors, current->colors, sizeof bitmap->colors);
          bitmap->dibHeader = current->dibHeader;
          bitmap->dibHeader.biWidth = width;
          bitmap->dibHeader.biHeight = current->bottomUp ? height : -height;
          bitmap->dibHeader.biSizeImage = static_cast<DWORD>(bitmap->storage.size());
          return StoreNew<HBITMAP>(std::move(bitmap));
        }
        const int bpp = current && current->bitsPerPixel == 1 ? 1 : 32;
        return StoreNew<HBITMAP>(MakeBitmap(width, height, bpp, bpp == 1 ? 2 : 4));
      });
}

namespace {

// The format of a DIB section's header and masks; null when the section
// cannot be made in it.
const PixelFormat* DibSectionFormat(const BITMAPINFOHEADER& h, const DWORD* masks) {
  if (h.biCompression == BI_RGB) return FormatOfDepth(h.biBitCount);
  if (h.biCompression != BI_BITFIELDS) return nullptr;
  if (h.biBitCount == 16 && masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F)
    return &FormatOf(PixelLayout::Rgb555);
  if (h.biBitCount == 16 && masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F)
    return &FormatOf(PixelLayout::Rgb565);
  if (h.biBitCount == 32 && masks[0] == 0x00FF0000 && masks[1] == 0x0000FF00 && masks[2] == 0x000000FF)
    return &FormatOf(PixelLayout::Rgb32);
  return nullptr;
}

}  // namespace

HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset) {
  // The HDC only names a palette for DIB_PAL_COLORS, which takes none of
  // its colours here, so it is traced and not otherwise looked at.
  {
    DcCall call(dc, "CreateDIBSection");
    if (call.Tracing())
      call.Raw("info", info ? "{width=" + std::to_string(info->bmiHeader.biWidth) +
                                  ", height=" + std::to_string(info->bmiHeader.biHeight) +
                                  ", bits=" + std::to_string(info->bmiHeader.biBitCount) + "}"
                            : std::string("NULL"));
    call.Int("usage", usage).Hex("offset", offset);
  }
  if (bits) *bits = nullptr;
  if (!info || section || offset != 0 || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == LONG(0x80000000) ||
      h.biPlanes != 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The masks of BI_BITFIELDS follow a 40-byte header and sit inside the
  // longer ones, at byte 40 either way; the colour table follows the header.
  const uint8_t* after = reinterpret_cast<const uint8_t*>(info) + sizeof(BITMAPINFOHEADER);
  DWORD masks[3] = {0, 0, 0};
  if (h.biCompression == BI_BITFIELDS) memcpy(masks, after, sizeof masks);
  const PixelFormat* format = DibSectionFormat(h, masks);
  if (!format) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  auto bitmap = MakeBitmap(h.biWidth, height, format->layout, 4);
  if (!bitmap) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  bitmap->isDibSection = true;
  bitmap->bottomUp = h.biHeight > 0;
  bitmap->dibHeader = h;
  bitmap->dibHeader.biSize = sizeof(BITMAPINFOHEADER);
  bitmap->dibHeader.biSizeImage = static_cast<DWORD>(bitmap->storage.size());
  if (format->indexed) {
    // biClrUsed past the depth's table names entries no pixel can reach:
    // the table is the depth's full one, as with 0.
    const DWORD full = DWORD{1} << format->bitsPerPixel;
    const DWORD entries = h.biClrUsed == 0 || h.biClrUsed > full ? full : h.biClrUsed;
    bitmap->colorCount = static_cast<int>(entries);
    bitmap->dibHeader.biClrUsed = entries;
    if (bitmap->dibHeader.biClrImportant > entries) bitmap->dibHeader.biClrImportant = 0;
    const RGBQUAD* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(info) + h.biSize);
    for (DWORD i = 0; i < entries; ++i) {
      // DIB_PAL_COLORS indexes a logical palette the platform's surfaces do
      // not have: its table is a grey ramp of the entries.
      const BYTE grey = entries > 1 ? static_cast<BYTE>(i * 255 / (entries - 1)) : 0;
      bitmap->colors[i] = usage == DIB_RGB_COLORS ? table[i] : RGBQUAD{grey, grey, grey, 0};
      bitmap->colors[i].rgbReserved = 0;
    }
  }
  void* block = bitmap->bits;
  HBITMAP handle = StoreNew<HBITMAP>(std::move(bitmap));
  if (handle && bits) *bits = block;
  return handle;
}

}  // extern "C"
