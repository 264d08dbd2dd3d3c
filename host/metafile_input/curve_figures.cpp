#include "host/metafile_input/curve_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace metafile_input {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

struct Ellipse {
  double cx, cy, rx, ry;
};

Ellipse EllipseOf(const CurveBox& box) {
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2, std::fabs(box.right - box.left) / 2,
          std::fabs(box.bottom - box.top) / 2};
}

DoublePoint On(const Ellipse& e, double t) { return {e.cx + e.rx * std::cos(t), e.cy + e.ry * std::sin(t)}; }

// Curves from parametric angle `from` over `sweep` (either sign), each at
// most a quarter turn, appended to a chain that already ends at `from`.
void AppendSweep(BezierChain& chain, const Ellipse& e, double from, double sweep) {
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (std::numbers::pi / 2) - 1e-9)));
  const double step = sweep / pieces;
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  for (int i = 0; i < pieces; ++i) {
    const double a = from + i * step, b = a + step;
    chain.push_back({e.cx + e.rx * (std::cos(a) - k * std::sin(a)), e.cy + e.ry * (std::sin(a) + k * std::cos(a))});
    chain.push_back({e.cx + e.rx * (std::cos(b) + k * std::sin(b)), e.cy + e.ry * (std::sin(b) - k * std::cos(b))});
    chain.push_back(On(e, b));
  }
}

// The parametric angle where the radial through p meets the ellipse.
double AngleOf(const Ellipse& e, DoublePoint p) {
  const double dx = p.x - e.cx, dy = p.y - e.cy;
  return std::atan2(e.ry > 0 ? dy / e.ry : dy, e.rx > 0 ? dx / e.rx : dx);
}

}  // namespace

BezierChain EllipseChain(const CurveBox& box) {
  const Ellipse e = EllipseOf(box);
  BezierChain chain = {On(e, 0)};
  AppendSweep(chain, e, 0, kTwoPi);
  chain.back() = chain.front();  // closed exactly, whatever the rounding of the last angle
  return chain;
}

BezierChain ArcChain(const CurveBox& box, DoublePoint start, DoublePoint end, bool clockwise) {
  const Ellipse e = EllipseOf(box);
  if (e.rx == 0 && e.ry == 0) return {{e.cx, e.cy}};
  const double from = AngleOf(e, start), to = AngleOf(e, end);
  // With y growing downwards the parametric angle grows clockwise on the
  // page, so a counterclockwise arc runs towards smaller angles.
  double sweep = clockwise ? to - from : from - to;
  while (sweep <= 1e-12) sweep += kTwoPi;
  while (sweep > kTwoPi) sweep -= kTwoPi;
  BezierChain chain = {On(e, from)};
  AppendSweep(chain, e, from, clockwise ? sweep : -sweep);
  return chain;
}

void AppendLine(BezierChain& chain, DoublePoint to) {
  const DoublePoint from = chain.back();
  chain.push_back({from.x + (to.x - from.x) / 3, from.y + (to.y - from.y) / 3});
  chain.push_back({from.x + (to.x - from.x) * 2 / 3, from.y + (to.y - from.y) * 2 / 3});
  chain.push_back(to);
}

BezierChain RoundRectChain(const CurveBox& box, double cornerWidth, double cornerHeight) {
  const double left = std::min(box.left, box.right), right = std::max(box.left, box.right);
  const double top = std::min(box.top, box.bottom), bottom = std::max(box.top, box.bottom);
  const double rx = std::min(std::fabs(cornerWidth) / 2, (right - left) / 2);
  const double ry = std::min(std::fabs(cornerHeight) / 2, (bottom - top) / 2);
  const double half = std::numbers::pi / 2;
  BezierChain chain = {{left + rx, top}};
  AppendLine(chain, {right - rx, top});
  AppendSweep(chain, {right - rx, top + ry, rx, ry}, -half, half);
  AppendLine(chain, {right, bottom - ry});
  AppendSweep(chain, {right - rx, bottom - ry, rx, ry}, 0, half);
  AppendLine(chain, {left + rx, bottom});
  AppendSweep(chain, {left + rx, bottom - ry, rx, ry}, half, half);
  AppendLine(chain, {left, top + ry});
  AppendSweep(chain, {left + rx, top + ry, rx, ry}, std::numbers::pi, half);
  chain.back() = chain.front();
  return chain;
}

}  // namespace metafile_input
