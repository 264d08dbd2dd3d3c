// The plot job a recording device function works on.
#pragma once

#include "job/plot_context.h"
#include "plot_device.h"

// The PlotDevice's open PlotContext; null for a null device or a device
// without an open job, for which a recorder does nothing and answers 1.
inline PlotContext* RecordingJob(PlotDevice* device) { return device ? device->context : nullptr; }
