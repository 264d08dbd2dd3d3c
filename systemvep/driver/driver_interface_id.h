// The identifier of the driver interface, {5B3A4DFA-540C-4EC3-A404-5C51AD31789A}.
#pragma once

#include "windows.h"

constexpr GUID kDriverInterfaceId = {0x5B3A4DFA, 0x540C, 0x4EC3, {0xA4, 0x04, 0x5C, 0x51, 0xAD, 0x31, 0x78, 0x9A}};

// True when the 16 bytes at iid equal the identifier, compared as four
// 32-bit words; false for null.
bool IsDriverInterfaceId(const GUID* iid);
