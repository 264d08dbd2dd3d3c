// Playing an enhanced metafile on a device context. The records are not
// played yet: the call checks its handles and is traced.
#include "gdi/enh_metafile.h"
#include "gdi/entry_point.h"

using namespace gdi;

extern "C" {

BOOL WINAPI PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect) {
  return DcCall(dc, "PlayEnhMetaFile")
      .Object("metafile", metafile)
      .Rect("rect", rect)
      .Run(FALSE, [&](DeviceContext&) -> BOOL {
        if (!Lookup<EnhMetafile>(metafile, ObjectKind::EnhMetafile)) return InvalidHandle(FALSE);
        if (!rect) return InvalidParameter(FALSE);
        return TRUE;
      });
}

}  // extern "C"
