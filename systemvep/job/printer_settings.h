// Printer.ini: the module-wide settings read when a plot job opens, from
// the host application's folder.
#pragma once

#include "job/plot_context.h"

// The path of Printer.ini: the host's folder followed by "\Printer.ini".
CString PrinterSettingsPath();

// Sets useInsideClip from [CLIPMODE] USEINSIDECLIP (on only for a
// non-empty value reading as the integer 1) and monoTransparency from
// [RASTERMODE] UseMonoTransparency (its integer value), then makes
// monoTransparency 2 when the port is "RorevPort:" (any case, whole name).
// A missing file, section or key reads as "0".
void ReadPrinterSettings(PlotContext* context, LPCWSTR iniPath, LPCWSTR portName);
