// Adding to the path a DC collects between BeginPath and EndPath. Points
// arrive in device coordinates and are kept rounded to whole pixels.
#pragma once

#include <vector>

#include "gdi/device_context.h"
#include "gdi/figure_drawing.h"

namespace gdi {

inline bool PathIsOpen(const DeviceContext& dc) { return dc.state.path.state == PathData::State::Open; }

// Each returns false for a coordinate outside the device range or too
// little memory.
bool PathMoveTo(DeviceContext& dc, const DPoint& point);
// Starts a figure at the current position first when none is open.
bool PathLineTo(DeviceContext& dc, const DPoint& point);
bool PathBezierTo(DeviceContext& dc, const DPoint& c1, const DPoint& c2, const DPoint& end);
void PathCloseFigure(DeviceContext& dc);
// Adds whole figures (each started with a move, closed ones closed).
bool PathAddFigures(DeviceContext& dc, const std::vector<Figure>& figures);

// The figures of a path with its Bézier pieces flattened.
std::vector<Figure> PathFigures(const PathData& path);

// The current position in device coordinates.
DPoint DeviceCurrentPosition(const DeviceContext& dc);

}  // namespace gdi
