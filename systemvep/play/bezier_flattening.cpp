#include "play/bezier_flattening.h"

#include <math.h>

namespace {

constexpr int kMostStepsPerCurve = 1024;
constexpr long long kMostPoints = 1 << 22;

// The steps that keep the chords of the curve p0..p3 within `tolerance`: the
// largest second difference of its control points bounds the distance of a
// chord of parameter length 1/n from the curve by 3/4 of it over n^2.
int StepsFor(const POINT* p, double tolerance) {
  double most = 0;
  for (int i = 0; i < 2; ++i) {
    const double dx = static_cast<double>(p[i].x) - 2.0 * p[i + 1].x + p[i + 2].x;
    const double dy = static_cast<double>(p[i].y) - 2.0 * p[i + 1].y + p[i + 2].y;
    const double d = sqrt(dx * dx + dy * dy);
    if (d > most) most = d;
  }
  const double steps = ceil(sqrt(0.75 * most / tolerance));
  if (!(steps >= 1)) return 1;
  return steps >= kMostStepsPerCurve ? kMostStepsPerCurve : static_cast<int>(steps);
}

LONG Rounded(double value) {
  if (value >= 2147483647.0) return 0x7FFFFFFF;
  if (value <= -2147483648.0) return static_cast<LONG>(0x80000000u);
  return static_cast<LONG>(lround(value));
}

POINT OnCurve(const POINT* p, double t) {
  const double s = 1 - t;
  const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
  return POINT{Rounded(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x),
               Rounded(a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y)};
}

}  // namespace

bool FlattenBezier(const POINT* points, int count, double tolerance, PointBuffer* out) {
  if (!points || count < 1 || (count - 1) % 3 != 0) return false;
  if (!(tolerance > 0)) tolerance = 0.25;
  const int curves = (count - 1) / 3;
  long long total = 1;
  for (int c = 0; c < curves; ++c) total += StepsFor(points + 3 * c, tolerance);
  // Over the bound every curve gets its share of it, at least one step.
  const double share = total > kMostPoints ? static_cast<double>(kMostPoints) / static_cast<double>(total) : 1.0;
  if (total > kMostPoints) total = kMostPoints + curves + 1;
  if (!out->Reserve(total)) return false;
  out->PushDistinct(points[0]);
  for (int c = 0; c < curves; ++c) {
    const POINT* p = points + 3 * c;
    int steps = StepsFor(p, tolerance);
    if (share < 1.0) steps = static_cast<int>(steps * share) > 0 ? static_cast<int>(steps * share) : 1;
    for (int i = 1; i < steps; ++i) out->PushDistinct(OnCurve(p, static_cast<double>(i) / steps));
    out->PushDistinct(p[3]);
  }
  return true;
}
