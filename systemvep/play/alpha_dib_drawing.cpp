#include "play/alpha_dib_drawing.h"

#include <string.h>

#include <algorithm>

#include "afxwin.h"
#include "gdiplus.h"
#include "play/device_pixel_scale.h"
#include "play/transfer_file.h"
#include "vepdriver.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// The DIB written as a .bmp file, passed through a CImage into a .tif file.
// False when a file cannot be made or the image does not come through.
bool PassThroughImageFiles(const BITMAPINFO* info, const BYTE* pixels, TransferFile& bitmapFile,
                           TransferFile& imageFile) {
  const std::u16string folder = MakeTransferFolder();
  if (!bitmapFile.Create(folder, TEXT("test"), TEXT(".bmp"))) return false;
  if (!imageFile.Create(folder, TEXT("TempTifFile"), TEXT(".tif"))) return false;
  if (!QM_SaveBmp(bitmapFile.path().c_str(), info, pixels)) return false;
  CImage image;
  image.Load(bitmapFile.path().c_str());
  if (image.IsNull()) return false;
  // The null file type: the encoder follows the ".tif" extension.
  return SUCCEEDED(image.Save(imageFile.path().c_str(), GUID_NULL));
}

// Each pixel of `bitmap` gets the alpha of the DIB pixel on its row and
// column, keeping the colour GDI+ read; a failed read keeps the colour read
// last (opaque black before the first).
void PutAlphaBack(GpBitmap* bitmap, const BITMAPINFOHEADER& header, const BYTE* pixels) {
  UINT width = 0, height = 0;
  GdipGetImageWidth(bitmap, &width);
  GdipGetImageHeight(bitmap, &height);
  const LONG dibWidth = header.biWidth;
  const LONG dibRows = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  if (dibWidth <= 0 || dibRows <= 0) return;
  const UINT columns = std::min<UINT>(width, static_cast<UINT>(dibWidth));
  const UINT rows = std::min<UINT>(height, static_cast<UINT>(dibRows));
  const size_t stride = 4 * static_cast<size_t>(dibWidth);
  ARGB color = 0xFF000000u;
  for (UINT y = 0; y < rows; ++y) {
    const size_t memoryRow = header.biHeight > 0 ? static_cast<size_t>(dibRows) - 1 - y : y;
    const BYTE* row = pixels + memoryRow * stride;
    for (UINT x = 0; x < columns; ++x) {
      ARGB read = 0;
      if (GdipBitmapGetPixel(bitmap, static_cast<INT>(x), static_cast<INT>(y), &read) == Ok) color = read;
      const ARGB alpha = static_cast<ARGB>(row[4 * static_cast<size_t>(x) + 3]) << 24;
      GdipBitmapSetPixel(bitmap, static_cast<INT>(x), static_cast<INT>(y), alpha | (color & 0x00FFFFFFu));
    }
  }
}

void ShowFailure() { AfxMessageBox(TEXT("bmp file save fail"), MB_OK); }

}  // namespace

void DrawAlphaDib(HDC hdc, const DibParams& where, const BITMAPINFO* info, const BYTE* pixels,
                  GdiplusSession& gdiplus) {
  if (!gdiplus.Start()) return;
  // Declared in this order, the image file goes before the bitmap file.
  TransferFile bitmapFile;
  TransferFile imageFile;
  if (!PassThroughImageFiles(info, pixels, bitmapFile, imageFile)) {
    ShowFailure();
    return;
  }
  GpBitmap* bitmap = nullptr;
  GdipCreateBitmapFromFile(imageFile.path().c_str(), &bitmap);
  if (!bitmap) {
    ShowFailure();
    return;
  }
  PutAlphaBack(bitmap, info->bmiHeader, pixels);
  GpGraphics* graphics = nullptr;
  GdipCreateFromHDC(hdc, &graphics);
  if (graphics) {
    DevicePixelScale scale = ScaleToDevicePixels(graphics, hdc);
    GdipDrawImageRectI(graphics, bitmap, where.xDest, where.yDest, where.destWidth, where.destHeight);
    DeleteDevicePixelScale(scale);
    GdipDeleteGraphics(graphics);
  }
  // GDI+ may keep the file open while its bitmap lives: the bitmap goes
  // first, the files after it.
  GdipDisposeImage(bitmap);
}
