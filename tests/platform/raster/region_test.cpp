#include "raster/region.h"

#include <gtest/gtest.h>
#include <stdint.h>

#include <random>
#include <string>
#include <vector>

#include "pixel_grid.h"

namespace {

using raster::Region;
using raster_test::IsCanonical;
using raster_test::Picture;
using raster_test::ReferenceInside;
using raster_test::Window;
using Rows = std::vector<std::string>;

std::vector<RECT> R(std::initializer_list<RECT> rects) { return rects; }

bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right || a[i].bottom != b[i].bottom) {
      return false;
    }
  }
  return true;
}

std::string Describe(const std::vector<RECT>& rects) {
  std::string s;
  for (const RECT& r : rects) {
    s += "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
  }
  return s;
}

TEST(Region, FromRectKeepsOnlyProperRects) {
  EXPECT_TRUE(SameRects(Region::FromRect({1, 2, 5, 4}).Rects(), R({{1, 2, 5, 4}})));
  EXPECT_TRUE(Region::FromRect({1, 2, 1, 4}).IsEmpty());
  EXPECT_TRUE(Region::FromRect({5, 2, 1, 4}).IsEmpty());
  EXPECT_TRUE(Region::FromRect({1, 4, 5, 2}).IsEmpty());
  EXPECT_EQ(Region::FromRect({1, 2, 5, 4}).Complexity(), SIMPLEREGION);
  EXPECT_EQ(Region().Complexity(), NULLREGION);
  RECT none = Region().Bounds();
  EXPECT_TRUE(none.left == 0 && none.top == 0 && none.right == 0 && none.bottom == 0);
}

struct CombineCase {
  int mode;
  Rows pixels;
  std::vector<RECT> rects;
  int complexity;
};

// a = (1, 1)-(5, 4) and b = (3, 2)-(7, 6), worked out by hand.
TEST(Region, CombinesOverlappingRectsByEachMode) {
  const Region a = Region::FromRect({1, 1, 5, 4});
  const Region b = Region::FromRect({3, 2, 7, 6});
  const Window window{0, 0, 8, 7};
  const CombineCase cases[] = {
      {RGN_AND,
       {"........", "........", "...##...", "...##...", "........", "........", "........"},
       {{3, 2, 5, 4}},
       SIMPLEREGION},
      {RGN_OR,
       {"........", ".####...", ".######.", ".######.", "...####.", "...####.", "........"},
       {{1, 1, 5, 2}, {1, 2, 7, 4}, {3, 4, 7, 6}},
       COMPLEXREGION},
      {RGN_XOR,
       {"........", ".####...", ".##..##.", ".##..##.", "...####.", "...####.", "........"},
       {{1, 1, 5, 2}, {1, 2, 3, 4}, {5, 2, 7, 4}, {3, 4, 7, 6}},
       COMPLEXREGION},
      {RGN_DIFF,
       {"........", ".####...", ".##.....", ".##.....", "........", "........", "........"},
       {{1, 1, 5, 2}, {1, 2, 3, 4}},
       COMPLEXREGION},
      {RGN_COPY,
       {"........", ".####...", ".####...", ".####...", "........", "........", "........"},
       {{1, 1, 5, 4}},
       SIMPLEREGION},
  };
  for (const CombineCase& c : cases) {
    SCOPED_TRACE(c.mode);
    Region result = Region::Combine(a, b, c.mode);
    EXPECT_EQ(Picture(result, window), c.pixels);
    EXPECT_TRUE(SameRects(result.Rects(), c.rects)) << Describe(result.Rects());
    EXPECT_EQ(result.Complexity(), c.complexity);
  }
  Region out = a;
  EXPECT_FALSE(Region::TryCombine(a, b, 0, &out));
  EXPECT_FALSE(Region::TryCombine(a, b, 6, &out));
  EXPECT_TRUE(out == a);
  // The destination may be a source.
  EXPECT_TRUE(Region::TryCombine(out, b, RGN_OR, &out));
  EXPECT_TRUE(SameRects(out.Rects(), R({{1, 1, 5, 2}, {1, 2, 7, 4}, {3, 4, 7, 6}})));
}

