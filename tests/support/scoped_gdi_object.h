// GDI objects a test makes, given back however the test ends: an owned
// object is deleted when its owner goes, and one selected into a DC for a
// while has the object it replaced selected back first, so that the
// object is never deleted while a DC still holds it.
#pragma once

#include "windows.h"

template <typename Handle>
class ScopedGdiObject {
 public:
  explicit ScopedGdiObject(Handle handle = nullptr) : m_handle(handle) {}
  ~ScopedGdiObject() {
    if (m_handle) DeleteObject(m_handle);
  }
  ScopedGdiObject(const ScopedGdiObject&) = delete;
  ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;

  Handle get() const { return m_handle; }
  operator Handle() const { return m_handle; }

 private:
  Handle m_handle;
};

// Selects `object` (a pen, brush, font or bitmap) into `dc` and owns it: at
// the end the replaced object goes back into the DC and `object` is
// deleted. Not for regions: selecting one sets the DC's clip to a copy and
// replaces no object.
class ScopedSelection {
 public:
  ScopedSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_object(object), m_replaced(SelectObject(dc, object)) {}
  ~ScopedSelection() {
    if (m_replaced) SelectObject(m_dc, m_replaced);
    if (m_object) DeleteObject(m_object);
  }
  ScopedSelection(const ScopedSelection&) = delete;
  ScopedSelection& operator=(const ScopedSelection&) = delete;

  HGDIOBJ get() const { return m_object; }
  // The object the selection replaced; null when it was refused.
  HGDIOBJ replaced() const { return m_replaced; }

 private:
  HDC m_dc;
  HGDIOBJ m_object;
  HGDIOBJ m_replaced;
};
