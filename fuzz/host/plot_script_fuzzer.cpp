// The plot script parser on arbitrary bytes. A script that parses must
// hold commands whose shapes the player relies on (even coordinate counts,
// 1 + 3n Bezier points, one spacing value a character, four lengths of a
// rectangle); one that does not must give a message that names the file.
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <string_view>

#include "script/plot_script_parser.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

void CheckCommand(const PlotScriptCommand& c) {
  using K = ScriptCommandKind;
  Check(c.line >= 1 && c.column >= 1);
  switch (c.kind) {
    case K::kPolyline:
      Check(c.lengths.size() % 2 == 0 && c.lengths.size() >= 4);
      break;
    case K::kPolygon:
      Check(c.lengths.size() % 2 == 0 && c.lengths.size() >= 6);
      break;
    case K::kPolyBezier:
      Check(c.lengths.size() % 2 == 0 && c.lengths.size() / 2 % 3 == 1);
      break;
    case K::kRegion:
      Check(c.rectangle ? c.lengths.size() == 4 : c.lengths.size() % 2 == 0 && c.lengths.size() >= 6);
      break;
    case K::kRectangle:
    case K::kEllipse:
    case K::kStretchDib:
    case K::kDrawDib:
    case K::kImage:
      Check(c.lengths.size() == 4);
      break;
    case K::kPen:
    case K::kFont:
      Check(c.lengths.size() == 1);
      break;
    case K::kText:
      Check(c.lengths.size() == 2 && c.text.size() <= kMaxScriptStringUnits);
      Check(!c.spaced ? c.spacing.empty() : c.spacing.size() == c.text.size());
      break;
    default:
      break;
  }
  for (const ScriptLength& length : c.lengths)
    Check(length.value >= -kMaxScriptNumber && length.value <= kMaxScriptNumber);
  Check(c.lengths.size() <= 2 * kMaxCommandPoints);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto script = ParsePlotScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.vps", &error);
  if (!script) {
    Check(error.rfind("fuzz.vps:", 0) == 0);
    return 0;
  }
  Check(error.empty());
  for (const PlotScriptCommand& c : script->commands) CheckCommand(c);
  return 0;
}
