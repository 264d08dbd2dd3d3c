// What each driver installs into its DeviceFunctionTable on AttachDevice.
#pragma once

#include "device_function_table.h"

// Fills every slot as the system driver serves them; the rest null.
void FillSystemFunctions(DeviceFunctionTable* table);

// As the system driver, except that slot 1 keeps the plot job (the list
// stays for the host) and StartPage, EndPage and DrawImage stay null.
void FillInstructionFunctions(DeviceFunctionTable* table);
