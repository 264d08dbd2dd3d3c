// GetCurrentProcessId: the operating system's process identifier.
#include <unistd.h>

#include "windows.h"

extern "C" DWORD WINAPI GetCurrentProcessId(void) { return static_cast<DWORD>(getpid()); }
