// DriverDevMode: a driver's settings block as it crosses the host
// boundary inside movable global memory handles: a DEVMODEW (dmSize 220)
// followed by 1024 driver-private bytes (dmDriverExtra 1024).
#pragma once

#include "windows.h"

constexpr WORD kDriverPrivateBytes = 1024;

struct DriverDevMode {
  DEVMODEW devMode;
  BYTE driverPrivate[kDriverPrivateBytes];
};

static_assert(sizeof(DriverDevMode) == 1244);
static_assert(offsetof(DriverDevMode, driverPrivate) == 220);
