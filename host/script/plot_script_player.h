// The plot script player: runs a parsed PlotScriptFile through a driver's
// device function table, as a CAD host hands its drawing over.
//
// Lengths in millimetres become device pixels at the resolution the
// getDeviceCaps slot answers (LOGPIXELSX for x and widths, LOGPIXELSY for
// y and heights), rounded to the nearest pixel; pixel lengths are rounded
// the same way. Pens become PenRecords (width in device pixels), brushes
// LOGBRUSHes, fonts LOGFONTWs (the height as the em height, a negative
// lfHeight), region lines one QM_ClipRgn chain made of the companion
// library's blocks, DIB files a BITMAPINFO and bits, image files a
// FileHostImage placed in its rectangle. Rectangles are handed over as
// polygons of their 4 corners, ellipses as 4 Bezier arcs.
//
// Contract. Answers true when every command was handed over. Otherwise
// stops at the first failure and answers false with *error set to
// "FILE:LINE:COLUMN: reason": a slot the driver leaves null, a device
// function that answers 0, a coordinate beyond +-2^27 pixels once
// converted, an image file that cannot be read. Files are named relative to
// `folder` unless absolute. The script is not changed; every object the
// player makes is released before it returns.
#pragma once

#include <string>

#include "script/plot_script_command.h"

struct DeviceFunctionTable;
struct PlotDevice;

struct ScriptPlayOptions {
  // The DOCINFOW's output name for each document; empty gives none.
  std::u16string output;
  // Where relative image paths start.
  std::string folder;
};

bool PlayPlotScript(const PlotScriptFile& script, DeviceFunctionTable* table, PlotDevice* device,
                    const ScriptPlayOptions& options, std::string* error);