TEST(Region, TouchingPiecesMergeSoEqualPixelsGiveEqualRegions) {
  Region sideBySide = Region::Combine(Region::FromRect({0, 0, 2, 3}), Region::FromRect({2, 0, 5, 3}), RGN_OR);
  EXPECT_TRUE(SameRects(sideBySide.Rects(), R({{0, 0, 5, 3}})));
  Region stacked = Region::Combine(Region::FromRect({0, 0, 5, 1}), Region::FromRect({0, 1, 5, 3}), RGN_OR);
  EXPECT_TRUE(stacked == sideBySide);
  // A hole cut and filled again leaves the plain rect.
  Region holed = Region::Combine(sideBySide, Region::FromRect({1, 1, 3, 2}), RGN_DIFF);
  EXPECT_FALSE(holed == sideBySide);
  EXPECT_EQ(holed.Complexity(), COMPLEXREGION);
  EXPECT_TRUE(Region::Combine(holed, Region::FromRect({1, 1, 3, 2}), RGN_XOR) == sideBySide);
  EXPECT_TRUE(Region::Combine(holed, holed, RGN_XOR).IsEmpty());
  EXPECT_TRUE(Region::Combine(holed, holed, RGN_DIFF).IsEmpty());
}

// Random sets of rects combined by each mode, against the same boolean
// evaluated pixel by pixel.
TEST(Region, RandomCombinationsMatchPixelBooleans) {
  std::mt19937 random(99);
  const Window window{-2, -2, 34, 34};  // holds every random rect
  auto randomRegion = [&random](std::vector<RECT>* rects) {
    Region region;
    int n = 1 + static_cast<int>(random() % 7);
    for (int i = 0; i < n; ++i) {
      LONG l = static_cast<LONG>(random() % 22), t = static_cast<LONG>(random() % 22);
      RECT r{l, t, l + 1 + static_cast<LONG>(random() % 8), t + 1 + static_cast<LONG>(random() % 8)};
      rects->push_back(r);
      region = Region::Combine(region, Region::FromRect(r), RGN_OR);
    }
    return region;
  };
  auto inRects = [](const std::vector<RECT>& rects, int x, int y) {
    for (const RECT& r : rects) {
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    }
    return false;
  };
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<RECT> ra, rb;
    Region a = randomRegion(&ra), b = randomRegion(&rb);
    for (int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY}) {
      Region result = Region::Combine(a, b, mode);
      Rows expected(window.height, std::string(window.width, '.'));
      std::vector<raster::Span> spans;
      for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
          bool pa = inRects(ra, window.x0 + x, window.y0 + y), pb = inRects(rb, window.x0 + x, window.y0 + y);
          bool keep = mode == RGN_AND    ? pa && pb
                      : mode == RGN_OR   ? pa || pb
                      : mode == RGN_XOR  ? pa != pb
                      : mode == RGN_DIFF ? pa && !pb
                                         : pa;
          if (keep) {
            expected[y][x] = '#';
            spans.push_back({window.y0 + y, window.x0 + x, window.x0 + x + 1});
          }
        }
      }
      ASSERT_EQ(Picture(result, window), expected) << "trial " << trial << " mode " << mode;
      ASSERT_TRUE(IsCanonical(result)) << Describe(result.Rects());
      // One pixel set, one list of rects, however it was built.
      ASSERT_TRUE(result == Region::FromSpans(spans)) << "trial " << trial << " mode " << mode;
    }
  }
}

TEST(Region, PolygonRegionsHoldThePixelsTheFillPaints) {
  std::mt19937 random(4242);
  const Window window{-10, -10, 50, 50};
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<POINT> points;
    std::vector<int> counts;
    int polygons = 1 + static_cast<int>(random() % 2);
    for (int p = 0; p < polygons; ++p) {
      int n = 3 + static_cast<int>(random() % 6);
      counts.push_back(n);
      for (int i = 0; i < n; ++i) {
        points.push_back({static_cast<LONG>(random() % 40) - 5, static_cast<LONG>(random() % 40) - 5});
      }
    }
    int mode = trial % 2 ? WINDING : ALTERNATE;
    Region region = Region::FromPolygons(points.data(), counts.data(), polygons, mode);
    Rows expected(window.height, std::string(window.width, '.'));
    for (int y = 0; y < window.height; ++y) {
      for (int x = 0; x < window.width; ++x) {
        if (ReferenceInside(points, counts, mode, window.x0 + x, window.y0 + y)) expected[y][x] = '#';
      }
    }
    ASSERT_EQ(Picture(region, window), expected) << "trial " << trial;
    ASSERT_TRUE(IsCanonical(region));
  }
}

TEST(Region, PolygonRegionsNearTheLimits) {
  const POINT everything[] = {
      {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX}};
  const int four[] = {4};
  Region all;
  ASSERT_TRUE(Region::BuildFromPolygons(everything, four, 1, WINDING, &all));
  EXPECT_TRUE(SameRects(all.Rects(), R({{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}})));
  // A triangle four thousand million rows tall has a different rect on
  // every row: far over the size limit, refused rather than built.
  const POINT slanted[] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX}};
  const int three[] = {3};
  Region kept = Region::FromRect({0, 0, 1, 1});
  EXPECT_FALSE(Region::BuildFromPolygons(slanted, three, 1, ALTERNATE, &kept));
  EXPECT_TRUE(kept == Region::FromRect({0, 0, 1, 1}));
  const int negative[] = {-3};
  EXPECT_FALSE(Region::BuildFromPolygons(slanted, negative, 1, ALTERNATE, &kept));
  EXPECT_FALSE(Region::BuildFromPolygons(slanted, three, 1, 7, &kept));
  EXPECT_TRUE(Region::FromPolygons(slanted, negative, 1, ALTERNATE).IsEmpty());
}

