// DeviceFigure: one figure of a path in device pixels: a start point and
// straight or curved segments (a curved one 3n points: two control points
// and an end per cubic Bézier), open or closed. FillFigure hands it to an
// open device path (a polygon when it has no curves, otherwise one Bézier
// chain, straight segments as curves along them); StrokeFigure draws its
// outline with the device's current pen (runs of straight segments as one
// polyline, curves as Bézier chains, a closed figure back to its start).
#pragma once

#include <vector>

#include "host/metafile_input/device_output.h"
#include "windows.h"

namespace metafile_input {

struct FigureSegment {
  bool curve = false;
  std::vector<POINT> points;
};

struct DeviceFigure {
  POINT start = {0, 0};
  std::vector<FigureSegment> segments;
  bool closed = false;

  bool HasCurves() const;
  // The start and every segment's points, in order.
  std::vector<POINT> AllPoints() const;
  // Appends a straight segment to `to`, joining it to a last straight one.
  void LineTo(POINT to);
};

void FillFigure(const DeviceFigure& figure, DeviceOutput& out);
void StrokeFigure(const DeviceFigure& figure, DeviceOutput& out);

}  // namespace metafile_input
