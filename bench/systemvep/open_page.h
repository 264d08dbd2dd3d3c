// A page of the virtual printer at 300 dpi, started for a benchmark and left
// open for its whole run: drawing piles up on it and nothing is printed
// (the document is aborted when the page goes).
#pragma once

#include "windows.h"

class OpenPage {
 public:
  // `output`: the document's output name, where its pages would go.
  OpenPage(short paperSize, const char16_t* output) {
    DEVMODEW dm = {};
    dm.dmSize = sizeof(DEVMODEW);
    dm.dmFields = DM_PAPERSIZE | DM_PRINTQUALITY;
    dm.dmPaperSize = paperSize;
    dm.dmPrintQuality = 300;
    m_dc = CreateDCW(TEXT("WINSPOOL"), TEXT("Bench printer"), nullptr, &dm);
    const DOCINFOW doc = {sizeof(DOCINFOW), u"bench", output, nullptr, 0};
    StartDocW(m_dc, &doc);
    StartPage(m_dc);
  }
  ~OpenPage() {
    AbortDoc(m_dc);
    DeleteDC(m_dc);
  }
  OpenPage(const OpenPage&) = delete;
  OpenPage& operator=(const OpenPage&) = delete;

  HDC dc() const { return m_dc; }
  int width() const { return GetDeviceCaps(m_dc, HORZRES); }
  int height() const { return GetDeviceCaps(m_dc, VERTRES); }

 private:
  HDC m_dc = nullptr;
};
