// IntegralMapping against the double route it stands in for: Affine::Apply,
// the device range check of ToDevicePoints, then ToDevice's rounding, on
// random points across the whole 32-bit range and around the ends of the
// device range, under translations and whole-number scales.
#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <random>

#include "gdi/coordinate_transform.h"

namespace {

using gdi::Affine;
using gdi::IntegralMapping;

// The double route: false where ToDevicePoints refuses the point.
bool DoubleRoute(const Affine& a, const POINT& p, POINT& out) {
  double x, y;
  a.Apply(p.x, p.y, x, y);
  if (!(fabs(x) <= gdi::kMaxDeviceCoordinate && fabs(y) <= gdi::kMaxDeviceCoordinate)) return false;
  return gdi::ToDevice(x, out.x) && gdi::ToDevice(y, out.y);
}

TEST(IntegralMapping, AgreesWithTheDoubleRouteOnEveryPoint) {
  const double edge = gdi::kMaxDeviceCoordinate;
  const Affine affines[] = {
      {},
      {1, 0, 0, 1, -1000, 250},
      {-1, 0, 0, 1, 7, -3},
      {2, 0, 0, -3, 11, 13},
      // Scales of 2^21 and offsets of 2^52: products and sums far outside
      // the range that cancel into it.
      {2097152.0, 0, 0, 2097152.0, -4503599627370496.0, 4503599627370496.0},
      {-2097152.0, 0, 0, 5, 4503599627370496.0, -edge},
      // The 32-bit ends map onto the ends of the range.
      {1, 0, 0, 1, 2147483648.0 - edge, edge - 2147483647.0},
  };
  std::mt19937 random(5);
  std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<int32_t> near(-3, 3);
  for (const Affine& a : affines) {
    IntegralMapping map;
    ASSERT_TRUE(gdi::IntegralMappingOf(a, map)) << a.m11 << " " << a.dx;
    // Logical coordinates whose images lie at and just past either end of
    // the range, where the answer turns, and anywhere at all.
    auto around = [&](double device, double scale, double offset, int spread) -> LONG {
      double whole = floor((device - offset) / scale);
      if (whole < INT32_MIN || whole > INT32_MAX) return any(random);
      return static_cast<LONG>(std::clamp<double>(whole + near(random) * spread, INT32_MIN, INT32_MAX));
    };
    int turns = 0;
    for (int i = 0; i < 20000; ++i) {
      POINT p;
      switch (i % 3) {
        case 0:
          p = {any(random), any(random)};
          break;
        case 1:
          p = {around(i % 2 ? edge : -edge, a.m11, a.dx, 1), around(i % 4 < 2 ? edge : -edge, a.m22, a.dy, 1)};
          break;
        default:
          p = {around(0, a.m11, a.dx, 1000), around(0, a.m22, a.dy, 1000)};
          break;
      }
      POINT expected = {0, 0}, got = {0, 0};
      const bool expectedOk = DoubleRoute(a, p, expected);
      if (i % 3 == 1) turns += expectedOk ? 1 : 0;
      ASSERT_EQ(map.Map(p, got), expectedOk) << p.x << "," << p.y << " under " << a.m11 << " " << a.dx;
      if (expectedOk) {
        EXPECT_EQ(got.x, expected.x);
        EXPECT_EQ(got.y, expected.y);
      }
    }
    // Near the ends both answers must have come up.
    EXPECT_GT(turns, 0) << a.m11 << " " << a.dx;
    EXPECT_LT(turns, 20000 / 3) << a.m11 << " " << a.dx;
  }
}

TEST(IntegralMapping, RefusesWhatDoublesWouldRoundOrTurn) {
  const double nan = std::nan("");
  const Affine refused[] = {
      {1, 0.5, 0, 1, 0, 0},                 // shears
      {0, 1, -1, 0, 0, 0},                  // rotates
      {1.5, 0, 0, 1, 0, 0},                 // a scale that is not whole
      {1, 0, 0, 1, 0.5, 0},                 // an offset that is not whole
      {2097153.0, 0, 0, 1, 0, 0},           // past 2^21: a product could round
      {1, 0, 0, 1, 0, 4503599627370498.0},  // past 2^52
      {1, 0, 0, 1, nan, 0},
      {1, 0, 0, INFINITY, 0, 0},
  };
  for (const Affine& a : refused) {
    IntegralMapping map;
    EXPECT_FALSE(gdi::IntegralMappingOf(a, map)) << a.m11 << " " << a.m12 << " " << a.dx << " " << a.dy;
  }
}

}  // namespace
