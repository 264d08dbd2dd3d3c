// The points a polyline keeps, checked against the rule written the plain
// way: walk the points and keep one unless it equals the last one kept.
#include "record/kept_points.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Points = std::vector<POINT>;

Points KeptByTheRule(const Points& points) {
  Points kept;
  for (const POINT& p : points)
    if (kept.empty() || kept.back().x != p.x || kept.back().y != p.y) kept.push_back(p);
  return kept;
}

bool Same(const Points& a, const Points& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

void ExpectKeptAsTheRuleSays(const Points& points) {
  const Points expected = KeptByTheRule(points);
  const DWORD count = static_cast<DWORD>(points.size());
  ASSERT_EQ(CountKeptPoints(points.data(), count), expected.size());
  ASSERT_EQ(CountKeptPointsScalar(points.data(), count), expected.size());
  Points copied(expected.size() + 1, POINT{12345, 54321});
  CopyKeptPoints(points.data(), count, copied.data());
  EXPECT_EQ(copied.back().x, 12345) << "wrote beyond the kept points";
  copied.pop_back();
  EXPECT_TRUE(Same(copied, expected));
}

// Random figures over a few values, so that repeats come in runs of every
// length, at the start, the end and in between, of lengths around the
// eight points a step the counter takes.
TEST(KeptPoints, MatchTheRuleOnRandomFigures) {
  std::mt19937 random(2026);
  const LONG values[] = {0, 1, -1, 0x7FFFFFFF, LONG(0x80000000)};
  for (int round = 0; round < 3000; ++round) {
    const size_t length = round < 2000 ? round % 40 : 1000 + random() % 3000;
    Points points(length);
    for (POINT& p : points) {
      if (&p != points.data() && random() % 3 == 0) {
        p = (&p)[-1];  // a repeat
      } else {
        p = {values[random() % 5], values[random() % 5]};
      }
    }
    SCOPED_TRACE(round);
    ExpectKeptAsTheRuleSays(points);
    if (HasFatalFailure()) return;
  }
}

TEST(KeptPoints, PointsEqualInOneCoordinateAreKept) {
  ExpectKeptAsTheRuleSays({{0, -1}, {-1, 0}, {-1, 0}, {-1, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {5, 1}});
  ExpectKeptAsTheRuleSays({});
  ExpectKeptAsTheRuleSays({{3, 3}});
  ExpectKeptAsTheRuleSays(Points(17, POINT{9, 9}));
}

}  // namespace
