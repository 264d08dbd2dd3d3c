#include "metafile_scene.h"
#include "scene_surface.h"

Scene AsScene(const MetafileScene& scene) {
  return Scene{scene.name, scene.width, scene.height, nullptr, scene.tolerances, scene.toleranceCount};
}

bool RecordMetafileScene(const MetafileScene& scene, std::vector<uint8_t>* bytes) {
  bytes->clear();
  if (scene.record == nullptr) return false;
  HDC reference = CreateCompatibleDC(nullptr);
  if (reference == nullptr) return false;
  // 0.01 mm per pixel of the reference DC, on each axis.
  const double perPixelX = GetDeviceCaps(reference, HORZSIZE) * 100.0 / GetDeviceCaps(reference, HORZRES);
  const double perPixelY = GetDeviceCaps(reference, VERTSIZE) * 100.0 / GetDeviceCaps(reference, VERTRES);
  const RECT& p = scene.framePixels;
  const RECT frame = {static_cast<LONG>(p.left * perPixelX + 0.5), static_cast<LONG>(p.top * perPixelY + 0.5),
                      static_cast<LONG>(p.right * perPixelX + 0.5), static_cast<LONG>(p.bottom * perPixelY + 0.5)};
  HDC dc = CreateEnhMetaFileW(reference, nullptr, scene.framed ? &frame : nullptr, nullptr);
  DeleteDC(reference);
  if (dc == nullptr) return false;
  scene.record(dc);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  if (metafile == nullptr) return false;
  const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
  bytes->resize(size);
  const bool copied = size > 0 && GetEnhMetaFileBits(metafile, size, bytes->data()) == size;
  DeleteEnhMetaFile(metafile);
  if (!copied) bytes->clear();
  return copied;
}

bool PlayMetafileScene(const MetafileScene& scene, const std::vector<uint8_t>& bytes, std::vector<uint32_t>* pixels,
                       bool* played) {
  pixels->clear();
  *played = false;
  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  if (metafile == nullptr) return false;
  const bool drawn = RenderSurface(
      scene.width, scene.height, [&](HDC dc) { *played = PlayEnhMetaFile(dc, metafile, &scene.destination) != FALSE; },
      pixels);
  DeleteEnhMetaFile(metafile);
  return drawn;
}
