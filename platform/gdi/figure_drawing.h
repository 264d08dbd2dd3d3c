// Filling and stroking the figures of one drawing call. Figures are in
// device coordinates (after the page and world transforms), as doubles so
// that wide pens keep their sub-pixel geometry; fills and cosmetic lines
// round them to whole pixels.
#pragma once

#include <vector>

#include "gdi/curve_geometry.h"
#include "gdi/device_context.h"

namespace gdi {

struct Figure {
  std::vector<DPoint> points;
  bool closed = false;
};

// Device points of logical ones under the DC's transform. False when one
// leaves the device coordinate range.
bool ToDevicePoints(const DeviceContext& dc, const POINT* points, size_t count, std::vector<DPoint>& out);

// What StrokeIntegralPolylines did.
enum class IntegralStroke {
  Drawn,       // the lines are drawn (or there was nothing to draw on)
  OutOfRange,  // a point of `points` leaves the device range: nothing drawn
  NotTaken,    // the route does not apply: nothing done
};

// Strokes open polylines of logical points when the selected pen draws
// cosmetic lines, or thin geometric ones under a ROP2 that paints a pixel
// twice as it paints it once, and the DC's transform maps integral points onto pixels
// exactly (IntegralMappingOf): the pixels and answers of ToDevicePoints
// then StrokeFigures, without doubles and without the heap for a solid
// pen. Figure i takes the next counts[i] of `points`; the first starts at
// `lead` when that is not null. NotTaken when the pen or the transform
// does not allow the route, or `lead` leaves the device range.
IntegralStroke StrokeIntegralPolylines(const DeviceContext& dc, const POINT* lead, const POINT* points,
                                       const DWORD* counts, size_t figures);

// Fills the figures (each closed) with the selected brush under the DC's
// fill mode and ROP2. False for a bad coordinate or too little memory.
bool FillFigures(const DeviceContext& dc, const std::vector<Figure>& figures);

// Strokes the figures with the selected pen: cosmetic pens one pixel wide
// (styled, last pixel left out), geometric ones as polygons with their caps
// and joins.
bool StrokeFigures(const DeviceContext& dc, const std::vector<Figure>& figures);

// Fills the figures and strokes them, the fill leaving out every pixel the
// stroke paints, so that each pixel takes the ROP2 once.
bool FillAndStrokeFigures(const DeviceContext& dc, const std::vector<Figure>& figures);

// The selected pen's width in device pixels (0 for a cosmetic pen).
double DevicePenWidth(const DeviceContext& dc);

}  // namespace gdi
