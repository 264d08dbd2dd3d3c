// GDI functions: device contexts, objects, drawing, regions, paths,
// transforms and printing.
#pragma once

#include "win32/base_types.h"
#include "win32/gdi_types.h"
#include "win32/geometry.h"

#pragma GCC visibility push(default)
WIN32_BEGIN_DECLS

// ---- Device contexts -------------------------------------------------------
HDC WINAPI CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const DEVMODEW* devMode);
BOOL WINAPI DeleteDC(HDC dc);
int WINAPI GetDeviceCaps(HDC dc, int index);

WIN32_END_DECLS
#pragma GCC visibility pop
