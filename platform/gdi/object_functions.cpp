// SelectObject, GetCurrentObject, GetObjectW, GetObjectType, DeleteObject.
#include <string.h>

#include "gdi/bitmap.h"
#include "gdi/brush.h"
#include "gdi/entry_point.h"
#include "gdi/font.h"
#include "gdi/pen.h"

using namespace gdi;

namespace {

// Puts `replacement` in `slot`, moving the selection count of the current
// state, and returns the object it replaced.
template <typename H>
HGDIOBJ Swap(H& slot, HGDIOBJ replacement) {
  H old = slot;
  // The counts moved here are what DeleteObject tests, so a slot must change only together with
  // them. A handle that no longer resolves is skipped. Selecting the object already in the slot
  // takes its count from 1 to 0 and back to 1.
  if (GdiObject* o = LookupObject(old)) --o->selectCount;
  slot = static_cast<H>(replacement);
  if (GdiObject* o = LookupObject(replacement)) ++o->selectCount;
  return old;
}

// A null buffer asks for the size needed. A buffer too small gets nothing and 0, never a partial
// structure; in a larger one the bytes past `size` stay untouched.
int CopyOut(const void* source, int size, int bufferSize, void* buffer) {
  if (!buffer) return size;
  if (bufferSize < size) return 0;
  memcpy(buffer, source, static_cast<size_t>(size));
  return size;
}

}  // namespace

extern "C" {

// For a pen, brush, font or bitmap the result is the handle that was in the slot. A caller selects
// it back before deleting its own object, since DeleteObject refuses one whose count is above 0.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
  return DcCall(dc, "SelectObject")
      .Object("object", object)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) { return r.SelectObject(object); })
      .Run<HGDIOBJ>(nullptr, [&](DeviceContext& c) -> HGDIOBJ {
        GdiObject* o = LookupObject(object);
        if (!o) return InvalidHandle<HGDIOBJ>(nullptr);
        DcState& s = c.state;
        switch (o->kind()) {
          case ObjectKind::Pen:
          case ObjectKind::ExtPen:
            return Swap(s.pen, object);
          case ObjectKind::Brush:
            return Swap(s.brush, object);
          case ObjectKind::Font:
            return Swap(s.font, object);
          case ObjectKind::Bitmap: {
            Bitmap* bitmap = static_cast<Bitmap*>(o);
            if (!c.IsMemory()) return nullptr;  // only memory DCs take bitmaps
            // A device-dependent bitmap must be monochrome or of the device's
            // format; a DIB section of any format is taken.
            if (!bitmap->isDibSection && bitmap->bitsPerPixel != 1 && bitmap->bitsPerPixel != 32) return nullptr;
            // A bitmap is in one DC at a time; the stock 1x1 bitmap every memory
            // DC starts with is the exception.
            if (!bitmap->IsStock() && bitmap->selectCount > 0 && bitmap->selectedInto != c.handle) return nullptr;
            // The swap comes first because the test below reads the count it has just lowered. A
            // bitmap still counted elsewhere, or the same bitmap selected again (its count back at
            // 1), keeps its selectedInto.
            HGDIOBJ old = Swap(s.bitmap, object);
            bitmap->selectedInto = c.handle;
            if (Bitmap* previous = Lookup<Bitmap>(old, ObjectKind::Bitmap))
              if (previous->selectCount <= 0) previous->selectedInto = nullptr;
            return old;
          }
          case ObjectKind::Region: {
            // A region goes to no slot and its selectCount is not changed here. The result is the
            // clip's complexity code cast to a handle, SIMPLEREGION giving the value 2, so it must
            // not be selected back as an object.
            int result = SelectClipRgn(dc, static_cast<HRGN>(object));
            return result == ERROR ? HGDI_ERROR : reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(result));
          }
          default:
            return InvalidHandle<HGDIOBJ>(nullptr);
        }
      });
}

HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type) {
  return DcCall(dc, "GetCurrentObject").Int("type", type).Run<HGDIOBJ>(nullptr, [&](DeviceContext& c) -> HGDIOBJ {
    switch (type) {
      case OBJ_PEN:
      case OBJ_EXTPEN:
        // Both pen kinds share one slot, so either type returns whichever pen is selected, even
        // one of the other kind.
        return c.state.pen;
      case OBJ_BRUSH:
        return c.state.brush;
      case OBJ_FONT:
        return c.state.font;
      case OBJ_BITMAP:
        return c.IsMemory() ? c.state.bitmap : nullptr;
      default:
        return nullptr;
    }
  });
}

