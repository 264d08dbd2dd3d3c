// The platform's GDI+ interface: the flat functions and the types, enums and
// constants they take, declared as the Windows SDK's <gdiplus.h> declares
// them. Types live in namespace Gdiplus and the flat functions in
// Gdiplus::DllExports (with C linkage, so any program can call them by
// name), so code written against the SDK's header builds against this one
// with only the include line changed.
#pragma once

#include "win32/gdiplus_flat.h"
#include "win32/gdiplus_types.h"
#include "windows.h"
