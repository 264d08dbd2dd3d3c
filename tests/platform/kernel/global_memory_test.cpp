#include <string.h>

#include <gtest/gtest.h>

#include "windows.h"

namespace {

TEST(GlobalMemory, MovableBlockIsReachedOnlyThroughLock) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 100);
  ASSERT_NE(mem, nullptr);
  EXPECT_EQ(GlobalSize(mem), 100u);

  auto* first = static_cast<unsigned char*>(GlobalLock(mem));
  ASSERT_NE(first, nullptr);
  EXPECT_NE(static_cast<void*>(first), mem) << "a movable handle is not the block's address";
  memset(first, 0x5A, 100);
  EXPECT_EQ(GlobalLock(mem), first) << "a second lock gives the same address";

  // Two locks: the first unlock leaves it locked, the second unlocks it
  // (FALSE with NO_ERROR), a third is an error.
  EXPECT_TRUE(GlobalUnlock(mem));
  SetLastError(12345);
  EXPECT_FALSE(GlobalUnlock(mem));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_FALSE(GlobalUnlock(mem));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));

  auto* again = static_cast<unsigned char*>(GlobalLock(mem));
  ASSERT_NE(again, nullptr);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(again[i], 0x5A) << "contents kept at byte " << i;
  GlobalUnlock(mem);
  EXPECT_EQ(GlobalFree(mem), nullptr);
}

TEST(GlobalMemory, ZeroInitClearsEveryByte) {
  for (UINT flags : {UINT(GHND), UINT(GPTR)}) {
    HGLOBAL mem = GlobalAlloc(flags, 65536);
    ASSERT_NE(mem, nullptr);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(mem));
    ASSERT_NE(bytes, nullptr);
    size_t nonZero = 0;
    for (size_t i = 0; i < 65536; ++i) nonZero += bytes[i] != 0;
    EXPECT_EQ(nonZero, 0u) << "flags " << flags;
    GlobalUnlock(mem);
    GlobalFree(mem);
  }
}

TEST(GlobalMemory, FixedBlockHandleIsItsAddress) {
  HGLOBAL mem = GlobalAlloc(GMEM_FIXED, 24);
  ASSERT_NE(mem, nullptr);
  EXPECT_EQ(GlobalLock(mem), mem);
  EXPECT_EQ(GlobalSize(mem), 24u);
  memset(mem, 1, 24);  // usable without a lock, as on Windows
  EXPECT_EQ(GlobalFree(mem), nullptr);
}

TEST(GlobalMemory, NullFreedAndForeignHandlesAreRefused) {
  HGLOBAL mem = GlobalAlloc(GHND, 16);
  ASSERT_NE(mem, nullptr);
  ASSERT_EQ(GlobalFree(mem), nullptr);

  int onStack = 0;
  for (HGLOBAL bad : {HGLOBAL(nullptr), mem, HGLOBAL(&onStack)}) {
    EXPECT_EQ(GlobalLock(bad), nullptr);
    EXPECT_EQ(GlobalSize(bad), 0u);
    EXPECT_FALSE(GlobalUnlock(bad));
  }
  SetLastError(0);
  EXPECT_EQ(GlobalFree(mem), mem) << "a second free fails and returns the handle";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

TEST(GlobalMemory, HandlesAreNotReused) {
  HGLOBAL first = GlobalAlloc(GHND, 8);
  ASSERT_EQ(GlobalFree(first), nullptr);
  HGLOBAL second = GlobalAlloc(GHND, 8);
  EXPECT_NE(first, second) << "a stale handle must not reach a newer block";
  EXPECT_EQ(GlobalLock(first), nullptr);
  GlobalFree(second);
}

TEST(GlobalMemory, SizesThatCannotBeHeldAreRefused) {
  for (SIZE_T bytes : {SIZE_T(0xFFFFFFFFu), SIZE_T(0xFFFFFFF0u), SIZE_T(0x80000000u)}) {
    for (UINT flags : {UINT(GMEM_MOVEABLE), UINT(GMEM_FIXED), UINT(GHND)}) {
      SetLastError(0);
      EXPECT_EQ(GlobalAlloc(flags, bytes), nullptr) << bytes;
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    }
  }
}

TEST(GlobalMemory, ZeroByteMovableBlockIsDiscarded) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(mem, nullptr);
  EXPECT_EQ(GlobalLock(mem), nullptr);
  EXPECT_EQ(GlobalSize(mem), 0u);
  EXPECT_EQ(GlobalFree(mem), nullptr);
}

TEST(GlobalMemory, UnknownFlagsAreRefused) {
  EXPECT_EQ(GlobalAlloc(0x8000, 16), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
