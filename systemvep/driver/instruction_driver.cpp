#include "driver/instruction_driver.h"

#include "driver/device_function_tables.h"
#include "driver_protocol.h"

namespace {

constexpr WCHAR kSettingsName[] = u"NOVU InstructionVEP";
constexpr short kResolution = 600;

}  // namespace

LPCWSTR CInstructionVEPDriver::GetDisplayName() { return kInstructionDriverDisplayName; }

int CInstructionVEPDriver::AttachDevice(PlotDevice* device) { return AttachWith(device, FillInstructionFunctions); }

HGLOBAL CInstructionVEPDriver::GetDefaultDevMode() { return DefaultDevModeOf(kSettingsName, kResolution); }
