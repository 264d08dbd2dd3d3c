// SystemVEP.so as a host uses it: loaded with dlopen, drivers registered
// through IT_Driver with a registry of the host's, one plot job on the
// virtual printer, drivers given back, module unloaded.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "afxwin.h"
#include "device_function_table.h"
#include "driver_protocol.h"
#include "driver_registry.h"
#include "plot_device.h"
#include "qm_driver.h"

namespace {

std::string ModulePath() {
  return (std::filesystem::canonical("/proc/self/exe").parent_path() / "SystemVEP.so").string();
}

class RecordingRegistry : public DriverRegistry {
 public:
  int HostOperation0() override { return 0; }
  int AddDriver(QM_Driver* driver) override {
    added.push_back(driver);
    return 1;
  }
  int RemoveDriver(QM_Driver* driver) override {
    removed.push_back(driver);
    return 1;
  }
  std::vector<QM_Driver*> added, removed;
};

TEST(ModuleLoad, ExportsOnlyTheEntryPoint) {
  FILE* pipe = popen(("nm -D --defined-only '" + ModulePath() + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> names;
  char line[512];
  while (fgets(line, sizeof(line), pipe)) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    names.insert(text.substr(text.rfind(' ') + 1));
  }
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(names, std::set<std::string>{kDriverEntryPointName});
}

TEST(ModuleLoad, HostRegistersRunsAJobAndUnregisters) {
  void* module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  DriverEntryPoint entry = reinterpret_cast<DriverEntryPoint>(dlsym(module, kDriverEntryPointName));
  ASSERT_NE(entry, nullptr);

  RecordingRegistry registry;
  ASSERT_EQ(entry(kRegisterDrivers, &registry), 1);
  ASSERT_EQ(registry.added.size(), 2u);
  QM_Driver* system = registry.added[0];
  EXPECT_EQ(std::u16string(system->GetDisplayName()), kSystemDriverDisplayName);
  EXPECT_EQ(std::u16string(registry.added[1]->GetDisplayName()), kInstructionDriverDisplayName);

  const GUID iid = {0x5B3A4DFA, 0x540C, 0x4EC3, {0xA4, 0x04, 0x5C, 0x51, 0xAD, 0x31, 0x78, 0x9A}};
  void* self = nullptr;
  EXPECT_EQ(system->QueryDriverInterface(&iid, &self), 1);
  EXPECT_EQ(self, static_cast<void*>(system));

  // The settings block crosses over in a handle of the shared platform.
  HGLOBAL defaults = registry.added[1]->GetDefaultDevMode();
  ASSERT_NE(defaults, nullptr);
  const DEVMODEW* dm = static_cast<const DEVMODEW*>(GlobalLock(defaults));
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(std::u16string(dm->dmDeviceName), u"NOVU InstructionVEP");
  EXPECT_EQ(dm->dmPrintQuality, 600);
  GlobalUnlock(defaults);

  PlotDevice device = {};
  device.portName = u"LPT1:";
  ASSERT_EQ(system->AttachDevice(&device), 1);
  ASSERT_NE(device.functions, nullptr);
  ASSERT_NE(device.context, nullptr);
  DeviceFunctionTable* f = device.functions;
  ASSERT_NE(f->escape, nullptr);
  ASSERT_NE(f->getDeviceCaps, nullptr);
  EXPECT_EQ(f->getDeviceCaps(&device, HORZRES), 0);

  DEVMODEW sheet = {};
  sheet.dmSize = sizeof(DEVMODEW);
  sheet.dmFields = DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PRINTQUALITY;
  sheet.dmPaperWidth = 1270;   // 5 inches
  sheet.dmPaperLength = 2540;  // 10 inches
  sheet.dmPrintQuality = 200;
  HDC printer = CreateDCW(u"WINSPOOL", u"host printer", nullptr, &sheet);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(f->escape(&device, kEscapeCode, kEscapeDeviceContext, &printer), 1);
  EXPECT_EQ(f->getDeviceCaps(&device, HORZRES), 1000);
  EXPECT_EQ(f->getDeviceCaps(&device, VERTRES), 2000);
  EXPECT_EQ(f->getDeviceCaps(&device, 178), 1);

  ASSERT_EQ(system->DetachDevice(&device), 1);
  EXPECT_EQ(device.context, nullptr);
  EXPECT_EQ(device.functions->escape, nullptr);
  DeleteDC(printer);

  std::vector<QM_Driver*> drivers = registry.added;
  for (QM_Driver* driver : drivers) {
    DriverRemoval removal = {&registry, driver};
    EXPECT_EQ(entry(kUnregisterDriver, &removal), 1);
  }
  EXPECT_EQ(registry.removed, drivers);
  EXPECT_EQ(dlclose(module), 0);
}

TEST(ModuleLoad, LoadsAgainAfterUnloading) {
  for (int round = 0; round < 2; ++round) {
    // The module's application object exists exactly while it is loaded.
    EXPECT_EQ(AfxGetApp(), nullptr);
    void* module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    ASSERT_NE(AfxGetApp(), nullptr);
    EXPECT_EQ(AfxGetApp()->m_pszAppName, nullptr);
    DriverEntryPoint entry = reinterpret_cast<DriverEntryPoint>(dlsym(module, kDriverEntryPointName));
    ASSERT_NE(entry, nullptr);
    RecordingRegistry registry;
    EXPECT_EQ(entry(kRegisterDrivers, &registry), 1);
    for (QM_Driver* driver : registry.added) {
      DriverRemoval removal = {&registry, driver};
      entry(kUnregisterDriver, &removal);
    }
    EXPECT_EQ(dlclose(module), 0);
    EXPECT_EQ(AfxGetApp(), nullptr);
  }
}

}  // namespace
