// The drivers' settings blocks: how a DriverDevMode is filled.
#pragma once

#include "driver_dev_mode.h"

// Zeroes the whole block, then writes the fields both drivers share
// (dmSpecVersion and dmDriverVersion 1, dmSize 220, dmDriverExtra 1024, dmFields
// 0x123, portrait, paper size, length and width -1, scale 100, colour,
// simplex, TrueType as bitmaps) with `deviceName` (at most 31 characters,
// cut beyond) and `resolution` in dmPrintQuality and dmYResolution.
void FillDriverDevMode(DriverDevMode* block, LPCWSTR deviceName, short resolution);
