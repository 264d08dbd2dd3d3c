#include "record/clip_chain_copy.h"

#include <gtest/gtest.h>

#include <vector>

#include "record/arena.h"

namespace {

class CopyClipChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    payloadArena.FreeAll();
    start = static_cast<BYTE*>(payloadArena.Allocate(0));
  }
  BYTE* Taken() const { return payloadArena.CurrentChunk()->position; }
  BYTE* start = nullptr;
};

TEST_F(CopyClipChainTest, ElementsAndTheirPointsFollowEachOtherInChainOrder) {
  POINT a[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  POINT b[3] = {{1, 2}, {3, 4}, {5, 6}};
  POINT c[1] = {{-7, 8}};
  QM_ClipRgn third = {4, nullptr, 1, c};
  QM_ClipRgn second = {2, &third, 3, b};
  QM_ClipRgn first = {1, &second, 4, a};

  QM_ClipRgn* copy = nullptr;
  ASSERT_EQ(CopyClipChain(&first, &copy), 1);

  // element 16, points 32, element 16, points 24, element 16, points 8
  BYTE* e1 = start;
  BYTE* e2 = e1 + 16 + 32;
  BYTE* e3 = e2 + 16 + 24;
  EXPECT_EQ(reinterpret_cast<BYTE*>(copy), e1);
  EXPECT_EQ(reinterpret_cast<BYTE*>(copy->points), e1 + 16);
  EXPECT_EQ(reinterpret_cast<BYTE*>(copy->next), e2);
  EXPECT_EQ(reinterpret_cast<BYTE*>(copy->next->points), e2 + 16);
  EXPECT_EQ(reinterpret_cast<BYTE*>(copy->next->next), e3);
  EXPECT_EQ(reinterpret_cast<BYTE*>(copy->next->next->points), e3 + 16);
  EXPECT_EQ(Taken(), e3 + 16 + 8);

  EXPECT_EQ(copy->next->next->next, nullptr);
  EXPECT_EQ(copy->mode, 1);
  EXPECT_EQ(copy->next->mode, 2);
  EXPECT_EQ(copy->next->next->mode, 4);
  EXPECT_EQ(copy->next->count, 3);
  EXPECT_EQ(copy->next->points[2].x, 5);
  EXPECT_EQ(copy->next->points[2].y, 6);
  EXPECT_EQ(copy->next->next->points[0].x, -7);
  EXPECT_NE(copy->points, a);  // a copy, not the host's array
}

TEST_F(CopyClipChainTest, NullChainGivesNullCopyAndTakesNothing) {
  QM_ClipRgn* copy = reinterpret_cast<QM_ClipRgn*>(this);
  EXPECT_EQ(CopyClipChain(nullptr, &copy), 1);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(Taken(), start);
}

TEST_F(CopyClipChainTest, ElementWithoutPointsTakesOnlyItsSixteenBytes) {
  QM_ClipRgn only = {5, nullptr, 0, nullptr};
  QM_ClipRgn* copy = nullptr;
  ASSERT_EQ(CopyClipChain(&only, &copy), 1);
  EXPECT_EQ(copy->count, 0);
  EXPECT_EQ(Taken(), start + 16);
}

TEST_F(CopyClipChainTest, PointsOverTwoMegabytesGetAChunkOfTheirOwn) {
  const int count = 262145;  // 2,097,160 bytes of points
  std::vector<POINT> points(count, POINT{3, 4});
  points.back() = {9, 9};
  QM_ClipRgn only = {1, nullptr, count, points.data()};
  QM_ClipRgn* copy = nullptr;
  ASSERT_EQ(CopyClipChain(&only, &copy), 1);
  EXPECT_EQ(reinterpret_cast<BYTE*>(copy), start);
  const ArenaChunk* own = payloadArena.CurrentChunk();
  EXPECT_EQ(reinterpret_cast<BYTE*>(copy->points), own->blockStart);
  EXPECT_EQ(own->blockEnd - own->blockStart, 2097160);
  EXPECT_EQ(copy->points[count - 1].x, 9);
}

TEST_F(CopyClipChainTest, ChainsThatCannotBeSizedAreRefusedBeforeAnythingIsTaken) {
  POINT p[2] = {{0, 0}, {1, 1}};
  QM_ClipRgn good = {1, nullptr, 2, p};
  QM_ClipRgn wraps = {2, nullptr, 0x20000001, p};  // 8 x count is 8 in 32 bits
  QM_ClipRgn negative = {2, nullptr, -1, p};
  QM_ClipRgn missing = {2, nullptr, 2, nullptr};
  QM_ClipRgn* bad[] = {&wraps, &negative, &missing};
  for (QM_ClipRgn* tail : bad) {
    good.next = tail;
    QM_ClipRgn* copy = &good;
    EXPECT_EQ(CopyClipChain(&good, &copy), 0);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(Taken(), start);
  }
}

TEST_F(CopyClipChainTest, ChainThatLinksBackIntoItselfIsRefused) {
  POINT p[1] = {{0, 0}};
  QM_ClipRgn a = {1, nullptr, 1, p}, b = {2, nullptr, 1, p}, c = {3, nullptr, 1, p};
  a.next = &b;
  b.next = &c;
  c.next = &b;
  QM_ClipRgn* copy = nullptr;
  EXPECT_EQ(CopyClipChain(&a, &copy), 0);
  QM_ClipRgn self = {1, nullptr, 1, p};
  self.next = &self;
  EXPECT_EQ(CopyClipChain(&self, &copy), 0);
  EXPECT_EQ(Taken(), start);
}

}  // namespace
