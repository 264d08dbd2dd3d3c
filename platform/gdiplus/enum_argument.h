// Reading an enum argument as the int it is passed as. A caller in C may
// pass any int where a GDI+ enum is declared; in C++ a value outside the
// enum's range must not be read as the enum, so the bits are copied out.
#pragma once

#include <string.h>

namespace gdiplus {

template <typename Enum>
int EnumArgument(const Enum& value) {
  static_assert(sizeof(Enum) == sizeof(int));
  int raw = 0;
  memcpy(&raw, &value, sizeof raw);
  return raw;
}

}  // namespace gdiplus
