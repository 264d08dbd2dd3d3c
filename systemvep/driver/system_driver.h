// CSystemVEPDriver: the system-printer driver ("NOVU SystemVEP"). It
// records the host's drawing into an instruction list and plays or dumps
// it when the device is detached.
#pragma once

#include "device_function_table.h"
#include "driver_dev_mode.h"
#include "qm_driver.h"

class CSystemVEPDriver : public QM_Driver {
 public:
  // devMode holds the system defaults, no default block is cached and
  // every table slot is null.
  CSystemVEPDriver();
  // Frees the default block. An open plot job is not closed.
  ~CSystemVEPDriver() override;
  CSystemVEPDriver(const CSystemVEPDriver&) = delete;
  CSystemVEPDriver& operator=(const CSystemVEPDriver&) = delete;

  int QueryDriverInterface(const GUID* iid, void** object) override;
  LPCWSTR GetDisplayName() override;
  LPCWSTR GetFileName() override;
  LPCWSTR GetVersion() override;
  int Reserved4(DWORD argument) override;
  int Reserved5(DWORD argument) override;
  // Both accept only a block of at least 1244 bytes whose dmDriverExtra
  // equals devMode's (1024); 0 otherwise, with neither block changed.
  int LoadDevMode(HGLOBAL block) override;
  int StoreDevMode(HGLOBAL block) override;
  int Reserved8(DWORD argument) override;
  int Reserved9(DWORD argument) override;
  // Points device->functions at functionTable, fills it and opens the
  // plot job. 0 for a null device.
  int AttachDevice(PlotDevice* device) override;
  // Calls slot 1 (when filled), then empties the table. 0 for a null
  // device.
  int DetachDevice(PlotDevice* device) override;
  // Built on the first call (GMEM_MOVEABLE | GMEM_ZEROINIT, 1244 bytes),
  // then the same handle; owned by the driver. Null when GlobalAlloc
  // fails, and the next call tries again.
  HGLOBAL GetDefaultDevMode() override;
  int Reserved13(DWORD a, DWORD b, DWORD c) override;
  int Reserved14(DWORD a, DWORD b, DWORD c) override;
  int Reserved15(DWORD w0, DWORD w1, DWORD w2, DWORD w3, DWORD w4, DWORD w5, DWORD w6, DWORD w7, DWORD w8, DWORD w9,
                 DWORD w10, DWORD w11, DWORD w12, DWORD w13) override;
  int Reserved16(DWORD a, DWORD b, DWORD c) override;
  int Reserved17(DWORD argument) override;
  int Reserved18() override;
  int Reserved19(DWORD a, DWORD b) override;

  DriverDevMode devMode;
  HGLOBAL defaultDevMode;
  DeviceFunctionTable functionTable;

 protected:
  // The cached default block, built with these values when missing.
  HGLOBAL DefaultDevModeOf(LPCWSTR deviceName, short resolution);
  // AttachDevice with the table filled by `fill`.
  int AttachWith(PlotDevice* device, void (*fill)(DeviceFunctionTable*));
};
