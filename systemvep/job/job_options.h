// The option file a host names through Escape: section [Optimize] with the
// keys autodither, grillwork, bridge and dump.
#pragma once

#include "job/plot_context.h"

// Reads the four options in that order, each overwriting its field: the
// three switches are 1 for a non-zero integer value, dump takes the value
// as it reads. A missing file or key reads as "0".
void ReadJobOptions(PlotContext* context, LPCWSTR optionFile);
