// GDI region objects: creation, combination and queries.
#pragma once

#include "win32/base_types.h"
#include "win32/gdi_types.h"
#include "win32/geometry.h"

#pragma GCC visibility push(default)
WIN32_BEGIN_DECLS

WIN32_END_DECLS
#pragma GCC visibility pop
