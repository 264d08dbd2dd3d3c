// vepplot: the stand-in host application. It loads the plot driver module,
// registers its drivers, lists them, runs a plot job with the system
// driver on the virtual printer and gives the drivers back.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "device_function_table.h"
#include "driver_dev_mode.h"
#include "driver_module.h"
#include "driver_protocol.h"
#include "host_registry.h"
#include "plot_device.h"
#include "qm_driver.h"
#include "wide_text.h"
#include "windows.h"

namespace {

// The virtual printer's sheet: A4 portrait at 300 dpi.
DEVMODEW PrinterSheet() {
  DEVMODEW dm = {};
  const char16_t name[] = u"vepplot printer";
  memcpy(dm.dmDeviceName, name, sizeof(name));
  dm.dmSize = sizeof(DEVMODEW);
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PRINTQUALITY;
  dm.dmOrientation = DMORIENT_PORTRAIT;
  dm.dmPaperSize = DMPAPER_A4;
  dm.dmPrintQuality = 300;
  return dm;
}

void PrintDriver(int number, QM_Driver* driver) {
  printf("driver %d: %s, file %s, version %s\n", number, Narrow(driver->GetDisplayName()).c_str(),
         Narrow(driver->GetFileName()).c_str(), Narrow(driver->GetVersion()).c_str());
  HGLOBAL handle = driver->GetDefaultDevMode();
  const DriverDevMode* block = static_cast<const DriverDevMode*>(GlobalLock(handle));
  if (!block) {
    printf("  default settings: none\n");
    return;
  }
  char16_t name[CCHDEVICENAME + 1] = {};
  memcpy(name, block->devMode.dmDeviceName, sizeof(block->devMode.dmDeviceName));
  printf("  default settings: device \"%s\", resolution %d x %d dpi\n", Narrow(name).c_str(),
         block->devMode.dmPrintQuality, block->devMode.dmYResolution);
  GlobalUnlock(handle);
}

QM_Driver* FindSystemDriver(const HostRegistry& registry) {
  for (QM_Driver* driver : registry.drivers())
    if (Narrow(driver->GetDisplayName()) == Narrow(kSystemDriverDisplayName)) return driver;
  return nullptr;
}

// Attaches the driver, hands over a printer device context and the option
// file, reports the device, detaches. 0 on success, else an exit code.
int RunPlotJob(QM_Driver* driver, const CommandLine& line) {
  std::u16string port = Widen(line.port);
  std::u16string options = Widen(line.optionFile);
  if (options.size() >= static_cast<size_t>(kEscapeOptionFile)) {
    fprintf(stderr, "vepplot: option file path longer than %d characters\n", kEscapeOptionFile - 1);
    return 2;
  }
  DEVMODEW sheet = PrinterSheet();
  HDC printer = CreateDCW(u"WINSPOOL", sheet.dmDeviceName, nullptr, &sheet);
  if (!printer) {
    fprintf(stderr, "vepplot: the virtual printer gave no device context\n");
    return 1;
  }

  PlotDevice device = {};
  device.portName = port.empty() ? nullptr : port.c_str();
  driver->AttachDevice(&device);
  printf("attached %s to port %s\n", Narrow(driver->GetDisplayName()).c_str(),
         port.empty() ? "(none)" : ("\"" + line.port + "\"").c_str());
  DeviceFunctionTable* functions = device.functions;
  if (functions && functions->escape) {
    functions->escape(&device, kEscapeCode, kEscapeDeviceContext, &printer);
    if (!options.empty()) {
      char16_t path[kEscapeOptionFile] = {};
      memcpy(path, options.c_str(), options.size() * sizeof(char16_t));
      functions->escape(&device, kEscapeCode, kEscapeOptionFile, path);
      printf("option file: %s\n", line.optionFile.c_str());
    }
  }
  if (functions && functions->getDeviceCaps) {
    printf("printer: %d x %d pixels at %d x %d dpi\n", functions->getDeviceCaps(&device, HORZRES),
           functions->getDeviceCaps(&device, VERTRES), functions->getDeviceCaps(&device, LOGPIXELSX),
           functions->getDeviceCaps(&device, LOGPIXELSY));
  }
  driver->DetachDevice(&device);
  printf("detached %s\n", Narrow(driver->GetDisplayName()).c_str());
  DeleteDC(printer);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(argc, argv, &line, &error)) {
    fprintf(stderr, "vepplot: %s\n%s", error.c_str(), Usage());
    return 2;
  }
  if (line.help) {
    fputs(Usage(), stdout);
    return 0;
  }

  DriverModule module;
  if (!module.Load(ExecutableFolder() + "/SystemVEP.so")) {
    fprintf(stderr, "vepplot: %s\n", module.error().c_str());
    return 1;
  }
  HostRegistry registry;
  if (module.entryPoint()(kRegisterDrivers, &registry) != 1) {
    fprintf(stderr, "vepplot: the module did not register its drivers\n");
    return 1;
  }
  int number = 0;
  for (QM_Driver* driver : registry.drivers()) PrintDriver(++number, driver);

  int status = 0;
  if (QM_Driver* system = FindSystemDriver(registry)) {
    status = RunPlotJob(system, line);
  } else {
    fprintf(stderr, "vepplot: the module offered no system driver\n");
    status = 1;
  }

  std::vector<QM_Driver*> drivers = registry.drivers();
  for (QM_Driver* driver : drivers) {
    DriverRemoval removal = {&registry, driver};
    module.entryPoint()(kUnregisterDriver, &removal);
  }
  printf("unregistered %zu drivers, %zu left\n", drivers.size(), registry.drivers().size());
  return status;
}
