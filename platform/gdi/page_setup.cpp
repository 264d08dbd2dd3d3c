#include "gdi/page_setup.h"

#include "gdi/bitmap.h"

namespace gdi {
namespace {

struct PaperSize {
  short code;
  int widthTenthsMm;
  int heightTenthsMm;
};

constexpr PaperSize kPapers[] = {
    {DMPAPER_A0, 8410, 11890},    {DMPAPER_A1, 5940, 8410},    {DMPAPER_A2, 4200, 5940},
    {DMPAPER_A3, 2970, 4200},     {DMPAPER_A4, 2100, 2970},    {DMPAPER_A5, 1480, 2100},
    {DMPAPER_LETTER, 2159, 2794}, {DMPAPER_LEGAL, 2159, 3556}, {DMPAPER_TABLOID, 2794, 4318},
};

constexpr int kMaxDpi = 9600;

// Tenths of a millimetre at `dpi` to whole pixels, rounded to nearest.
int ToPixels(int tenthsMm, int dpi) {
  long long scaled = static_cast<long long>(tenthsMm) * dpi;
  return static_cast<int>((scaled * 2 + 254) / 508);
}

}  // namespace

DWORD ReadPageSetup(const DEVMODEW* devMode, PageSetup& page) {
  page = PageSetup{};
  bool landscape = false;
  if (devMode) {
    DWORD fields = devMode->dmFields;
    if (fields & DM_PAPERSIZE) {
      const PaperSize* found = nullptr;
      for (const PaperSize& p : kPapers)
        if (p.code == devMode->dmPaperSize) found = &p;
      if (!found) return ERROR_INVALID_PARAMETER;
      page.widthTenthsMm = found->widthTenthsMm;
      page.heightTenthsMm = found->heightTenthsMm;
    }
    if (fields & DM_PAPERLENGTH) {
      if (devMode->dmPaperLength <= 0) return ERROR_INVALID_PARAMETER;
      page.heightTenthsMm = devMode->dmPaperLength;
    }
    if (fields & DM_PAPERWIDTH) {
      if (devMode->dmPaperWidth <= 0) return ERROR_INVALID_PARAMETER;
      page.widthTenthsMm = devMode->dmPaperWidth;
    }
    if (fields & DM_PRINTQUALITY) {
      int q = devMode->dmPrintQuality;
      switch (q) {
        case DMRES_DRAFT:
          q = 150;
          break;
        case DMRES_LOW:
          q = 200;
          break;
        case DMRES_MEDIUM:
          q = 300;
          break;
        case DMRES_HIGH:
          q = 600;
          break;
        default:
          if (q <= 0) return ERROR_INVALID_PARAMETER;
      }
      page.dpiX = page.dpiY = q;
    }
    if ((fields & DM_YRESOLUTION) && devMode->dmYResolution > 0) page.dpiY = devMode->dmYResolution;
    if (fields & DM_ORIENTATION) {
      if (devMode->dmOrientation == DMORIENT_LANDSCAPE)
        landscape = true;
      else if (devMode->dmOrientation != DMORIENT_PORTRAIT)
        return ERROR_INVALID_PARAMETER;
    }
  }
  if (page.dpiX > kMaxDpi || page.dpiY > kMaxDpi) return ERROR_INVALID_PARAMETER;
  if (landscape) {
    int w = page.widthTenthsMm;
    page.widthTenthsMm = page.heightTenthsMm;
    page.heightTenthsMm = w;
  }
  page.widthPx = ToPixels(page.widthTenthsMm, page.dpiX);
  page.heightPx = ToPixels(page.heightTenthsMm, page.dpiY);
  if (page.widthPx <= 0 || page.heightPx <= 0) return ERROR_INVALID_PARAMETER;
  uint64_t bytes = static_cast<uint64_t>(page.widthPx) * static_cast<uint64_t>(page.heightPx) * 4;
  if (bytes > kMaxSurfaceBytes) return ERROR_NOT_ENOUGH_MEMORY;
  return ERROR_SUCCESS;
}

}  // namespace gdi
