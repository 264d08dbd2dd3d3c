// The values the host and a driver module pass each other beside the
// interfaces: the module's entry point and the types it is called with,
// the Escape through which a plot job receives its printer device context
// and its option file, and the display names of the module's two drivers.
// Both sides take them from here; neither writes them again.
#pragma once

#include "windows.h"

// The one function a driver module exports, found by this name.
typedef int (*DriverEntryPoint)(int type, void* argument);
inline constexpr char kDriverEntryPointName[] = "IT_Driver";

// Entry point type 2: the argument is a DriverRegistry, to which the
// module adds its drivers.
inline constexpr int kRegisterDrivers = 2;
// Entry point type 3: the argument is a DriverRemoval, whose driver the
// module destroys and removes from the registry.
inline constexpr int kUnregisterDriver = 3;

// The Escape code (device function 41) of both requests below.
inline constexpr int kEscapeCode = -1;
// Escape size 4: data points at the printer's HDC, which the job draws on.
inline constexpr int kEscapeDeviceContext = 4;
// Escape size 200: data is the zero-terminated path of the option file.
inline constexpr int kEscapeOptionFile = 200;

// The display name (driver position 1) of the system-printer driver.
inline constexpr WCHAR kSystemDriverDisplayName[] = u"NOVU SystemVEP";
// The display name (driver position 1) of the instruction driver.
inline constexpr WCHAR kInstructionDriverDisplayName[] = u"NOVU InstructionVEP";
