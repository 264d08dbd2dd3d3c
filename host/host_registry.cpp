#include "host_registry.h"

#include <algorithm>

int HostRegistry::AddDriver(QM_Driver* driver) {
  if (driver) m_drivers.push_back(driver);
  return 1;
}

int HostRegistry::RemoveDriver(QM_Driver* driver) {
  auto found = std::find(m_drivers.begin(), m_drivers.end(), driver);
  if (found == m_drivers.end()) return 0;
  m_drivers.erase(found);
  return 1;
}