DWORD WINAPI GetObjectType(HGDIOBJ object) {
  GdiObject* o = LookupObject(object);
  if (!o) return InvalidHandle<DWORD>(0);
  // The cast needs ObjectKind's values to equal the OBJ_ constants; BrushAt, for one, compares the
  // result with OBJ_BRUSH.
  return static_cast<DWORD>(o->kind());
}

int WINAPI GetObjectW(HANDLE object, int size, LPVOID buffer) {
  GdiObject* o = LookupObject(object);
  if (!o) return InvalidHandle(0);
  if (size < 0) return InvalidParameter(0);
  switch (o->kind()) {
    case ObjectKind::Pen: {
      const Pen* p = static_cast<const Pen*>(o);
      LOGPEN log = {p->style, {p->width, 0}, p->color};
      return CopyOut(&log, sizeof log, size, buffer);
    }
    case ObjectKind::ExtPen: {
      const Pen* p = static_cast<const Pen*>(o);
      // Counted from the offset of elpStyleEntry, as the structure already declares one entry: a
      // pen with no user style needs the head alone, and three entries add 12 bytes.
      int needed = static_cast<int>(offsetof(EXTLOGPEN, elpStyleEntry) + p->userStyle.size() * sizeof(DWORD));
      if (needed < static_cast<int>(offsetof(EXTLOGPEN, elpStyleEntry))) return 0;
      if (!buffer) return needed;
      if (size < needed) return 0;
      EXTLOGPEN head = {};
      head.elpPenStyle = p->style;
      head.elpWidth = static_cast<DWORD>(p->width);
      head.elpBrushStyle = p->brush.lbStyle;
      head.elpColor = p->brush.lbColor;
      head.elpHatch = p->brush.lbHatch;
      head.elpNumEntries = static_cast<DWORD>(p->userStyle.size());
      // Stops short of elpStyleEntry, so a buffer of exactly `needed` bytes is not overrun when
      // there are no entries.
      memcpy(buffer, &head, offsetof(EXTLOGPEN, elpStyleEntry));
      if (!p->userStyle.empty())
        memcpy(static_cast<uint8_t*>(buffer) + offsetof(EXTLOGPEN, elpStyleEntry), p->userStyle.data(),
               p->userStyle.size() * sizeof(DWORD));
      return needed;
    }
    case ObjectKind::Brush: {
      const Brush* b = static_cast<const Brush*>(o);
      return CopyOut(&b->log, sizeof b->log, size, buffer);
    }
    case ObjectKind::Font:
      return CopyOut(&static_cast<const Font*>(o)->log, sizeof(LOGFONTW), size, buffer);
    case ObjectKind::Bitmap: {
      const Bitmap* b = static_cast<const Bitmap*>(o);
      DIBSECTION ds = {};
      ds.dsBm.bmType = 0;
      ds.dsBm.bmWidth = b->width;
      ds.dsBm.bmHeight = b->height;
      ds.dsBm.bmWidthBytes = b->stride;
      ds.dsBm.bmPlanes = 1;
      ds.dsBm.bmBitsPixel = static_cast<WORD>(b->bitsPerPixel);
      ds.dsBm.bmBits = b->isDibSection ? b->bits : nullptr;
      // The buffer's size picks the structure. With 64-bit layouts BITMAP takes 32 bytes and
      // DIBSECTION 104, so for a DIB section a size of 104 gets everything, while 32 or 100 gets
      // only the BITMAP part. A null buffer reports the DIBSECTION size.
      if (b->isDibSection && (size >= static_cast<int>(sizeof(DIBSECTION)) || !buffer)) {
        ds.dsBmih = b->dibHeader;
        ChannelMasks(*b->format, ds.dsBitfields);  // the masks of every depth past 8 bits
        return CopyOut(&ds, sizeof ds, size, buffer);
      }
      return CopyOut(&ds.dsBm, sizeof ds.dsBm, size, buffer);
    }
    default:
      return InvalidHandle(0);
  }
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
  GdiObject* o = LookupObject(object);
  if (!o) return InvalidHandle(FALSE);
  if (o->IsStock()) return TRUE;  // stock objects outlive every DeleteObject
  // DCs and metafiles go through DeleteDC and DeleteEnhMetaFile.
  if (o->kind() == ObjectKind::DC || o->kind() == ObjectKind::MemDC || o->kind() == ObjectKind::EnhMetaDC) return FALSE;
  if (o->kind() == ObjectKind::EnhMetafile) return FALSE;
  if (o->selectCount > 0) return FALSE;  // still selected in a DC (or kept by its SaveDC)
  // Reached only once every refusal above is past, so an object that stays alive because it is
  // stock or selected is not forgotten by the recorder.
  MetafileRecorder::ForgetObject(object);
  return RemoveObject(object) ? TRUE : FALSE;
}

}  // extern "C"
