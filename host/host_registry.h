// The host's driver registry: the drivers a module has handed over, in the
// order it added them.
#pragma once

#include <vector>

#include "driver_registry.h"

class HostRegistry : public DriverRegistry {
 public:
  int HostOperation0() override { return 0; }
  // Appends the driver (null is ignored); 1.
  int AddDriver(QM_Driver* driver) override;
  // Forgets the driver; 1 when it was registered, else 0. The driver
  // itself is not touched: the module has destroyed it already.
  int RemoveDriver(QM_Driver* driver) override;

  const std::vector<QM_Driver*>& drivers() const { return m_drivers; }

 private:
  std::vector<QM_Driver*> m_drivers;
};
