// PlotContext: the state of one plot job, from Open to Close. Reached
// through PlotDevice::context by every device function and the player.
#pragma once

#include "vepdriver.h"
#include "windows.h"

struct PlotInstruction;

struct PlotContext {
  HDC hdc;                // printer device context from Escape; null before
  PlotInstruction* head;  // the S_Head instruction
  PlotInstruction* tail;  // recorders append behind it
  BYTE autodither;        // 0 or 1: play through the offscreen halftone path
  BYTE grillwork;         // 0 or 1: draw a 1 cm grid at the document start
  BYTE bridge;            // 0 or 1: draw each call at once
  int dump;               // 0 none, 3 text, other binary (2 also compressed)
  COLORREF penColor;      // last bridge-mode pen colour
  HGDIOBJ savedPen;       // selected before bridge-mode StartDoc
  HGDIOBJ savedBrush;
  BYTE useInsideClip;    // 0 or 1, from Printer.ini
  int monoTransparency;  // how transparent monochrome images are drawn
  int clipIsRect;        // the inside-clip region is a plain rectangle
  QM_ClipRgn* clipData;  // the inside-clip region as a chain
  CWrenRgn* clipRgn;     // region object on clipData
  RECT clipBox;          // bounding box of the inside-clip region
  RECT clipMinRect;      // a rectangle wholly inside it
  int hasClipMinRect;
  int pathOpen;      // an inside-clip path is being collected
  int fillMode;      // fill mode held back while inside-clip is on
  QM_Region region;  // figures of the open inside-clip path
};

static_assert(offsetof(PlotContext, hdc) == 0);
static_assert(offsetof(PlotContext, head) == 4);
static_assert(offsetof(PlotContext, tail) == 8);
static_assert(offsetof(PlotContext, autodither) == 12);
static_assert(offsetof(PlotContext, grillwork) == 13);
static_assert(offsetof(PlotContext, bridge) == 14);
static_assert(offsetof(PlotContext, dump) == 16);
static_assert(offsetof(PlotContext, penColor) == 20);
static_assert(offsetof(PlotContext, savedPen) == 24);
static_assert(offsetof(PlotContext, savedBrush) == 28);
static_assert(offsetof(PlotContext, useInsideClip) == 32);
static_assert(offsetof(PlotContext, monoTransparency) == 36);
static_assert(offsetof(PlotContext, clipIsRect) == 40);
static_assert(offsetof(PlotContext, clipData) == 44);
static_assert(offsetof(PlotContext, clipRgn) == 48);
static_assert(offsetof(PlotContext, clipBox) == 52);
static_assert(offsetof(PlotContext, clipMinRect) == 68);
static_assert(offsetof(PlotContext, hasClipMinRect) == 84);
static_assert(offsetof(PlotContext, pathOpen) == 88);
static_assert(offsetof(PlotContext, fillMode) == 92);
static_assert(offsetof(PlotContext, region) == 96);
