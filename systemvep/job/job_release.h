// The last steps of closing a plot job, common to every way it ends.
#pragma once

#include "plot_device.h"

// Releases the job's inside-clip chain and region object, destroys the
// PlotContext, empties nodeArena and then payloadArena, and clears
// device->context. Nothing happens when no job is open.
void ReleasePlotJob(PlotDevice* device);
