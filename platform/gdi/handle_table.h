// The GDI handle table: every GDI object (pen, brush, font, bitmap, region,
// palette, metafile, device context) lives here behind an opaque handle.
// Handles are never reused while the process runs, so a stale handle is
// recognised as such and fails cleanly instead of reaching a newer object.
#pragma once

#include <memory>

#include "windows.h"

namespace gdi {

enum class ObjectKind {
  Pen = OBJ_PEN,
  Brush = OBJ_BRUSH,
  DC = OBJ_DC,
  Palette = OBJ_PAL,
  Font = OBJ_FONT,
  Bitmap = OBJ_BITMAP,
  Region = OBJ_REGION,
  MemDC = OBJ_MEMDC,
  ExtPen = OBJ_EXTPEN,
  EnhMetaDC = OBJ_ENHMETADC,
  EnhMetafile = OBJ_ENHMETAFILE,
};

class GdiObject {
 public:
  explicit GdiObject(ObjectKind kind) : m_kind(kind) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  ObjectKind kind() const { return m_kind; }
  bool IsStock() const { return m_stock; }
  void MarkStock() { m_stock = true; }

  // How many device contexts have the object selected. DeleteObject of a
  // selected object is refused, as on Windows, so it is never destroyed
  // under a DC that still uses it.
  int selectCount = 0;

 private:
  ObjectKind m_kind;
  bool m_stock = false;
};

// Stores the object and returns its new handle, or null when the table is
// full.
HANDLE AddObject(std::unique_ptr<GdiObject> object);

// Stores a newly made object under a new handle of type H: null, with
// ERROR_NOT_ENOUGH_MEMORY, for an object that could not be made; null when
// the table is full.
template <typename H, typename T>
H StoreNew(std::unique_ptr<T> object) {
  if (!object) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return static_cast<H>(AddObject(std::move(object)));
}

// The live object behind a handle, or null for a null, stale or unknown
// handle.
GdiObject* LookupObject(HANDLE handle);

// The object when it is of the wanted kind, else null.
template <typename T>
T* Lookup(HANDLE handle, ObjectKind kind) {
  GdiObject* object = LookupObject(handle);
  return object && object->kind() == kind ? static_cast<T*>(object) : nullptr;
}

// Destroys the object and retires its handle. Returns false for a handle
// that is not live.
bool RemoveObject(HANDLE handle);

// Number of live objects (for leak checks in tests).
size_t LiveObjectCount();

}  // namespace gdi
