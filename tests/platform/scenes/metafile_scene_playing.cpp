#include "metafile_scene.h"

#include <cstring>

#include "scene_surface.h"

namespace {

// Clears the UTF-16 units after the first null of each name of every
// EMR_EXTCREATEFONTINDIRECTW record (lfFaceName, 32 units from byte 40 of
// the record; elfFullName, 64 from byte 104; elfStyle, 32 from byte 232, in
// a record long enough to hold them): the reference GDI leaves those units
// as whatever its memory held, which would make every regeneration write
// other bytes. Nothing reads past a name's null.
void ClearFontNameTails(std::vector<uint8_t>* bytes) {
  constexpr uint32_t kExtCreateFontIndirectW = 82;
  struct Name {
    size_t offset;
    size_t units;
  };
  constexpr Name kNames[] = {{40, 32}, {104, 64}, {232, 32}};
  for (size_t at = 0; at + 8 <= bytes->size();) {
    uint32_t type, size;
    std::memcpy(&type, bytes->data() + at, 4);
    std::memcpy(&size, bytes->data() + at + 4, 4);
    if (size < 8 || size > bytes->size() - at) return;
    if (type == kExtCreateFontIndirectW) {
      for (const Name& name : kNames) {
        if (name.offset + name.units * 2 > size) continue;
        uint8_t* units = bytes->data() + at + name.offset;
        size_t end = 0;
        while (end < name.units && (units[end * 2] != 0 || units[end * 2 + 1] != 0)) ++end;
        if (end < name.units) std::memset(units + end * 2, 0, (name.units - end) * 2);
      }
    }
    at += size;
  }
}

}  // namespace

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
  if (!copied) {
    bytes->clear();
    return false;
  }
  ClearFontNameTails(bytes);
  return true;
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
