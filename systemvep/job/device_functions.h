// The device functions of the plot job itself: opening it, taking the
// printer device context and the option file, answering device
// capabilities, and closing it. Installed into the DeviceFunctionTable
// by the drivers; each takes the host's PlotDevice first.
#pragma once

#include "plot_device.h"

namespace plot {

// Slot 0. Starts a plot job on the device: a fresh PlotContext in
// device->context (an earlier one there is not freed), nodeArena emptied,
// a list holding only S_Head, the Printer.ini settings of the host's
// folder. Returns 1; 0 when memory for the context or the S_Head node
// cannot be had (device->context is then null).
int Open(PlotDevice* device);

// Slot 1 of the system driver. Ends the job: unless the job is in bridge
// mode, writes the dump file when the dump option is set (named by
// CurrentDumpPath, job/dump_path.h), else plays the list on the printer DC
// (PlayInstructions; with autodither through the offscreen tiles,
// PlayOffscreen in job/offscreen_play.h, which prints the same pixels);
// then releases what the instructions hold, the inside-clip objects and
// the PlotContext, empties both arenas and clears device->context. Does
// nothing when no job is open.
void Close(PlotDevice* device);

// Slot 41. Code -1 with size 4: data points at the printer HDC, which the
// job takes; size 200: data is the option file's path (zero-terminated),
// whose four options are read. Every other code or size, a null data
// pointer or a device without an open job: nothing. Returns 1.
int Escape(PlotDevice* device, int code, int size, void* data);

// Slot 18. Index 175 gives 0 and 178 gives 1; any other index the printer
// device context's answer, or 0 while the job has no device context.
int GetDeviceCaps(PlotDevice* device, int index);

}  // namespace plot
