// Values for kernel object handles (movable memory blocks, open files).
//
// A value is 2 modulo 4 and counted upwards from 0x1002: never null, never
// INVALID_HANDLE_VALUE, never the address of a heap block (those are 8-byte
// aligned, so a GMEM_FIXED block's address never equals a handle), never a
// GDI handle (those are odd), and never reused while the process runs, so a
// stale handle is recognised and refused.
#pragma once

#include "windows.h"

namespace kernel {

// A fresh handle value, or null once the values are exhausted.
HANDLE NewKernelHandle();

}  // namespace kernel
