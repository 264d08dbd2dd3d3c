// PlotDevice: the host's record of one output device, a run of 32-bit
// words. The module touches only words 1 (port name), 3 (the open plot
// job) and 7 (the attached driver's device functions); the other words
// belong to the host.
#pragma once

#include "windows.h"

struct PlotContext;
struct DeviceFunctionTable;

struct PlotDevice {
  DWORD hostWord0;
  // Output port name, zero-terminated, or null. Read when a job opens.
  LPCWSTR portName;
  DWORD hostWord2;
  // The open plot job; null when none is open.
  PlotContext* context;
  DWORD hostWords4To6[3];
  // The attached driver's table of device functions.
  DeviceFunctionTable* functions;
};

static_assert(sizeof(PlotDevice) == 32);
static_assert(offsetof(PlotDevice, portName) == 1 * 4);
static_assert(offsetof(PlotDevice, context) == 3 * 4);
static_assert(offsetof(PlotDevice, functions) == 7 * 4);
