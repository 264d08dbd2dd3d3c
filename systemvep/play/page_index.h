// PageIndex: the recorded pages of an instruction list, each with the
// device-pixel box of every instruction in it, so that a tile of the page
// (play/tile_player.h) plays only what can reach its pixels.
//
// A page runs from an S_StartPage to the next S_EndPage (or to the next
// S_StartPage or the end of the list, when its S_EndPage is missing).
// Instructions outside every page are drawn by no one (the printer has no
// page then); only the drawing state they set carries into later pages.
//
// The state of a page's start, `prelude`: of the state-setting instructions
// before the page (S_StartDoc, which starts the inside clip, S_SetPen,
// S_SetBrush, S_SetPolyFillMode, S_SetROP2, S_SetClipRgn), the last of each
// kind, in list order. Each replaces the whole state it sets, so replaying
// these few gives the page's start the state a walk of the whole list
// would. Paths are not carried from one page into the next.
//
// Each instruction of the page gets one entry, in list order:
//  - state instructions (the kinds above, S_StartPage itself, which draws
//    the grid, S_BeginPath, S_EndPath) and instructions whose pixels cannot
//    be bounded (path fills, metafiles, text, raster images, and every figure
//    while a path is open, which builds the path rather than draws) are
//    played in every tile;
//  - S_SetPixel, S_Polyline, S_Polygon and S_PolyBezier get the box of their
//    points (a Bezier curve lies within its control points) mapped to device
//    pixels through the printer DC's transforms, widened on every side by
//    the current pen: half its width, times the miter limit for mitred
//    joins and by half again for square caps, plus two pixels for rounding.
//    Under the inside clip a figure is cut to the clip region before it is
//    drawn, so its pieces lie within the same box.
//  - A figure whose device coordinates leave the range GDI keeps (+-2^27)
//    fails when drawn on the page, and is skipped; under the inside clip its
//    pieces inside the region are drawn, so it is played in every tile.
#pragma once

#include <vector>

#include "plot_device.h"
#include "record/instruction_kinds.h"
#include "windows.h"

struct PlotInstruction;

struct IndexedInstruction {
  PlotInstruction* node;
  bool everywhere;  // played in every tile, whatever its box
  RECT box;         // device pixels it may touch, right and bottom left out
};

struct RecordedPage {
  std::vector<PlotInstruction*> prelude;
  PlotInstruction* startPage = nullptr;  // the page's S_StartPage
  bool hasEndPage = false;
  std::vector<IndexedInstruction> entries;  // from startPage, up to the S_EndPage
};

struct PageIndex {
  PlotInstruction* startDoc = nullptr;  // the list's first S_StartDoc, if any
  bool hasEndDoc = false;
  std::vector<RecordedPage> pages;
};

// Indexes the list of device->context, whose coordinates are logical units
// of `printer` (its mapping is read once, now). Throws std::bad_alloc when
// memory runs out.
PageIndex IndexPages(PlotDevice* device, HDC printer);

// The kinds that set drawing state and carry it on until another of the
// same kind replaces it: S_StartDoc (the inside clip's start), S_SetPen,
// S_SetBrush, S_SetPolyFillMode, S_SetROP2, S_SetClipRgn.
bool IsCarriedState(InstructionKind kind);

// True when the entry is to be played in the tile's device rectangle.
inline bool Reaches(const IndexedInstruction& entry, const RECT& tile) {
  return entry.everywhere || (entry.box.left < tile.right && tile.left < entry.box.right &&
                              entry.box.top < tile.bottom && tile.top < entry.box.bottom);
}
