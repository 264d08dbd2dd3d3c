#include "scene_surface.h"

#include <cstring>

bool RenderScene(const Scene& scene, std::vector<uint32_t>* pixels) {
  return RenderSurface(scene.width, scene.height, scene.draw, pixels);
}

bool RenderSurface(int width, int height, const std::function<void(HDC)>& draw, std::vector<uint32_t>* pixels) {
  pixels->clear();
  if (width <= 0 || height <= 0 || width > 1024 || height > 1024) return false;

  BITMAPINFO info;
  std::memset(&info, 0, sizeof(info));
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;

  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return false;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    DeleteDC(dc);
    return false;
  }
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);

  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  uint32_t* surface = static_cast<uint32_t*>(bits);
  for (size_t i = 0; i < count; ++i) surface[i] = 0x00FFFFFFu;

  draw(dc);
#ifdef _WIN32
  GdiFlush();
#endif

  pixels->resize(count);
  for (size_t i = 0; i < count; ++i) (*pixels)[i] = surface[i] & 0x00FFFFFFu;

  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return true;
}
