// MaskBlt: BitBlt with two ROP3s, a monochrome mask choosing between them
// pixel by pixel (the contract is in gdi.h).
#include "gdi/bit_block_transfer.h"
#include "gdi/bitmap.h"
#include "gdi/entry_point.h"

using namespace gdi;

namespace {

// The foreground ROP3 of a ROP4 is its low three bytes; the background
// ROP3's index is its high byte.
DWORD ForegroundRop(DWORD rop4) { return rop4 & 0x00FFFFFFu; }
DWORD BackgroundRop(DWORD rop4) { return (rop4 >> 8) & 0x00FF0000u; }

BOOL Mask(DeviceContext& dest, int x, int y, int width, int height, HDC source, int sx, int sy, HBITMAP maskHandle,
          int mx, int my, DWORD rop4) {
  if (!maskHandle) return TransferFromDc(dest, x, y, width, height, source, sx, sy, width, height, ForegroundRop(rop4));
  const Bitmap* bitmap = Lookup<Bitmap>(maskHandle, ObjectKind::Bitmap);
  if (!bitmap) return InvalidHandle(FALSE);
  if (bitmap->bitsPerPixel != 1) return InvalidParameter(FALSE);
  BltMask mask;
  mask.bitmap = bitmap;
  mask.x = mx;
  mask.y = my;
  mask.background = BackgroundRop(rop4);
  return TransferFromDc(dest, x, y, width, height, source, sx, sy, width, height, ForegroundRop(rop4), &mask);
}

}  // namespace

extern "C" {

BOOL WINAPI MaskBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, HBITMAP mask,
                    int maskX, int maskY, DWORD rop4) {
  return DcCall(dc, "MaskBlt")
      .Int("x", x)
      .Int("y", y)
      .Int("width", width)
      .Int("height", height)
      .Object("source", source)
      .Int("sourceX", sourceX)
      .Int("sourceY", sourceY)
      .Object("mask", mask)
      .Int("maskX", maskX)
      .Int("maskY", maskY)
      .Hex("rop4", rop4)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) {
        return r.MaskBlt(c, x, y, width, height, source, sourceX, sourceY, mask, maskX, maskY, rop4);
      })
      .Run(FALSE, [&](DeviceContext& c) {
        return Mask(c, x, y, width, height, source, sourceX, sourceY, mask, maskX, maskY, rop4);
      });
}

}  // extern "C"
