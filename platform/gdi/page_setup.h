// The virtual printer's sheet: its size and resolution, read from a
// DEVMODEW.
//
// Fields are read only when their dmFields bit is set:
// - DM_PAPERSIZE: DMPAPER_A0 to DMPAPER_A5, DMPAPER_LETTER, DMPAPER_LEGAL,
//   DMPAPER_TABLOID. Any other value is refused.
// - DM_PAPERLENGTH and DM_PAPERWIDTH (tenths of a millimetre, both
//   positive): a custom sheet, which wins over dmPaperSize. One of the
//   two alone changes that side of the sheet dmPaperSize (or the default)
//   gives. A value of 0 or less is refused.
// - DM_PRINTQUALITY: a positive value is the resolution in dots per inch;
//   DMRES_DRAFT gives 150, DMRES_LOW 200, DMRES_MEDIUM 300, DMRES_HIGH 600.
//   Other values of 0 or less are refused.
// - DM_YRESOLUTION: a positive dmYResolution is the vertical resolution;
//   without it the vertical resolution is the horizontal one.
// - DM_ORIENTATION: DMORIENT_LANDSCAPE swaps the sheet's sides.
// A null DEVMODEW, or fields left out, give an A4 sheet, portrait, at 300
// dots per inch. Resolutions above 9600 dpi are refused. The sheet has no
// unprintable margin: the printable area is the whole sheet.
#pragma once

#include "windows.h"

namespace gdi {

struct PageSetup {
  int widthTenthsMm = 2100;
  int heightTenthsMm = 2970;
  int dpiX = 300;
  int dpiY = 300;
  int widthPx = 0;  // the sheet in pixels
  int heightPx = 0;
};

// Reads the sheet of `devMode` into `page`. Returns ERROR_SUCCESS, or
// ERROR_INVALID_PARAMETER for a value it refuses, or
// ERROR_NOT_ENOUGH_MEMORY when the page in pixels would be larger than a
// 32-bit process can hold (kMaxSurfaceBytes, e.g. A0 at 1200 dpi).
DWORD ReadPageSetup(const DEVMODEW* devMode, PageSetup& page);

}  // namespace gdi
