// The path a device context collects between BeginPath and EndPath: points
// in device coordinates with their PT_ types, as GetPath reports them.
#pragma once

#include <vector>

#include "windows.h"

namespace gdi {

struct PathData {
  enum class State { None, Open, Closed };
  State state = State::None;
  std::vector<POINT> points;
  std::vector<BYTE> types;
  bool figureOpen = false;  // a PT_MOVETO has started a figure that takes further points

  void Reset() {
    state = State::None;
    points.clear();
    types.clear();
    figureOpen = false;
  }
};

}  // namespace gdi
