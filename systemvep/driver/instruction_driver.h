// CInstructionVEPDriver: the instruction driver ("NOVU InstructionVEP").
// It records like the system driver, but detaching keeps the recorded
// list for the host instead of playing it.
#pragma once

#include "driver/system_driver.h"

class CInstructionVEPDriver : public CSystemVEPDriver {
 public:
  // Built as the system driver: its live devMode starts with the system
  // values; only its default block carries its own name and resolution.
  CInstructionVEPDriver() = default;

  LPCWSTR GetDisplayName() override;
  int AttachDevice(PlotDevice* device) override;
  HGLOBAL GetDefaultDevMode() override;
};
