#include "gdi/curve_geometry.h"

#include <math.h>

namespace gdi {
namespace {

void Subdivide(const DPoint& p0, const DPoint& p1, const DPoint& p2, const DPoint& p3, double tolerance, int depth,
               std::vector<DPoint>& out) {
  // Flat enough when both control points lie near the chord.
  double dx = p3.x - p0.x, dy = p3.y - p0.y;
  double d1 = fabs((p1.x - p3.x) * dy - (p1.y - p3.y) * dx);
  double d2 = fabs((p2.x - p3.x) * dy - (p2.y - p3.y) * dx);
  double chord2 = dx * dx + dy * dy;
  bool flat;
  if (chord2 < 1e-12) {
    double e1 = hypot(p1.x - p0.x, p1.y - p0.y), e2 = hypot(p2.x - p0.x, p2.y - p0.y);
    flat = e1 <= tolerance && e2 <= tolerance;
  } else {
    flat = (d1 + d2) * (d1 + d2) <= tolerance * tolerance * chord2;
  }
  if (flat || depth >= 16) {
    out.push_back(p3);
    return;
  }
  DPoint a = {(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
  DPoint b = {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
  DPoint c = {(p2.x + p3.x) / 2, (p2.y + p3.y) / 2};
  DPoint ab = {(a.x + b.x) / 2, (a.y + b.y) / 2};
  DPoint bc = {(b.x + c.x) / 2, (b.y + c.y) / 2};
  DPoint mid = {(ab.x + bc.x) / 2, (ab.y + bc.y) / 2};
  Subdivide(p0, a, ab, mid, tolerance, depth + 1, out);
  Subdivide(mid, bc, c, p3, tolerance, depth + 1, out);
}

}  // namespace

void FlattenBezier(const DPoint& p0, const DPoint& p1, const DPoint& p2, const DPoint& p3, double tolerance,
                   std::vector<DPoint>& out) {
  Subdivide(p0, p1, p2, p3, tolerance > 0 ? tolerance : kBezierFlatness, 0, out);
}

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
