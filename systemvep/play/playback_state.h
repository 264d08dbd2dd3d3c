// PlaybackState: the player's own state for one call of PlayInstructions.
// The inside-clip state, the held-back fill mode and the collected path
// live in the plot job's PlotContext instead, since Close releases them.
#pragma once

#include "job/plot_context.h"
#include "plot_device.h"
#include "windows.h"

class GdiplusSession;
struct PlotInstruction;

struct PlaybackState {
  HDC hdc;                       // the played device context; every step draws here
  PlotDevice* device;            // for the GetDeviceCaps device function
  PlotContext* context;          // the plot job's context (device->context)
  PlotInstruction* instruction;  // the instruction being played
  COLORREF drawColor;            // the last pen's colour: pixels, the outline of a stroked path
  HGDIOBJ entryPen;              // what the player's first pen replaced in hdc
  HGDIOBJ entryBrush;            // what the player's first brush replaced in hdc
  int pixelSize;                 // one device pixel in logical units of hdc, never negative
  // Playing a tile of the offscreen path: the document and page calls are
  // the caller's, made on the printer DC, so S_StartDoc only starts the
  // inside clip, S_StartPage only draws the grid, and S_EndPage and
  // S_EndDoc do nothing.
  bool offscreen = false;
  // A path is open on hdc (S_BeginPath played without the inside clip, and
  // no S_EndPath yet): curves go into it by AddCurveToPath.
  bool pathOpenOnDc = false;
  // GDI+ for the steps that draw through it, started by the first of them
  // and shut down when the playing ends.
  GdiplusSession* gdiplus = nullptr;
};
