// The last steps of closing a plot job, common to every way it ends.
#pragma once

#include "plot_device.h"

struct PlotContext;

// Releases what the job's instructions hold apart from the arenas, each
// once, walking the list from head: the BitmapCopy or DibCopy of
// S_StretchBlt, S_StretchDIBits and S_DrawDIB (delete[]), the HostImage
// reference of S_DrawImage (Release; none for a null image), and the
// MetafileBits an S_PlayEnhMetaFile still holds (delete[]): the list was
// dumped, or played through the offscreen tiles, which keep them for each
// tile; playing the list directly releases them and clears their data.
// Each released pointer is cleared. The raster kinds are those the kinds
// table marks VEP_CLOSE_RELEASES.
void ReleaseInstructionBlocks(PlotContext* context);

// Releases the job's inside-clip chain and region object, destroys the
// PlotContext, empties nodeArena and then payloadArena, and clears
// device->context. Nothing happens when no job is open.
void ReleasePlotJob(PlotDevice* device);
