// The autodither path: a plot job's list played through offscreen tiles
// (play/tile_player.h) onto the printer DC, so that the printed pages carry
// the pixels direct playing would give them while the module holds no more
// than two 1024 x 1024 tiles, whatever the page size.
#pragma once

#include "plot_device.h"

// Plays the list of device->context on its printer DC (PlotContext::hdc)
// through the tiles. The document and page calls go to the printer DC once
// each: StartDocW with the list's first S_StartDoc, then for each recorded
// page (play/page_index.h) StartPage, the page's tiles, and EndPage when the
// page recorded one, then EndDoc once. A list without an S_StartDoc prints
// nothing, as on the printer directly. When the tiles cannot be made (no
// memory), or the index cannot be built, the list is played directly on the
// printer DC instead, which prints the same pixels.
//
// Returns 1 when the list was played or there was nothing to play; 0 when
// StartDocW failed (nothing is then drawn and no EndDoc is made) or the job
// has no printer DC.
int PlayOffscreen(PlotDevice* device);
