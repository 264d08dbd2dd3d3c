// PlotJob: one plot job run end to end as the host runs it, for the tests
// of everything that reaches the printed page. The job attaches the system
// driver to a PlotDevice, hands over a virtual printer DC of a small page
// and an option file, lets the test draw through the device function table,
// detaches (Close plays, dumps or does nothing, by the options), and reads
// the printed PNG pages back as pixels.
//
// Printer.ini (the inside clip) is read by Open from the folder of the
// running program. The job writes it there, with the inside clip on or off
// as asked, under an exclusive lock on a file beside it, and removes it
// once Open has read it: test processes of one program running at the same
// time then never read each other's file. Tests that use the inside clip
// are best built into a folder of their own, so that no other program's
// Open meets the file.
//
// Uses the host's interfaces (PlotDevice, DeviceFunctionTable, the escape
// codes), CSystemVEPDriver and the platform only; a test program including
// it links the module (systemvep_objects) and libpng (PkgConfig::PNG).
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "driver/system_driver.h"
#include "driver_protocol.h"
#include "plot_device.h"
#include "support/png_reader.h"
#include "support/temp_folder.h"
#include "windows.h"

// The job's options: the option file's four keys, and Printer.ini's
// USEINSIDECLIP.
struct PlotOptions {
  bool bridge = false;
  bool grillwork = false;
  bool autodither = false;
  int dump = 0;
  bool insideClip = false;
};

// A printer's DEVMODEW of a paper of width x length tenths of a millimetre
// at `dpi` (200 x 150 at 300 dpi is 236 x 177 pixels).
inline DEVMODEW SmallPaper(short widthTenthsMm, short lengthTenthsMm, short dpi) {
  DEVMODEW dm = {};
  dm.dmSize = sizeof(DEVMODEW);
  dm.dmFields = DM_PAPERWIDTH | DM_PAPERLENGTH | DM_PRINTQUALITY;
  dm.dmPaperWidth = widthTenthsMm;
  dm.dmPaperLength = lengthTenthsMm;
  dm.dmPrintQuality = dpi;
  return dm;
}

// A virtual printer DC of that paper; null when its page cannot be made.
inline HDC VirtualPrinter(const DEVMODEW& paper) {
  return CreateDCW(TEXT("WINSPOOL"), TEXT("Plotter"), nullptr, &paper);
}

// The folder of the running program, where Open looks for Printer.ini.
inline std::string ProgramFolder() {
  std::error_code ignored;
  return std::filesystem::canonical("/proc/self/exe", ignored).parent_path().string();
}

// Printer.ini beside the program with the inside clip on or off, for as
// long as the object lives, under an exclusive lock that other processes
// using this class wait for.
class ScopedPrinterIni {
 public:
  explicit ScopedPrinterIni(bool insideClip) : m_path(ProgramFolder() + "/Printer.ini") {
    m_lock = open((m_path + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    if (m_lock >= 0) flock(m_lock, LOCK_EX);
    std::ofstream(m_path, std::ios::binary) << "[CLIPMODE]\r\nUSEINSIDECLIP=" << (insideClip ? 1 : 0) << "\r\n";
  }
  ~ScopedPrinterIni() {
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
    if (m_lock >= 0) {
      flock(m_lock, LOCK_UN);
      close(m_lock);
    }
  }
  ScopedPrinterIni(const ScopedPrinterIni&) = delete;
  ScopedPrinterIni& operator=(const ScopedPrinterIni&) = delete;

 private:
  std::string m_path;
  int m_lock = -1;
};

// The number of pixels that differ between two pages; -1 when their sizes
// differ.
inline int DifferingPixels(const PngPixels& a, const PngPixels& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int differing = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) differing += a.At(x, y) != b.At(x, y);
  return differing;
}

// The number of pixels of a colour (0x00RRGGBB).
inline int PixelsOf(const PngPixels& page, uint32_t color) {
  int count = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) count += page.At(x, y) == color;
  return count;
}

// A page's pixels written as rows of '#' (not white) and '.' (white), for
// the tests of small pages.
inline std::string PageRows(const PngPixels& page) {
  std::string rows;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) rows += page.At(x, y) == 0xFFFFFF ? '.' : '#';
    rows += '\n';
  }
  return rows;
}

class PlotJob {
 public:
  // Makes the printer DC, attaches the driver (Open reads Printer.ini as
  // `options` asks), and hands over the DC and an option file. The
  // document's pages are to go to folder/<stem>-N.png (see DocInfo).
  PlotJob(const TempFolder& folder, const DEVMODEW& paper, const PlotOptions& options, const std::string& stem = "plot")
      : m_folder(folder), m_stem(stem), m_output(Wide(folder.File(stem + ".png"))) {
    m_dc = VirtualPrinter(paper);
    {
      ScopedPrinterIni ini(options.insideClip);
      m_attached = m_driver.AttachDevice(&m_device) == 1;
    }
    if (!m_attached) return;
    table = m_device.functions;
    table->escape(&m_device, kEscapeCode, kEscapeDeviceContext, &m_dc);
    const std::string optionFile =
        folder.Write("options-" + stem + ".ini", "[Optimize]\r\nautodither=" + std::to_string(options.autodither) +
                                                     "\r\ngrillwork=" + std::to_string(options.grillwork) +
                                                     "\r\nbridge=" + std::to_string(options.bridge) +
                                                     "\r\ndump=" + std::to_string(options.dump) + "\r\n");
    std::u16string path = Wide(optionFile);
    path.resize(kEscapeOptionFile / sizeof(WCHAR));  // 200 bytes, zero-terminated
    if (path.back() == 0) table->escape(&m_device, kEscapeCode, kEscapeOptionFile, path.data());
  }
  ~PlotJob() {
    Detach();
    if (m_dc) DeleteDC(m_dc);
  }
  PlotJob(const PlotJob&) = delete;
  PlotJob& operator=(const PlotJob&) = delete;

  // The driver is attached and the job open.
  bool attached() const { return m_attached; }
  PlotDevice* device() { return &m_device; }
  HDC dc() const { return m_dc; }
  // The document's DOCINFOW: named after the stem, its pages going to the
  // test's folder.
  DOCINFOW DocInfo() const { return {sizeof(DOCINFOW), u"plot", m_output.c_str(), nullptr, 0}; }

  // Detaches the driver, which closes the job (once).
  void Detach() {
    if (!m_attached) return;
    m_driver.DetachDevice(&m_device);
    m_attached = false;
  }

  // Page `n` (from 1) as printed; false when it was not.
  bool ReadPage(int n, PngPixels* page) const {
    return ReadPng(m_folder.File(m_stem + "-" + std::to_string(n) + ".png"), *page);
  }
  // The number of pages printed: page files from 1 on.
  int PagesPrinted() const {
    int n = 0;
    while (std::filesystem::exists(m_folder.File(m_stem + "-" + std::to_string(n + 1) + ".png"))) ++n;
    return n;
  }

  DeviceFunctionTable* table = nullptr;

 private:
  const TempFolder& m_folder;
  std::string m_stem;
  std::u16string m_output;
  HDC m_dc = nullptr;
  CSystemVEPDriver m_driver;
  PlotDevice m_device{};
  bool m_attached = false;
};
