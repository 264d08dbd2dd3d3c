#include <gtest/gtest.h>

#include <vector>

#include "vepdriver.h"
#include "vepdriver/region/point_equality.h"

namespace {

std::vector<POINT> PointsOf(const QM_ClipRgn* e) { return std::vector<POINT>(e->points, e->points + e->count); }

}  // namespace

TEST(RectChain, HoldsTheFourCornersClockwiseFromTopLeftWhicheverCornersAreGiven) {
  const std::vector<POINT> expected = {{10, 20}, {110, 20}, {110, 220}, {10, 220}};
  const POINT corners[][2] = {{{10, 20}, {110, 220}}, {{110, 220}, {10, 20}}, {{110, 20}, {10, 220}}};
  for (const auto& c : corners) {
    QM_ClipRgn* chain = VEPDriver::QM_CreateRectRgnData(c[0], c[1]);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->mode, 1);
    EXPECT_EQ(chain->next, nullptr);
    ASSERT_EQ(chain->count, 4);
    EXPECT_EQ(PointsOf(chain), expected);
    VEPDriver::QM_DeleteRgn(chain);
  }
}

TEST(CloneChain, CopiesEveryElementIntoNewBlocks) {
  POINT tri[3] = {{0, 0}, {5, 0}, {0, 5}};
  POINT quad[4] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
  QM_ClipRgn third = {4, nullptr, 4, quad};
  QM_ClipRgn second = {2, &third, 3, tri};
  QM_ClipRgn first = {7, &second, 4, quad};

  QM_ClipRgn* copy = VEPDriver::QM_CloneRgnData(&first);
  const QM_ClipRgn* original[] = {&first, &second, &third};
  const QM_ClipRgn* c = copy;
  for (const QM_ClipRgn* o : original) {
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, o);
    EXPECT_NE(c->points, o->points);
    EXPECT_EQ(c->mode, o->mode);
    EXPECT_EQ(PointsOf(c), PointsOf(o));
    c = c->next;
  }
  EXPECT_EQ(c, nullptr);
  tri[0].x = 99;  // the copy does not share the caller's points
  EXPECT_EQ(copy->next->points[0].x, 0);
  VEPDriver::QM_DeleteRgn(copy);
}

TEST(CloneChain, NullChainAndElementsWithoutUsablePoints) {
  EXPECT_EQ(VEPDriver::QM_CloneRgnData(nullptr), nullptr);
  POINT p[2] = {{0, 0}, {1, 1}};
  QM_ClipRgn nullPoints = {3, nullptr, 5, nullptr};
  QM_ClipRgn negative = {2, &nullPoints, -4, p};
  QM_ClipRgn* copy = VEPDriver::QM_CloneRgnData(&negative);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->count, 0);
  EXPECT_EQ(copy->points, nullptr);
  ASSERT_NE(copy->next, nullptr);
  EXPECT_EQ(copy->next->mode, 3);
  EXPECT_EQ(copy->next->count, 0);
  EXPECT_EQ(copy->next->points, nullptr);
  VEPDriver::QM_DeleteRgn(copy);
}

TEST(DeleteChain, ReleasesChainsSplicedFromSeveralLibraryChains) {
  // The page rectangle followed by a cloned recorded chain, as the player
  // builds its inside-clip description; the sanitizer build checks that
  // every block goes.
  QM_ClipRgn* page = VEPDriver::QM_CreateRectRgnData({-1, -1}, {101, 101});
  POINT tri[3] = {{0, 0}, {50, 0}, {0, 50}};
  QM_ClipRgn recorded = {1, nullptr, 3, tri};
  page->next = VEPDriver::QM_CloneRgnData(&recorded);
  page->next->next = VEPDriver::QM_CreateRectRgnData({0, 0}, {1, 1});
  VEPDriver::QM_DeleteRgn(page);
  VEPDriver::QM_DeleteRgn(nullptr);
}

TEST(DeleteChain, ReleasesLongChainsWithoutRecursion) {
  QM_ClipRgn* head = nullptr;
  for (int i = 0; i < 100000; ++i) {
    QM_ClipRgn* e = VEPDriver::QM_CreateRectRgnData({i, i}, {i + 1, i + 1});
    e->next = head;
    head = e;
  }
  QM_ClipRgn* copy = VEPDriver::QM_CloneRgnData(head);
  int n = 0;
  for (QM_ClipRgn* e = copy; e != nullptr; e = e->next) ++n;
  EXPECT_EQ(n, 100000);
  VEPDriver::QM_DeleteRgn(copy);
  VEPDriver::QM_DeleteRgn(head);
}
