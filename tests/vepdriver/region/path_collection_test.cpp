#include <gtest/gtest.h>

#include "vepdriver.h"

namespace {

// The player walks the entries through the object's first two words.
QM_RegionEntry** BeginWord(const QM_Region& r) { return reinterpret_cast<QM_RegionEntry** const*>(&r)[0]; }
QM_RegionEntry** EndWord(const QM_Region& r) { return reinterpret_cast<QM_RegionEntry** const*>(&r)[1]; }

}  // namespace

TEST(PathCollection, EntriesFollowTheCallsWithOwnCopiesAndKinds) {
  QM_Region region;
  EXPECT_EQ(region.IsHaveData(), 0);
  EXPECT_EQ(EndWord(region) - BeginWord(region), 0);

  POINT line[2] = {{0, 0}, {10, 5}};
  POINT poly[3] = {{1, 1}, {9, 1}, {5, 8}};
  POINT bez[4] = {{0, 0}, {3, 9}, {6, -9}, {9, 0}};
  EXPECT_EQ(region.AddPoints(line, 2, 1, 5), 1);
  EXPECT_EQ(region.AddPoints(poly, 3, 1, 6), 1);
  EXPECT_EQ(region.AddPoints(bez, 4, 1, 8), 1);
  region.EndData();
  line[1].x = 777;  // the collection keeps its own copy

  QM_RegionEntry** begin = BeginWord(region);
  ASSERT_EQ(EndWord(region) - begin, 3);
  const struct {
    int count;
    BYTE kind;
    POINT last;
  } expected[] = {{2, 5, {10, 5}}, {3, 6, {5, 8}}, {4, 8, {9, 0}}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(begin[i]->count, expected[i].count);
    EXPECT_EQ(begin[i]->kind, expected[i].kind);
    EXPECT_EQ(begin[i]->points[expected[i].count - 1].x, expected[i].last.x);
    EXPECT_EQ(begin[i]->points[expected[i].count - 1].y, expected[i].last.y);
  }
  EXPECT_NE(region.IsHaveData(), 0);

  region.Clear();
  EXPECT_EQ(EndWord(region) - BeginWord(region), 0);
  EXPECT_EQ(region.IsHaveData(), 0);
}

TEST(PathCollection, UnusableInputKeepsItsPlaceAsAnEmptyEntry) {
  QM_Region region;
  POINT p[1] = {{3, 4}};
  EXPECT_EQ(region.AddPoints(nullptr, 3, 1, 6), 0);
  EXPECT_EQ(region.AddPoints(p, 0, 1, 5), 0);
  EXPECT_EQ(region.AddPoints(p, -7, 1, 5), 0);
  ASSERT_EQ(EndWord(region) - BeginWord(region), 3);
  for (QM_RegionEntry** e = BeginWord(region); e != EndWord(region); ++e) {
    EXPECT_EQ((*e)->count, 0);
    EXPECT_EQ((*e)->points, nullptr);
  }
  EXPECT_EQ(region.IsHaveData(), 0);
  EXPECT_EQ(region.AddPoints(p, 1, 1, 5), 1);
  EXPECT_NE(region.IsHaveData(), 0);
  EXPECT_EQ(BeginWord(region)[1]->kind, 5);
}

TEST(PathCollection, ManyFiguresAndReuseAfterClear) {
  QM_Region region;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 5000; ++i) {
      POINT p[2] = {{i, round}, {i + 1, round}};
      ASSERT_EQ(region.AddPoints(p, 2, 1, 5), 1);
    }
    ASSERT_EQ(EndWord(region) - BeginWord(region), 5000);
    EXPECT_EQ(BeginWord(region)[4999]->points[0].x, 4999);
    EXPECT_EQ(BeginWord(region)[4999]->points[0].y, round);
    region.Clear();
  }
}
