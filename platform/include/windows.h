// The platform's Win32 interface: types, structures, constants, kernel and
// GDI functions, declared as the Windows SDK declares them.
#pragma once

#include "win32/base_types.h"
#include "win32/gdi.h"
#include "win32/gdi_metafile.h"
#include "win32/gdi_region.h"
#include "win32/gdi_types.h"
#include "win32/geometry.h"
#include "win32/kernel.h"
#include "win32/rect.h"
#include "win32/wide_multiply.h"
