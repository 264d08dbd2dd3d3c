#include "gdi/printer.h"

#include <stdlib.h>
#include <string.h>

#include <new>

#include "gdi/device_context.h"
#include "gdi/entry_point.h"
#include "gdi/page_setup.h"
#include "gdi/png_file.h"
#include "kernel/path.h"
#include "kernel/utf16.h"

namespace gdi {
namespace {

bool EqualsIgnoringCase(const char16_t* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char16_t ca = *a >= u'a' && *a <= u'z' ? char16_t(*a - 32) : *a;
    char cb = *b >= 'a' && *b <= 'z' ? char(*b - 32) : *b;
    if (ca != char16_t(cb)) return false;
  }
  return *a == 0 && *b == 0;
}

bool EndsWithPng(const std::string& s) {
  if (s.size() < 4) return false;
  std::string tail = s.substr(s.size() - 4);
  for (char& c : tail) c = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
  return tail == ".png";
}

std::string OutputFolder() {
  const char* folder = getenv("VEP_PRINTER_OUTPUT");
  if (folder && *folder) return std::string(folder) + "/";
  return std::string();
}

bool WritePage(PrintJob& job) {
  ++job.pageNumber;
  std::string path = job.outputStem + "-" + std::to_string(job.pageNumber) + ".png";
  return WritePng(*job.page, path);
}

int g_nextJobId = 1;

}  // namespace

std::string PageFileStem(const DOCINFOW& info, DWORD& error) {
  error = ERROR_SUCCESS;
  if (info.lpszOutput && info.lpszOutput[0]) {
    std::string path;
    error = kernel::ToLinuxPath(info.lpszOutput, path);
    if (error != ERROR_SUCCESS) return std::string();
    if (EndsWithPng(path)) path.resize(path.size() - 4);
    if (path.empty() || path.back() == '/') {
      error = ERROR_INVALID_NAME;
      return std::string();
    }
    return path;
  }
  std::string name;
  if (info.lpszDocName)
    for (const char16_t* p = info.lpszDocName; *p; ++p) {
      char16_t c = *p;
      bool keep = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
                  c == u'-' || c == u'_';
      name.push_back(keep ? static_cast<char>(c) : '_');
      if (name.size() >= 200) break;
    }
  if (name.empty() || name == "." || name == "..") name = "document";
  return OutputFolder() + name;
}

bool EndPrintJob(DeviceContext& dc, bool keepPage) {
  PrintJob& job = *dc.printJob;
  bool ok = true;
  if (job.inPage && keepPage && job.page) ok = WritePage(job);
  job.page.reset();
  job.inPage = false;
  job.inDocument = false;
  return ok;
}

}  // namespace gdi

using namespace gdi;

extern "C" {

HDC WINAPI CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const DEVMODEW* devMode) {
  (void)port;
  if ((driver && !EqualsIgnoringCase(driver, "WINSPOOL")) || !device || !device[0]) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  PageSetup page;
  DWORD error = ReadPageSetup(devMode, page);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return nullptr;
  }
  auto context = std::unique_ptr<DeviceContext>(new (std::nothrow) DeviceContext(ObjectKind::DC));
  auto job = std::unique_ptr<PrintJob>(new (std::nothrow) PrintJob);
  if (!context || !job) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  job->printerName = device;
  context->printJob = std::move(job);
  DeviceInfo& d = context->device;
  d.technology = DT_RASPRINTER;
  d.dpiX = page.dpiX;
  d.dpiY = page.dpiY;
  d.horzRes = d.physicalWidth = page.widthPx;
  d.vertRes = d.physicalHeight = page.heightPx;
  d.horzSizeMm = (page.widthTenthsMm + 5) / 10;
  d.vertSizeMm = (page.heightTenthsMm + 5) / 10;
  d.offsetX = d.offsetY = 0;
  DeviceContext* added = AddDC(std::move(context));
  return added ? added->handle : nullptr;
}

int WINAPI StartDocW(HDC dc, const DOCINFOW* info) {
  return DcCall(dc, "StartDocW").DocInfo("info", info).Run(SP_ERROR, [&](DeviceContext& c) {
    if (!c.printJob || !info || c.printJob->inDocument) return InvalidParameter(SP_ERROR);
    DWORD error;
    std::string stem = PageFileStem(*info, error);
    if (error != ERROR_SUCCESS) {
      SetLastError(error);
      return SP_ERROR;
    }
    PrintJob& job = *c.printJob;
    job.outputStem = stem;
    job.inDocument = true;
    job.pageNumber = 0;
    job.jobId = g_nextJobId++;
    return job.jobId;
  });
}

int WINAPI StartPage(HDC dc) {
  return DcCall(dc, "StartPage").Run(SP_ERROR, [](DeviceContext& c) {
    if (!c.printJob || !c.printJob->inDocument || c.printJob->inPage) return InvalidParameter(SP_ERROR);
    PrintJob& job = *c.printJob;
    job.page = MakeBitmap(c.device.physicalWidth, c.device.physicalHeight, 32, 4);
    if (!job.page) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return SP_ERROR;
    }
    memset(job.page->bits, 0xFF, job.page->storage.size());
    for (size_t i = 3; i < job.page->storage.size(); i += 4) job.page->bits[i] = 0;
    job.inPage = true;
    return 1;
  });
}

int WINAPI EndPage(HDC dc) {
  return DcCall(dc, "EndPage").Run(SP_ERROR, [](DeviceContext& c) {
    if (!c.printJob || !c.printJob->inPage) return InvalidParameter(SP_ERROR);
    PrintJob& job = *c.printJob;
    bool ok = WritePage(job);
    job.page.reset();
    job.inPage = false;
    if (!ok) {
      SetLastError(ERROR_GEN_FAILURE);
      return SP_ERROR;
    }
    return 1;
  });
}

int WINAPI EndDoc(HDC dc) {
  return DcCall(dc, "EndDoc").Run(SP_ERROR, [](DeviceContext& c) {
    if (!c.printJob || !c.printJob->inDocument) return InvalidParameter(SP_ERROR);
    // A page still open is ended with the document rather than lost.
    if (!EndPrintJob(c, /*keepPage=*/true)) {
      SetLastError(ERROR_GEN_FAILURE);
      return SP_ERROR;
    }
    return 1;
  });
}

int WINAPI AbortDoc(HDC dc) {
  return DcCall(dc, "AbortDoc").Run(SP_ERROR, [](DeviceContext& c) {
    if (!c.printJob || !c.printJob->inDocument) return InvalidParameter(SP_ERROR);
    EndPrintJob(c, /*keepPage=*/false);
    return 1;
  });
}

}  // extern "C"
