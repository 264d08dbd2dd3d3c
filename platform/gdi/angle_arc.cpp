// AngleArc: a line from the current position to the start of an arc of a
// circle, then the arc. Angles are degrees from the x axis, counterclockwise
// as the picture shows them (y grows downwards, so a point at angle a lies
// at (x + r cos a, y - r sin a)); a positive sweep goes counterclockwise,
// a negative one clockwise, whatever the DC's arc direction. The arc is
// drawn as ArcTo draws the arc of the circle's box between the two angles,
// and a sweep of a whole turn or more draws the whole circle. The circle is
// centred on (x, y) in either graphics mode: its box takes in x + radius
// and y + radius, so in GM_COMPATIBLE, where ArcTo leaves out the box's
// right and bottom edges, the box reaches one unit further there (and a
// recorded EMR_ANGLEARC, played in GM_ADVANCED, draws the same circle).
#include <cmath>

#include "gdi/entry_point.h"

using namespace gdi;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Radial points lie this far from the centre, so that their direction
// keeps the angle's precision once rounded.
constexpr double kRadial = 65536.0;

// The point at `degrees` on the circle, rounded; false when it leaves 32
// bits.
bool OnCircle(int x, int y, double radius, double degrees, POINT& out) {
  const double a = degrees * kPi / 180.0;
  const double px = std::floor(x + radius * std::cos(a) + 0.5), py = std::floor(y - radius * std::sin(a) + 0.5);
  if (!(px >= INT32_MIN && px <= INT32_MAX && py >= INT32_MIN && py <= INT32_MAX)) return false;
  out = {static_cast<LONG>(px), static_cast<LONG>(py)};
  return true;
}

// Runs the drawing calls of the arc on the DC without tracing them: the
// trace shows the one AngleArc call.
template <typename Body>
BOOL Untraced(DeviceContext& c, Body&& body) {
  const bool traced = c.trace.on;
  c.trace.on = false;
  const BOOL result = body();
  c.trace.on = traced;
  return result;
}

}  // namespace

extern "C" {

BOOL WINAPI AngleArc(HDC dc, int x, int y, DWORD radius, FLOAT startAngle, FLOAT sweepAngle) {
  return DcCall(dc, "AngleArc")
      .Point("center", x, y)
      .Int("radius", radius)
      .Float("start", startAngle)
      .Float("sweep", sweepAngle)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) {
        return r.AngleArc(c, x, y, radius, startAngle, sweepAngle);
      })
      .Run(FALSE, [&](DeviceContext& c) -> BOOL {
        if (radius > 0x07FFFFFF || !std::isfinite(startAngle) || !std::isfinite(sweepAngle)) return FALSE;
        const int64_t reach = radius;
        if (x - reach < INT32_MIN || x + reach >= INT32_MAX || y - reach < INT32_MIN || y + reach >= INT32_MAX)
          return FALSE;
        const double r = radius;
        POINT start, end;
        if (!OnCircle(x, y, r, startAngle, start) || !OnCircle(x, y, r, double{startAngle} + sweepAngle, end))
          return FALSE;
        if (c.IsMetafile()) {  // recorded, not drawn
          c.state.currentPos = end;
          return TRUE;
        }
        return Untraced(c, [&]() -> BOOL {
          if (sweepAngle == 0 || radius == 0) return LineTo(dc, start.x, start.y) && LineTo(dc, end.x, end.y);
          const bool whole = std::fabs(sweepAngle) >= 360;
          POINT from, to;
          if (!OnCircle(x, y, kRadial, startAngle, from)) return FALSE;
          if (whole) {
            to = from;
          } else if (!OnCircle(x, y, kRadial, double{startAngle} + sweepAngle, to)) {
            return FALSE;
          }
          const int direction = c.state.arcDirection;
          c.state.arcDirection = sweepAngle > 0 ? AD_COUNTERCLOCKWISE : AD_CLOCKWISE;
          const int edge = c.state.graphicsMode == GM_ADVANCED ? 0 : 1;
          const BOOL drawn =
              ArcTo(dc, x - static_cast<int>(radius), y - static_cast<int>(radius), x + static_cast<int>(radius) + edge,
                    y + static_cast<int>(radius) + edge, from.x, from.y, to.x, to.y);
          c.state.arcDirection = direction;
          if (drawn) c.state.currentPos = end;
          return drawn;
        });
      });
}

}  // extern "C"
