// The rule below was read off the reference GDI's output (the vertices
// FlattenPath leaves, which are also the pixels PolyBezier draws), over
// thousands of curves, and matches all of them:
//
// The curve is worked on in sixteenths of a pixel. A piece that is not
// flat is halved at t = 1/2 (de Casteljau), each new point being
// (a + b + 1) / 2 with the division truncating toward zero; a flat piece
// gives one vertex, its end rounded to whole pixels as (v + 8) >> 4. A piece
// eight halvings deep is taken as it is.
//
// A piece is flat when both its control points pass this test. The major
// axis u is x when |dx| >= |dy| (the chord's extent) and y otherwise, v the
// other axis:
// - along u the control point lies within the chord: u0 <= u <= u3 when the
//   chord runs towards larger u (or has no extent), u3 <= u < u0 when it
//   runs backwards (the start's own coordinate is then outside);
// - across, it lies within a pixel of the chord drawn in whole pixels along
//   u: with the chord's extent along u rounded to pixels, n = (du + 8) >> 4,
//   and its slope in sixteenths per pixel truncated, s = dv / n, the point's
//   offset k = (u - u0 + 8) >> 4 pixels along must give |v - v0 - k s| <= 16.
//   A chord shorter than half a pixel along u (n = 0) skips this part.
// The truncated slope lets long shallow pieces stray far from their chord:
// (0, 0) (x, y) (160, 10) (300, 30) is one line for x = 160 and y 9 to 11.
#include "gdi/bezier_flattening.h"

#include <stdint.h>
#include <stdlib.h>

namespace gdi {
namespace {

struct Fixed {
  int64_t x;
  int64_t y;
};

constexpr int kMaxDepth = 8;

int64_t Half(int64_t a, int64_t b) { return (a + b + 1) / 2; }

Fixed Mid(const Fixed& a, const Fixed& b) { return {Half(a.x, b.x), Half(a.y, b.y)}; }

// Whole pixels of a length or coordinate in sixteenths, halves up.
int64_t Pixels(int64_t sixteenths) { return (sixteenths + 8) >> 4; }

// The test of one control point c against the chord a-b, with u the major
// axis (see the file comment). `swap` makes y the major axis.
bool NearChord(const Fixed& a, const Fixed& c, const Fixed& b, bool swap) {
  int64_t u0 = swap ? a.y : a.x, v0 = swap ? a.x : a.y;
  int64_t u3 = swap ? b.y : b.x, v3 = swap ? b.x : b.y;
  int64_t u = swap ? c.y : c.x, v = swap ? c.x : c.y;
  int64_t du = u3 - u0;
  if (du >= 0 ? (u < u0 || u > u3) : (u < u3 || u >= u0)) return false;
  int64_t n = Pixels(du);
  if (n == 0) return true;
  int64_t slope = (v3 - v0) / n;  // truncates toward zero
  return llabs(v - v0 - Pixels(u - u0) * slope) <= 16;
}

bool IsFlat(const Fixed p[4]) {
  bool swap = llabs(p[3].x - p[0].x) < llabs(p[3].y - p[0].y);
  return NearChord(p[0], p[1], p[3], swap) && NearChord(p[0], p[2], p[3], swap);
}

void Subdivide(const Fixed p[4], int depth, std::vector<POINT>& out) {
  if (depth >= kMaxDepth || IsFlat(p)) {
    out.push_back({static_cast<LONG>(Pixels(p[3].x)), static_cast<LONG>(Pixels(p[3].y))});
    return;
  }
  Fixed a = Mid(p[0], p[1]), b = Mid(p[1], p[2]), c = Mid(p[2], p[3]);
  Fixed ab = Mid(a, b), bc = Mid(b, c), m = Mid(ab, bc);
  const Fixed left[4] = {p[0], a, ab, m};
  const Fixed right[4] = {m, bc, c, p[3]};
  Subdivide(left, depth + 1, out);
  Subdivide(right, depth + 1, out);
}

Fixed ToFixed(const POINT& p) { return {int64_t{p.x} * 16, int64_t{p.y} * 16}; }

}  // namespace

void FlattenBezier(const POINT& p0, const POINT& p1, const POINT& p2, const POINT& p3, std::vector<POINT>& out) {
  const Fixed curve[4] = {ToFixed(p0), ToFixed(p1), ToFixed(p2), ToFixed(p3)};
  Subdivide(curve, 0, out);
}

}  // namespace gdi
