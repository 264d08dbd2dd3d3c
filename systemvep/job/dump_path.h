// The name of the dump file a closing job writes: the folder, then
// "\<year><month><day>_<hour><minute><second>_<milliseconds>.pv", the numbers
// in plain decimal without leading zeros (2024-01-05 09:03:07.045 in C:\out
// gives C:\out\202415_937_45.pv).
#pragma once

#include "afxwin.h"

CString FormatDumpPath(LPCWSTR folder, const SYSTEMTIME& time);

// FormatDumpPath of the current directory (of any length; "." when it
// cannot be had) and the local time now.
CString CurrentDumpPath();
