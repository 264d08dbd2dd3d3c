// Playing an enhanced metafile on a device context: PlayEnhMetaFile,
// EnumEnhMetaFile and PlayEnhMetaFileRecord (contracts in
// win32/gdi_metafile.h). This file sets the DC up for a playing (the
// frame's mapping, the saved state, the defaults, GM_ADVANCED) and walks
// the records; gdi/metafile_player.h plays them.
#include <string.h>

#include <algorithm>
#include <vector>

#include "gdi/coordinate_transform.h"
#include "gdi/enh_metafile.h"
#include "gdi/entry_point.h"
#include "gdi/metafile_player.h"

using namespace gdi;

namespace {

// A metafile DC would record the played calls without the frame's
// mapping, which lives outside its records: playing onto one is refused
// rather than recorded wrong.
BOOL Unsupported() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

ENHMETAHEADER HeaderOf(const std::vector<uint8_t>& bytes) {
  ENHMETAHEADER header = {};
  uint32_t size;
  memcpy(&size, bytes.data() + 4, sizeof size);  // a metafile's header has at least 88 bytes
  memcpy(&header, bytes.data(), std::min<size_t>(size, sizeof header));
  return header;
}

// The reference device's pixels onto the rectangle: the frame in 0.01 mm
// becomes the reference device's pixels at its size in pixels over its size
// in millimetres, and its corners go to the rectangle's. A frame of no
// width or height keeps the scale of that axis at 1.
Affine FrameOnRect(const ENHMETAHEADER& h, const RECT& rect) {
  auto axis = [](LONG frameLow, LONG frameHigh, LONG pixels, LONG millimetres, LONG low, LONG high, double& scale,
                 double& offset) {
    const double perUnit = (pixels > 0 ? pixels : 1) / ((millimetres > 0 ? millimetres : 1) * 100.0);
    const double from = frameLow * perUnit, to = frameHigh * perUnit;
    scale = to != from ? (static_cast<double>(high) - low) / (to - from) : 1.0;
    offset = low - from * scale;
  };
  Affine a;
  axis(h.rclFrame.left, h.rclFrame.right, h.szlDevice.cx, h.szlMillimeters.cx, rect.left, rect.right, a.m11, a.dx);
  axis(h.rclFrame.top, h.rclFrame.bottom, h.szlDevice.cy, h.szlMillimeters.cy, rect.top, rect.bottom, a.m22, a.dy);
  return a;
}

// The DC set up for a playing, and put back as it was when this goes away.
class PlayingSetup {
 public:
  PlayingSetup(DeviceContext& context, HDC dc, const ENHMETAHEADER& header, const RECT& rect) : m_dc(dc) {
    const Affine mapping = FrameOnRect(header, rect).Then(LogicalToDevice(context.state));
    m_trace = context.trace.on;
    context.trace.on = false;  // the playing is one call, traced as such
    m_level = SaveDC(dc);
    if (!m_level) {
      context.trace.on = m_trace;
      return;
    }
    DcState& s = context.state;
    const DcState defaults;
    s.rop2 = defaults.rop2;
    s.polyFillMode = defaults.polyFillMode;
    s.bkMode = defaults.bkMode;
    s.stretchBltMode = defaults.stretchBltMode;
    // Records play in GM_ADVANCED from the first, as Windows plays them:
    // shape boxes are stored right and bottom included, and a world
    // transform record needs no mode record before it.
    s.graphicsMode = GM_ADVANCED;
    s.mapMode = defaults.mapMode;
    s.arcDirection = defaults.arcDirection;
    s.bkColor = defaults.bkColor;
    s.textColor = defaults.textColor;
    s.textAlign = defaults.textAlign;
    s.textCharacterExtra = defaults.textCharacterExtra;
    s.world = defaults.world;
    s.windowOrg = defaults.windowOrg;
    s.windowExt = defaults.windowExt;
    s.viewportOrg = defaults.viewportOrg;
    s.viewportExt = defaults.viewportExt;
    s.miterLimit = defaults.miterLimit;
    s.currentPos = defaults.currentPos;
    s.brushOrg = defaults.brushOrg;
    s.path = PathData();
    s.playback.active = true;
    s.playback.m11 = mapping.m11;
    s.playback.m12 = mapping.m12;
    s.playback.m21 = mapping.m21;
    s.playback.m22 = mapping.m22;
    s.playback.dx = mapping.dx;
    s.playback.dy = mapping.dy;
    s.playback.reference = DeviceInfo();
    s.playback.reference.horzRes = header.szlDevice.cx;
    s.playback.reference.vertRes = header.szlDevice.cy;
    s.playback.reference.horzSizeMm = header.szlMillimeters.cx;
    s.playback.reference.vertSizeMm = header.szlMillimeters.cy;
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
  }
  ~PlayingSetup() {
    if (!m_level) return;
    RestoreDC(m_dc, m_level);
    if (DeviceContext* context = LookupDC(m_dc)) context->trace.on = m_trace;
  }
  PlayingSetup(const PlayingSetup&) = delete;
  PlayingSetup& operator=(const PlayingSetup&) = delete;

  bool Ready() const { return m_level != 0; }

