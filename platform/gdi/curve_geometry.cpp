#include "gdi/curve_geometry.h"

#include <math.h>

namespace gdi {

void EllipseArc(double left, double top, double right, double bottom, double start, double sweep, int segments,
                std::vector<DPoint>& out) {
  double cx = (left + right) / 2, cy = (top + bottom) / 2;
  double rx = (right - left) / 2, ry = (bottom - top) / 2;
  if (segments < 1) segments = 1;
  for (int i = 0; i <= segments; ++i) {
    double a = start + sweep * i / segments;
    // y grows downwards, so a counterclockwise angle on the screen lowers y.
    out.push_back({cx + rx * cos(a), cy - ry * sin(a)});
  }
}

int EllipseSegments(double radius) {
  radius = fabs(radius);
  if (!(radius > 1)) return 8;
  // A chord of angle t strays r (1 - cos(t / 2)) from the arc.
  double t = 2 * acos(1 - 0.25 / radius);
  double n = ceil(2 * M_PI / t);
  if (n < 8) n = 8;
  if (n > 4096) n = 4096;
  return static_cast<int>(n);
}

}  // namespace gdi
