#include "driver/it_driver.h"

#include <new>

#include "driver/instruction_driver.h"
#include "driver_registry.h"

namespace {

int RegisterDrivers(DriverRegistry* registry) {
  if (!registry) return 0;
  CSystemVEPDriver* system = new (std::nothrow) CSystemVEPDriver;
  CInstructionVEPDriver* instruction = new (std::nothrow) CInstructionVEPDriver;
  if (system) registry->AddDriver(system);
  if (instruction) registry->AddDriver(instruction);
  return system && instruction ? 1 : 0;
}

int UnregisterDriver(DriverRemoval* removal) {
  if (!removal) return 0;
  if (removal->driver) delete removal->driver;
  // The record is read again: the registry is handed the value it holds
  // now, which is the destroyed driver's former address.
  if (removal->registry) removal->registry->RemoveDriver(removal->driver);
  return 1;
}

}  // namespace

extern "C" int IT_Driver(int type, void* argument) {
  switch (type) {
    case kRegisterDrivers:
      return RegisterDrivers(static_cast<DriverRegistry*>(argument));
    case kUnregisterDriver:
      return UnregisterDriver(static_cast<DriverRemoval*>(argument));
    default:
      return 1;
  }
}
