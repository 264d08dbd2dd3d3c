// PlayInstructions: replays a plot job's instruction list on a device
// context, the printer's or any other (a memory DC of the offscreen path).
#pragma once

#include <stddef.h>

#include "plot_device.h"
#include "windows.h"

struct PlotInstruction;

// Plays the list of device->context from its head on `hdc`, once (playing
// consumes part of it: see the metafile and raster steps). The list is one
// the recorders made: its payload records start on 4-byte boundaries
// (record/arena.h, AllocateAligned) and are read through typed pointers.
//
// Entry: a job in bridge mode recorded nothing, and the result is 1 at once
// with hdc untouched; so is a device without an open job. Otherwise a solid
// black pen of width 0 and a solid black brush are selected into hdc (what
// they replace is kept), SetMiterLimit(hdc, 10), and the width of one device
// pixel in logical units is measured with DPtoLP.
//
// The walk hands each instruction to the step of its kind (play/step_table.h)
// and goes on with the next, whatever the GDI calls answer. At the end the
// pen and brush that hdc held at entry are selected back and the player's
// last ones deleted.
//
// Result: 1 when the list was played; 0 when StartDocW failed, in which case
// nothing after the S_StartDoc is played and the entry pen and brush are
// selected back as at the end (the player's deleted).
int PlayInstructions(PlotDevice* device, HDC hdc);

// Plays `count` instructions of device->context's list, `nodes` in that
// order, on `hdc` as PlayInstructions plays the list (same entry and exit),
// for one tile of the offscreen path: StartDocW, StartPage, EndPage and
// EndDoc are left to the caller, which makes them on the printer DC once
// each; S_StartDoc only starts the inside clip and S_StartPage only draws
// the grid. Returns 1.
//
// A tile replays a page's instructions once per tile, so every step must
// leave its instruction as it found it, or as the next tile must find it:
// the metafile step keeps the bytes it releases when playing a whole list,
// and Close releases them; the DIB steps make a negative destination height
// upright once, flipping the rows and rewriting the rectangle in the record
// together, so every later tile draws the same picture from it.
int PlayInstructionRun(PlotDevice* device, HDC hdc, PlotInstruction* const* nodes, size_t count);
