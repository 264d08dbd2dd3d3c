// GdiComment: a comment for other programs in a metafile. Only a metafile
// DC keeps it; other DCs have nowhere to put it.
#include "gdi/entry_point.h"

using namespace gdi;

namespace {

constexpr UINT kMaxCommentBytes = 0x7FFFFFF0;

}  // namespace

extern "C" {

BOOL WINAPI GdiComment(HDC dc, UINT size, const BYTE* data) {
  return DcCall(dc, "GdiComment")
      .Int("size", size)
      .Record([&](const MetafileRecorder& r, const DeviceContext&) { return r.Comment(size, data); })
      .Run(FALSE, [&](DeviceContext&) -> BOOL { return (data || size == 0) && size <= kMaxCommentBytes; });
}

}  // extern "C"
