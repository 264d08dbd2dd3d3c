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

std::unique_ptr<Bitmap> MakeBitmap(int width, int height, int bitsPerPixel, int rowAlignment) {
  if (width <= 0 || height <= 0 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
  int stride = RowBytes(width, bitsPerPixel, rowAlignment);
  if (stride == 0) return nullptr;
  uint64_t total = static_cast<uint64_t>(stride) * static_cast<uint64_t>(height);
  if (total > kMaxSurfaceBytes) return nullptr;
  auto bitmap = std::unique_ptr<Bitmap>(new (std::nothrow) Bitmap);
  if (!bitmap) return nullptr;
  if (!bitmap->storage.Allocate(static_cast<size_t>(total))) return nullptr;
  bitmap->width = width;
  bitmap->height = height;
  bitmap->bitsPerPixel = bitsPerPixel;
  bitmap->stride = stride;
  bitmap->bits = bitmap->storage.data();
  return bitmap;
}

uint32_t Bitmap::ValueOf(COLORREF color) const {
  uint32_t r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  if (bitsPerPixel == 32) return (r << 16) | (g << 8) | b;
  auto distance = [&](const RGBQUAD& q) {
    int dr = int(r) - q.rgbRed, dg = int(g) - q.rgbGreen, db = int(b) - q.rgbBlue;
    return dr * dr + dg * dg + db * db;
  };
  return distance(colors[1]) <= distance(colors[0]) ? 1u : 0u;
}

COLORREF Bitmap::ColorOf(uint32_t value) const {
  if (bitsPerPixel == 32) return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
  const RGBQUAD& q = colors[value & 1];
  return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

uint32_t Bitmap::GetValue(int x, int y) const {
  const uint8_t* row = Row(y);
  if (bitsPerPixel == 32) {
    uint32_t v;
    memcpy(&v, row + static_cast<size_t>(x) * 4, 4);
    return v & 0x00FFFFFFu;
  }
  return (row[x >> 3] >> (7 - (x & 7))) & 1u;
}

void Bitmap::SetValue(int x, int y, uint32_t value) {
  uint8_t* row = Row(y);
  if (bitsPerPixel == 32) {
    uint32_t v = value & 0x00FFFFFFu;
    memcpy(row + static_cast<size_t>(x) * 4, &v, 4);
    return;
  }
  uint8_t mask = static_cast<uint8_t>(0x80u >> (x & 7));
  if (value & 1)
    row[x >> 3] |= mask;
  else
    row[x >> 3] &= static_cast<uint8_t>(~mask);
}

}  // namespace gdi

using namespace gdi;

extern "C" {

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (width < 0 || height < 0 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (width == 0 || height == 0) return DefaultBitmap();
  auto bitmap = MakeBitmap(width, height, static_cast<int>(bitsPerPixel), 2);
  if (bitmap && bits) memcpy(bitmap->bits, bits, bitmap->storage.size());
  return StoreNew<HBITMAP>(std::move(bitmap));
}

HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* bm) {
  if (!bm) return InvalidParameter<HBITMAP>(nullptr);
  if (!bm->bmBits) return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, nullptr);
  const int needed = RowBytes(bm->bmWidth, bm->bmBitsPixel, 1);
  if (bm->bmWidthBytes < needed || bm->bmWidthBytes % 2 != 0) return InvalidParameter<HBITMAP>(nullptr);
  HBITMAP handle = CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, nullptr);
  Bitmap* bitmap = Lookup<Bitmap>(handle, ObjectKind::Bitmap);
  if (!bitmap || bitmap->IsStock()) return handle;
  // The caller's rows may be longer than ours; each row's pixels are copied.
  const uint8_t* source = static_cast<const uint8_t*>(bm->bmBits);
  for (int y = 0; y < bitmap->height; ++y)
    memcpy(bitmap->Row(y), source + static_cast<size_t>(y) * bm->bmWidthBytes, static_cast<size_t>(needed));
  return handle;
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height) {
  return DcCall(dc, "CreateCompatibleBitmap")
      .Int("width", width)
      .Int("height", height)
      .Run<HBITMAP>(nullptr, [&](DeviceContext& c) {
        if (width < 0 || height < 0) return InvalidParameter<HBITMAP>(nullptr);
        if (width == 0 || height == 0) return DefaultBitmap();
        // A memory DC makes bitmaps like the one it has selected, so one still
        // holding its first 1x1 monochrome bitmap makes monochrome ones.
        int bpp = 32;
        if (c.IsMemory()) {
          Bitmap* current = c.Surface();
          if (current && current->bitsPerPixel == 1) bpp = 1;
        }
        return StoreNew<HBITMAP>(MakeBitmap(width, height, bpp, bpp == 1 ? 2 : 4));
      });
}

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
  bool compressionOk = h.biCompression == BI_RGB || (h.biCompression == BI_BITFIELDS && h.biBitCount == 32);
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == LONG(0x80000000) ||
      h.biPlanes != 1 || (h.biBitCount != 1 && h.biBitCount != 32) || !compressionOk) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (h.biCompression == BI_BITFIELDS) {
    const DWORD* masks = reinterpret_cast<const DWORD*>(reinterpret_cast<const uint8_t*>(info) + h.biSize);
    if (masks[0] != 0x00FF0000 || masks[1] != 0x0000FF00 || masks[2] != 0x000000FF) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  auto bitmap = MakeBitmap(h.biWidth, height, h.biBitCount, 4);
  if (!bitmap) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  bitmap->isDibSection = true;
  bitmap->bottomUp = h.biHeight > 0;
  bitmap->dibHeader = h;
  bitmap->dibHeader.biSize = sizeof(BITMAPINFOHEADER);
  bitmap->dibHeader.biSizeImage = static_cast<DWORD>(bitmap->storage.size());
  if (h.biBitCount == 1 && usage == DIB_RGB_COLORS) {
    const RGBQUAD* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(info) + h.biSize);
    DWORD entries = h.biClrUsed == 0 || h.biClrUsed > 2 ? 2 : h.biClrUsed;
    for (DWORD i = 0; i < entries; ++i) bitmap->colors[i] = table[i];
    for (int i = 0; i < 2; ++i) bitmap->colors[i].rgbReserved = 0;
  }
  void* block = bitmap->bits;
  HBITMAP handle = StoreNew<HBITMAP>(std::move(bitmap));
  if (handle && bits) *bits = block;
  return handle;
}

}  // extern "C"
