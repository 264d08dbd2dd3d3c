// PlotScriptCommand: one line of a plot script (docs/plot-script.md) as the
// parser reads it, before any length is turned into device pixels. Each
// command keeps the line and column of its keyword so that a failure while
// playing names the place in the file. A PlotScriptFile is the file's name and
// its commands in order.
#pragma once

#include <string>
#include <vector>

#include "windows.h"

enum class ScriptUnit { kPixel, kMillimetre };

// A length or coordinate as written: its number and its unit (the unit
// written after it, or the script's default at that line).
struct ScriptLength {
  double value = 0;
  ScriptUnit unit = ScriptUnit::kPixel;
  bool operator==(const ScriptLength&) const = default;
};

enum class ScriptCommandKind {
  kStartDoc,  // text: the document name
  kEndDoc,
  kStartPage,
  kEndPage,
  kPen,         // color; style: PS_GEOMETRIC with line style, end cap and join; lengths[0]: width
  kBrush,       // style (BS_), color, hatch (HS_)
  kFillMode,    // value: ALTERNATE or WINDING
  kRop2,        // value: R2_ code
  kPolyline,    // lengths: x, y pairs
  kPolygon,     // lengths: x, y pairs
  kPolyBezier,  // lengths: x, y pairs, 1 + 3n points
  kRectangle,   // lengths: two corners, handed over as a polygon of 4 corners
  kEllipse,     // lengths: two corners of the bounding box, handed over as 4 Bezier arcs
  kBeginPath,
  kEndPath,
  kFillPath,
  kStrokeAndFillPath,
  kRegion,      // value: combine mode (1-5); rectangle: lengths are two corners, else x, y pairs
  kClip,        // hands the regions written since the last clip over as one chain
  kClipNone,    // removes the clip region
  kFont,        // text: face; lengths[0]: height; value: weight; escapement: tenths of a degree; italic
  kText,        // lengths: x, y; text: the characters; spacing: one advance a character, or none
  kStretchDib,  // path; lengths: two corners of the destination
  kDrawDib,     // path; lengths: two corners of the destination
  kImage,       // path; lengths: two corners of the destination
};

struct PlotScriptCommand {
  ScriptCommandKind kind = ScriptCommandKind::kStartDoc;
  int line = 0;
  int column = 0;
  std::vector<ScriptLength> lengths;
  COLORREF color = 0;
  DWORD style = 0;
  ULONG hatch = 0;
  int value = 0;
  int escapement = 0;
  bool italic = false;
  bool rectangle = false;
  bool spaced = false;
  std::vector<ScriptLength> spacing;
  std::u16string text;
  std::string path;
};

struct PlotScriptFile {
  std::string fileName;
  std::vector<PlotScriptCommand> commands;
};
