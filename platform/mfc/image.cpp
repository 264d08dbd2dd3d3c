// CImage over the platform's GDI+ image files and DIB sections.
#include "afx/image.h"

#include <memory>
#include <mutex>
#include <new>

#include "gdiplus.h"
#include "gdiplus/image_file.h"
#include "windows.h"

namespace {

// The class's one GDI+ session, shared by every image that took part in it.
struct GdiplusShare {
  std::mutex lock;
  int holders = 0;
  ULONG_PTR token = 0;
};

// Never destroyed: an image may be a static object destroyed after this
// file's own statics.
GdiplusShare& Share() {
  static GdiplusShare* share = new GdiplusShare;
  return *share;
}

HRESULT ResultOf(Gdiplus::Status status) {
  switch (status) {
    case Gdiplus::Ok:
      return S_OK;
    case Gdiplus::OutOfMemory:
      return E_OUTOFMEMORY;
    default:
      return E_FAIL;
  }
}

// The format a file name's extension names; a name without one is saved
// as BMP. Null for an extension no encoder here writes.
const GUID* FormatOfName(LPCWSTR name) {
  const WCHAR* dot = nullptr;
  for (const WCHAR* p = name; *p; ++p) {
    if (*p == u'.') dot = p;
    if (*p == u'\\' || *p == u'/') dot = nullptr;
  }
  if (!dot) return &Gdiplus::ImageFormatBMP;
  if (lstrcmpiW(dot, u".bmp") == 0) return &Gdiplus::ImageFormatBMP;
  if (lstrcmpiW(dot, u".png") == 0) return &Gdiplus::ImageFormatPNG;
  if (lstrcmpiW(dot, u".tif") == 0 || lstrcmpiW(dot, u".tiff") == 0) return &Gdiplus::ImageFormatTIFF;
  return nullptr;
}

// A bottom-up 32-bit DIB section of width x height, its bits in `bits`.
HBITMAP MakeSection(int width, int height, BYTE*& bits) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* memory = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
  bits = static_cast<BYTE*>(memory);
  return bitmap;
}

}  // namespace

CImage::CImage() noexcept = default;

CImage::~CImage() noexcept {
  Destroy();
  if (!m_holdsGdiplus) return;
  GdiplusShare& share = Share();
  std::lock_guard<std::mutex> hold(share.lock);
  if (--share.holders == 0) Gdiplus::GdiplusShutdown(share.token);
}

bool CImage::TakeGdiplus() const noexcept {
  if (m_holdsGdiplus) return true;
  GdiplusShare& share = Share();
  std::lock_guard<std::mutex> hold(share.lock);
  if (share.holders == 0) {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&share.token, &input, nullptr) != Gdiplus::Ok) return false;
  }
  ++share.holders;
  m_holdsGdiplus = true;
  return true;
}

BOOL CImage::Create(int width, int height, int bpp, DWORD flags) noexcept {
  if (width <= 0 || height <= 0 || bpp != 32 || (flags & ~createAlphaChannel) != 0) return FALSE;
  BYTE* bits = nullptr;
  HBITMAP bitmap = MakeSection(width, height, bits);
  if (!bitmap) return FALSE;
  Destroy();
  m_bitmap = bitmap;
  m_memory = bits;
  m_width = width;
  m_height = height;
  m_hasAlpha = (flags & createAlphaChannel) != 0;
  return TRUE;
}

void CImage::Destroy() noexcept {
  if (!m_bitmap) return;
  if (m_dcCount > 0) {
    m_dcCount = 1;
    ReleaseDC();
  }
  DeleteObject(m_bitmap);
  m_bitmap = nullptr;
  m_memory = nullptr;
  m_width = m_height = 0;
  m_hasAlpha = false;
}

HRESULT CImage::Load(LPCWSTR fileName) noexcept {
  if (!fileName) return E_INVALIDARG;
  if (!TakeGdiplus()) return E_FAIL;
  std::unique_ptr<gdiplus::BitmapImage> picture;
  try {
    if (Gdiplus::Status status = gdiplus::LoadImageFile(fileName, picture); status != Gdiplus::Ok)
      return ResultOf(status);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  const int width = picture->width(), height = picture->height();
  BYTE* bits = nullptr;
  HBITMAP bitmap = MakeSection(width, height, bits);
  if (!bitmap) return E_OUTOFMEMORY;
  const bool alpha = (picture->format() & PixelFormatAlpha) != 0;
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    BYTE* row = bits + static_cast<size_t>(height - 1 - y) * rowBytes;
    for (int x = 0; x < width; ++x) {
      Gdiplus::ARGB c = picture->Pixel(x, y);
      BYTE* p = row + static_cast<size_t>(x) * 4;
      p[0] = static_cast<BYTE>(c);
      p[1] = static_cast<BYTE>(c >> 8);
      p[2] = static_cast<BYTE>(c >> 16);
      p[3] = alpha ? static_cast<BYTE>(c >> 24) : 0;
    }
  }
  Destroy();
  m_bitmap = bitmap;
  m_memory = bits;
  m_width = width;
  m_height = height;
  m_hasAlpha = alpha;
  return S_OK;
}

HRESULT CImage::Save(LPCWSTR fileName, REFGUID fileType) const noexcept {
  if (!fileName) return E_INVALIDARG;
  if (IsNull()) return E_FAIL;
  const GUID* format = fileType == GUID_NULL ? FormatOfName(fileName) : &fileType;
  if (!format) return E_FAIL;
  if (!TakeGdiplus()) return E_FAIL;
  try {
    // A view of the section's rows, top row first, without copying them.
    std::unique_ptr<gdiplus::BitmapImage> view = gdiplus::BitmapImage::Wrap(
        m_width, m_height, GetPitch(), m_hasAlpha ? PixelFormat32bppARGB : PixelFormat32bppRGB,
        static_cast<uint8_t*>(const_cast<void*>(GetBits())));
    return ResultOf(gdiplus::SaveImageFile(fileName, *view, *format));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

void* CImage::GetBits() noexcept {
  if (!m_bitmap) return nullptr;
  return m_memory + static_cast<size_t>(m_height - 1) * static_cast<size_t>(m_width) * 4;
}

const void* CImage::GetBits() const noexcept { return const_cast<CImage*>(this)->GetBits(); }

HDC CImage::GetDC() const noexcept {
  if (!m_bitmap) return nullptr;
  if (m_dcCount == 0) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return nullptr;
    m_replaced = SelectObject(dc, m_bitmap);
    m_dc = dc;
  }
  ++m_dcCount;
  return m_dc;
}

void CImage::ReleaseDC() const noexcept {
  if (m_dcCount == 0 || --m_dcCount > 0) return;
  SelectObject(m_dc, m_replaced);
  DeleteDC(m_dc);
  m_dc = nullptr;
  m_replaced = nullptr;
}
