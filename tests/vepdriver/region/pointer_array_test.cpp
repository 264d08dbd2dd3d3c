#include <gtest/gtest.h>

#include <vector>

#include "vepdriver.h"

namespace {

std::vector<void*> g_released;
void RecordRelease(void* block) { g_released.push_back(block); }

}  // namespace

TEST(PointerArray, KeepsBlocksInOrderAndAnswersNullOutOfRange) {
  g_released.clear();
  int a, b, c;
  {
    QM_PointerArray array(0, nullptr, RecordRelease);
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetData(0), nullptr);
    array.Add(&a);
    array.Add(nullptr);  // ignored
    array.Add(&b);
    array.Add(&c);
    ASSERT_EQ(array.GetCount(), 3);
    EXPECT_EQ(array.GetData(0), &a);
    EXPECT_EQ(array.GetData(1), &b);
    EXPECT_EQ(array.GetData(2), &c);
    EXPECT_EQ(array.GetData(3), nullptr);
    EXPECT_EQ(array.GetData(-1), nullptr);
    EXPECT_TRUE(g_released.empty());
  }
  EXPECT_EQ(g_released, (std::vector<void*>{&a, &b, &c}));  // the destructor releases them
}

TEST(PointerArray, ClearReleasesEveryBlockOnceAndTheArrayStaysUsable) {
  g_released.clear();
  std::vector<int> cells(1000);
  QM_PointerArray array(4, nullptr, RecordRelease);
  for (int& cell : cells) array.Add(&cell);
  EXPECT_EQ(array.GetCount(), 1000);
  EXPECT_EQ(array.GetData(999), &cells[999]);
  array.Clear();
  EXPECT_EQ(array.GetCount(), 0);
  ASSERT_EQ(g_released.size(), 1000u);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(g_released[i], &cells[i]);
  array.Add(&cells[0]);
  EXPECT_EQ(array.GetCount(), 1);
  array.Clear();
  EXPECT_EQ(g_released.size(), 1001u);
}

TEST(PointerArray, AsBuiltByThePlayerReleasesLibraryBlocks) {
  QM_PointerArray array(0, nullptr, QM_Free);
  I_QM_PointerArray* list = &array;
  for (int i = 0; i < 3; ++i) {
    int* block = static_cast<int*>(QM_Alloc(sizeof(int) + 2 * sizeof(POINT)));
    block[0] = 2;
    list->Add(block);
  }
  EXPECT_EQ(*static_cast<int*>(list->GetData(2)), 2);
  list->Clear();  // the sanitizer build checks the blocks are freed
  EXPECT_EQ(list->GetCount(), 0);
  void* empty = QM_Alloc(0);
  EXPECT_NE(empty, nullptr);
  QM_Free(empty);
  QM_Free(nullptr);
}
