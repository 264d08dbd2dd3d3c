// DriverRegistry: the host's object that takes a module's drivers. The
// module calls position 1 to add a driver and position 2 to remove one;
// position 0 belongs to the host.
#pragma once

class QM_Driver;

class DriverRegistry {
 public:
  virtual int HostOperation0() = 0;                 // 0
  virtual int AddDriver(QM_Driver* driver) = 0;     // 1
  virtual int RemoveDriver(QM_Driver* driver) = 0;  // 2

 protected:
  ~DriverRegistry() = default;
};

// What IT_Driver type 3 receives: the registry, then the driver to be
// destroyed and removed.
struct DriverRemoval {
  DriverRegistry* registry;
  QM_Driver* driver;
};
static_assert(sizeof(DriverRemoval) == 8);
