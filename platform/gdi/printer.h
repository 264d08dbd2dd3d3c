// The virtual printer: a DC made by CreateDCW(TEXT("WINSPOOL"), name,
// nullptr, devmode) draws on one page at a time, and every page ended with
// EndPage is written as a PNG file.
//
// Page files: with a DOCINFOW lpszOutput of "plan.png" the pages are
// "plan-1.png", "plan-2.png", ... (a trailing ".png", in any case, is
// replaced; any other name gets "-N.png" added). Without lpszOutput the
// pages go into the printer's output folder, the folder named by the
// environment variable VEP_PRINTER_OUTPUT or else the current directory,
// as "<document name>-N.png", the document name's characters other than
// letters, digits, '.', '-' and '_' replaced by '_' ("document" when it has
// none).
#pragma once

#include <memory>
#include <string>

#include "gdi/bitmap.h"

namespace gdi {

class DeviceContext;

struct PrintJob {
  std::u16string printerName;
  bool inDocument = false;
  bool inPage = false;
  int jobId = 0;
  int pageNumber = 0;      // pages ended so far in this document
  std::string outputStem;  // page N goes to outputStem + "-N.png"
  std::unique_ptr<Bitmap> page;
};

// The file stem pages of a document go to, from its DOCINFOW, or an empty
// string (and the Windows error code in `error`) when lpszOutput cannot be
// used.
std::string PageFileStem(const DOCINFOW& info, DWORD& error);

// Ends the DC's document: writes the open page when `keepPage`, discards
// it otherwise. Returns false when writing failed.
bool EndPrintJob(DeviceContext& dc, bool keepPage);

}  // namespace gdi
