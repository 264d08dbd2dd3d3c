// Device contexts: the state a DC carries (selected objects, modes,
// colours, transforms, clip, path, current position), the stack SaveDC and
// RestoreDC keep, and the surface it draws on. A memory DC draws on the
// bitmap selected into it; a printer DC on the page it holds between
// StartPage and EndPage; a metafile DC has no surface and records the calls
// made on it instead.
#pragma once

#include <memory>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/call_trace.h"
#include "gdi/handle_table.h"
#include "gdi/path_data.h"
#include "raster/region.h"

namespace gdi {

// What GetDeviceCaps answers: the device a DC belongs to.
struct DeviceInfo {
  int technology = DT_RASDISPLAY;
  int horzRes = 0;  // printable pixels
  int vertRes = 0;
  int horzSizeMm = 0;  // printable size in millimetres
  int vertSizeMm = 0;
  int dpiX = 96;
  int dpiY = 96;
  int physicalWidth = 0;  // whole sheet, pixels
  int physicalHeight = 0;
  int offsetX = 0;  // printable area from the sheet's corner, pixels
  int offsetY = 0;
};

// The display a DC made from no device stands for.
DeviceInfo DisplayDevice();

// While a metafile plays on a DC: the mapping from the metafile's
// reference device pixels to this DC's device pixels (the picture's frame
// on the destination rectangle, then the DC's own transform as the playing
// found it), applied after the DC's world and page transforms, and the
// reference device that the fixed mapping modes measure.
struct PlaybackMapping {
  bool active = false;
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  DeviceInfo reference;
};

struct DcState {
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;  // memory DCs only
  int rop2 = R2_COPYPEN;
  int polyFillMode = ALTERNATE;
  int bkMode = OPAQUE;
  int stretchBltMode = BLACKONWHITE;
  int graphicsMode = GM_COMPATIBLE;
  int mapMode = MM_TEXT;
  int arcDirection = AD_COUNTERCLOCKWISE;
  COLORREF bkColor = 0x00FFFFFF;
  COLORREF textColor = 0x00000000;
  COLORREF dcBrushColor = 0x00FFFFFF;
  COLORREF dcPenColor = 0x00000000;
  UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
  int textCharacterExtra = 0;  // logical units added after each character
  XFORM world = {1, 0, 0, 1, 0, 0};
  POINT windowOrg = {0, 0};
  SIZE windowExt = {1, 1};
  POINT viewportOrg = {0, 0};
  SIZE viewportExt = {1, 1};
  FLOAT miterLimit = 10.0f;
  POINT currentPos = {0, 0};
  POINT brushOrg = {0, 0};
  // The clip in device pixels; null means no clip region (the whole surface).
  std::shared_ptr<const raster::Region> clip;
  PathData path;
  PlaybackMapping playback;
};

struct PrintJob;
class MetafileRecorder;

class DeviceContext : public GdiObject {
 public:
  explicit DeviceContext(ObjectKind kind);
  ~DeviceContext() override;

  bool IsMemory() const { return kind() == ObjectKind::MemDC; }
  bool IsPrinter() const { return printJob != nullptr; }
  bool IsMetafile() const { return recorder != nullptr; }

  // The surface drawing goes to: the selected bitmap, or the printer's
  // page; null while a printer has no page started.
  Bitmap* Surface() const;
  // The device's whole area in pixels: the surface's, for a printer
  // without a page its sheet's, for a metafile DC its reference device's.
  RECT Bounds() const;

  HDC handle = nullptr;
  DeviceInfo device;
  DcState state;
  std::vector<DcState> saved;  // SaveDC stack, oldest first
  CallTrace trace;
  std::unique_ptr<PrintJob> printJob;          // printer DCs only
  std::unique_ptr<MetafileRecorder> recorder;  // metafile DCs only
};

// The live DC behind a handle, or null.
DeviceContext* LookupDC(HDC dc);

// Selection bookkeeping: every state (current or saved) that names an object
// holds one count on it, so that DeleteObject refuses an object a DC may
// still draw with or restore.
void RetainState(const DcState& state);
void ReleaseState(const DcState& state);

// Stores a new DC in the handle table with the stock objects selected.
// Returns null when the table is full.
DeviceContext* AddDC(std::unique_ptr<DeviceContext> dc);

}  // namespace gdi
