// IT_Driver: the module's one exported entry point, through which the
// host takes the module's drivers and gives them back.
#pragma once

#include <type_traits>

#include "driver_protocol.h"

// type 2, argument a DriverRegistry: makes a CSystemVEPDriver and a
//   CInstructionVEPDriver and adds them in that order (position 1 of the
//   registry). 1; 0 for a null registry, or when a driver could not be
//   made (the one that could is still added).
// type 3, argument a DriverRemoval: destroys the named driver (when not
//   null), then calls remove (position 2) of the registry with it. 1; 0
//   for a null record. A null registry in the record is not called.
// Any other type: 1, nothing done.
extern "C" __attribute__((visibility("default"))) int IT_Driver(int type, void* argument);

static_assert(std::is_same_v<decltype(&IT_Driver), DriverEntryPoint>);
