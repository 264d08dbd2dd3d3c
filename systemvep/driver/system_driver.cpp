#include "driver/system_driver.h"

#include <string.h>

#include "driver/device_function_tables.h"
#include "driver/driver_interface_id.h"
#include "driver/settings_block.h"
#include "driver_protocol.h"
#include "job/device_functions.h"

namespace {

constexpr WCHAR kFileName[] = u"SystemVEP.vep";
constexpr WCHAR kVersion[] = u"3.01";
constexpr WCHAR kSettingsName[] = u"SystemVEP";
constexpr short kResolution = 300;

constexpr size_t kDriverExtraOffset = offsetof(DEVMODEW, dmDriverExtra);

// The locked block of `handle` when it can hold a DriverDevMode whose
// dmDriverExtra is `driverExtra`; null (and the handle unlocked) otherwise.
BYTE* LockMatchingBlock(HGLOBAL handle, WORD driverExtra) {
  BYTE* block = static_cast<BYTE*>(GlobalLock(handle));
  if (!block) return nullptr;
  WORD extra = 0;
  if (GlobalSize(handle) >= sizeof(DriverDevMode)) memcpy(&extra, block + kDriverExtraOffset, sizeof(extra));
  if (GlobalSize(handle) < sizeof(DriverDevMode) || extra != driverExtra) {
    GlobalUnlock(handle);
    return nullptr;
  }
  return block;
}

}  // namespace

CSystemVEPDriver::CSystemVEPDriver() : defaultDevMode(nullptr), functionTable() {
  FillDriverDevMode(&devMode, kSettingsName, kResolution);
}

CSystemVEPDriver::~CSystemVEPDriver() { GlobalFree(defaultDevMode); }

int CSystemVEPDriver::QueryDriverInterface(const GUID* iid, void** object) {
  if (!IsDriverInterfaceId(iid)) return 0;
  if (object) *object = this;
  return 1;
}

LPCWSTR CSystemVEPDriver::GetDisplayName() { return kSystemDriverDisplayName; }
LPCWSTR CSystemVEPDriver::GetFileName() { return kFileName; }
LPCWSTR CSystemVEPDriver::GetVersion() { return kVersion; }

int CSystemVEPDriver::LoadDevMode(HGLOBAL handle) {
  BYTE* block = LockMatchingBlock(handle, devMode.devMode.dmDriverExtra);
  if (!block) return 0;
  memcpy(&devMode, block, sizeof(DriverDevMode));
  GlobalUnlock(handle);
  return 1;
}

int CSystemVEPDriver::StoreDevMode(HGLOBAL handle) {
  BYTE* block = LockMatchingBlock(handle, devMode.devMode.dmDriverExtra);
  if (!block) return 0;
  memcpy(block, &devMode, sizeof(DriverDevMode));
  GlobalUnlock(handle);
  return 1;
}

int CSystemVEPDriver::AttachWith(PlotDevice* device, void (*fill)(DeviceFunctionTable*)) {
  if (!device) return 0;
  device->functions = &functionTable;
  fill(&functionTable);
  plot::Open(device);
  return 1;
}

int CSystemVEPDriver::AttachDevice(PlotDevice* device) { return AttachWith(device, FillSystemFunctions); }

int CSystemVEPDriver::DetachDevice(PlotDevice* device) {
  if (!device) return 0;
  if (functionTable.close) functionTable.close(device);
  functionTable = DeviceFunctionTable{};
  return 1;
}

HGLOBAL CSystemVEPDriver::DefaultDevModeOf(LPCWSTR deviceName, short resolution) {
  if (defaultDevMode) return defaultDevMode;
  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DriverDevMode));
  if (!handle) return nullptr;
  DriverDevMode* block = static_cast<DriverDevMode*>(GlobalLock(handle));
  if (!block) {
    GlobalFree(handle);
    return nullptr;
  }
  FillDriverDevMode(block, deviceName, resolution);
  GlobalUnlock(handle);
  defaultDevMode = handle;
  return handle;
}

HGLOBAL CSystemVEPDriver::GetDefaultDevMode() { return DefaultDevModeOf(kSettingsName, kResolution); }

// Operations whose use is the host's business: fixed answers, no effect.
int CSystemVEPDriver::Reserved4(DWORD) { return 1; }
int CSystemVEPDriver::Reserved5(DWORD) { return 1; }
int CSystemVEPDriver::Reserved8(DWORD) { return 1; }
int CSystemVEPDriver::Reserved9(DWORD) { return 1; }
int CSystemVEPDriver::Reserved13(DWORD, DWORD, DWORD) { return 0; }
int CSystemVEPDriver::Reserved14(DWORD, DWORD, DWORD) { return 0; }
int CSystemVEPDriver::Reserved15(DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                                 DWORD, DWORD) {
  return 0;
}
int CSystemVEPDriver::Reserved16(DWORD, DWORD, DWORD) { return 0; }
int CSystemVEPDriver::Reserved17(DWORD) { return 0; }
int CSystemVEPDriver::Reserved18() { return 0; }
int CSystemVEPDriver::Reserved19(DWORD, DWORD) { return 0; }