 private:
  HDC m_dc;
  int m_level = 0;
  bool m_trace = false;
};

// The metafile's object table: entry 0 the metafile, then nHandles - 1
// entries for its objects.
std::vector<HGDIOBJ> TableFor(HENHMETAFILE metafile, const ENHMETAHEADER& header) {
  std::vector<HGDIOBJ> table(std::max<size_t>(header.nHandles, 1), nullptr);
  table[0] = metafile;
  return table;
}

// Calls `visit(record)` for each record of checked metafile bytes, in
// order, until it returns false; returns whether every call returned true.
template <typename Visit>
bool EachRecord(const std::vector<uint8_t>& bytes, Visit&& visit) {
  for (size_t at = 0; at + 8 <= bytes.size();) {
    uint32_t size;
    memcpy(&size, bytes.data() + at + 4, sizeof size);
    if (size < 8 || size > bytes.size() - at) return false;  // checked when the metafile was made
    if (!visit(RecordView(bytes.data() + at, size), reinterpret_cast<const ENHMETARECORD*>(bytes.data() + at)))
      return false;
    at += size;
  }
  return true;
}

}  // namespace

extern "C" {

BOOL WINAPI PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect) {
  return DcCall(dc, "PlayEnhMetaFile")
      .Object("metafile", metafile)
      .Rect("rect", rect)
      .Run(FALSE, [&](DeviceContext& context) -> BOOL {
        const EnhMetafile* emf = Lookup<EnhMetafile>(metafile, ObjectKind::EnhMetafile);
        if (!emf) return InvalidHandle(FALSE);
        if (!rect) return InvalidParameter(FALSE);
        if (context.IsMetafile()) return Unsupported();
        const std::vector<uint8_t>& bytes = emf->Bytes();
        const ENHMETAHEADER header = HeaderOf(bytes);
        std::vector<HGDIOBJ> table = TableFor(metafile, header);
        MetafilePlayer player(dc, reinterpret_cast<HANDLETABLE*>(table.data()), table.size(), true);
        bool all = true;
        {
          PlayingSetup setup(context, dc, header, *rect);
          if (!setup.Ready()) return FALSE;
          EachRecord(bytes, [&](const RecordView& record, const ENHMETARECORD*) {
            if (!player.Play(record)) all = false;
            return record.Type() != EMR_EOF;
          });
        }
        player.DeleteObjects();  // now that the DC holds none of them
        if (all) return TRUE;
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
      });
}

BOOL WINAPI EnumEnhMetaFile(HDC dc, HENHMETAFILE metafile, ENHMFENUMPROC callback, LPVOID data, const RECT* rect) {
  // The callbacks see a copy of the records, so that one may delete the
  // metafile while the enumeration goes on.
  auto enumerate = [&](DeviceContext* context) -> BOOL {
    const EnhMetafile* emf = Lookup<EnhMetafile>(metafile, ObjectKind::EnhMetafile);
    if (!emf) return InvalidHandle(FALSE);
    if (!callback || (context && !rect)) return InvalidParameter(FALSE);
    if (context && context->IsMetafile()) return Unsupported();
    const std::vector<uint8_t> bytes = emf->Bytes();
    const ENHMETAHEADER header = HeaderOf(bytes);
    std::vector<HGDIOBJ> table = TableFor(metafile, header);
    HANDLETABLE* handles = reinterpret_cast<HANDLETABLE*>(table.data());
    const int count = static_cast<int>(table.size());
    auto visit = [&](const RecordView&, const ENHMETARECORD* record) {
      return callback(dc, handles, record, count, reinterpret_cast<LPARAM>(data)) != 0;
    };
    if (!context) return EachRecord(bytes, visit);
    MetafilePlayer player(dc, handles, table.size(), true);
    bool all;
    {
      PlayingSetup setup(*context, dc, header, *rect);
      if (!setup.Ready()) return FALSE;
      all = EachRecord(bytes, visit);
    }
    player.DeleteObjects();
    return all;
  };
  if (!dc) return Guarded(FALSE, [&] { return enumerate(nullptr); });
  return DcCall(dc, "EnumEnhMetaFile")
      .Object("metafile", metafile)
      .Rect("rect", rect)
      .Run(FALSE, [&](DeviceContext& context) { return enumerate(&context); });
}

BOOL WINAPI PlayEnhMetaFileRecord(HDC dc, LPHANDLETABLE table, const ENHMETARECORD* record, UINT handles) {
  return DcCall(dc, "PlayEnhMetaFileRecord").Run(FALSE, [&](DeviceContext&) -> BOOL {
    if (!table || !record) return InvalidParameter(FALSE);
    const uint32_t size = record->nSize;
    bool played = false;
    if (size >= 8 && size % 4 == 0) {
      const RecordView view(reinterpret_cast<const uint8_t*>(record), size);
      if (MetafilePlayer* playing = MetafilePlayer::Active(dc, table)) {
        played = playing->Play(view);
      } else {
        MetafilePlayer alone(dc, table, handles, false);
        played = alone.Play(view);
      }
    }
    if (played) return TRUE;
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  });
}

}  // extern "C"