TEST(Region, AnswersPointAndRectQueries) {
  // The XOR of (1, 1)-(5, 4) and (3, 2)-(7, 6):
  //   ........
  //   .####...
  //   .##..##.
  //   .##..##.
  //   ...####.
  //   ...####.
  const Region region = Region::Combine(Region::FromRect({1, 1, 5, 4}), Region::FromRect({3, 2, 7, 6}), RGN_XOR);
  struct Point {
    int x, y;
    bool inside;
  };
  const Point points[] = {{1, 1, true},  {4, 1, true},
                          {5, 1, false}, {0, 1, false},
                          {2, 2, true},  {3, 2, false},
                          {4, 3, false}, {5, 3, true},
                          {6, 3, true},  {7, 3, false},
                          {3, 5, true},  {3, 6, false},
                          {3, 0, false}, {INT32_MIN, INT32_MIN, false}};
  for (const Point& p : points) EXPECT_EQ(region.Contains(p.x, p.y), p.inside) << p.x << "," << p.y;
  struct Box {
    RECT rect;
    bool meets;
  };
  const Box boxes[] = {{{3, 2, 5, 4}, false}, {{3, 2, 6, 4}, true}, {{0, 0, 8, 1}, false}, {{0, 0, 2, 2}, true},
                       {{7, 0, 9, 9}, false}, {{6, 5, 9, 9}, true}, {{5, 5, 1, 1}, false}, {{2, 2, 2, 3}, false}};
  for (const Box& b : boxes) {
    EXPECT_EQ(region.Intersects(b.rect), b.meets) << b.rect.left << "," << b.rect.top << "," << b.rect.right;
  }
  RECT box = region.Bounds();
  EXPECT_TRUE(box.left == 1 && box.top == 1 && box.right == 7 && box.bottom == 6);

  std::vector<std::string> parts;
  auto collect = [&parts](int32_t y, int32_t a, int32_t b) {
    parts.push_back(std::to_string(y) + ":" + std::to_string(a) + ".." + std::to_string(b));
  };
  region.ClipSpan(2, 0, 8, collect);
  region.ClipSpan(3, 2, 6, collect);
  region.ClipSpan(4, 0, 3, collect);
  region.ClipSpan(9, 0, 8, collect);
  EXPECT_EQ(parts, (std::vector<std::string>{"2:1..3", "2:5..7", "3:2..3", "3:5..6"}));
}

TEST(Region, OffsetMovesOrRefusesToLeaveThirtyTwoBits) {
  Region region = Region::Combine(Region::FromRect({1, 1, 5, 4}), Region::FromRect({3, 2, 7, 6}), RGN_XOR);
  const Region original = region;
  EXPECT_TRUE(region.Offset(-11, 20));
  EXPECT_TRUE(SameRects(region.Rects(), R({{-10, 21, -6, 22}, {-10, 22, -8, 24}, {-6, 22, -4, 24}, {-8, 24, -4, 26}})));
  EXPECT_TRUE(region.Offset(11, -20));
  EXPECT_TRUE(region == original);
  EXPECT_FALSE(region.Offset(INT32_MAX - 6, 0));  // right edge 7 would pass INT32_MAX
  EXPECT_TRUE(region.Offset(INT32_MAX - 7, 0));   // exactly reaches it
  EXPECT_FALSE(region.Offset(0, INT32_MAX - 5));  // bottom 6 would pass INT32_MAX
  EXPECT_FALSE(region.Offset(1, 0));
  EXPECT_TRUE(region.Offset(-(INT32_MAX - 7), 0));
  EXPECT_TRUE(region == original);
  Region empty;
  EXPECT_TRUE(empty.Offset(INT32_MAX, INT32_MAX));
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(Region, FromSpansMergesOverlapsAndRows) {
  Region region = Region::FromSpans({{3, 2, 5}, {1, 0, 4}, {1, 4, 6}, {2, 0, 6}, {3, 4, 8}, {5, 1, 1}});
  EXPECT_TRUE(SameRects(region.Rects(), R({{0, 1, 6, 3}, {2, 3, 8, 4}}))) << Describe(region.Rects());
}

}  // namespace
