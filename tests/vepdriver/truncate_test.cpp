#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "vepdriver.h"

TEST(TruncateToLong, TruncatesTowardZeroAndSaturatesOutOfRange) {
  struct Case {
    double in;
    LONG out;
  } cases[] = {
      {0.0, 0},   {0.999, 0},       {-0.999, 0},       {2.5, 2},
      {-2.5, -2}, {1e12, LONG_MAX}, {-1e12, LONG_MIN}, {2147483646.9, 2147483646},
      {NAN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TruncateToLong(c.in), c.out) << c.in;
}
