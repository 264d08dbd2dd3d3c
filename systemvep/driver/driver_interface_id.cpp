#include "driver/driver_interface_id.h"

#include <string.h>

bool IsDriverInterfaceId(const GUID* iid) {
  if (!iid) return false;
  DWORD wanted[4];
  DWORD given[4];
  memcpy(wanted, &kDriverInterfaceId, sizeof(wanted));
  memcpy(given, iid, sizeof(given));
  return wanted[0] == given[0] && wanted[1] == given[1] && wanted[2] == given[2] && wanted[3] == given[3];
}
