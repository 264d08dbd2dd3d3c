// Pixel blocks: every size, small or mapped on a large-page boundary, gives
// zeroed bytes that can all be written, and a block made again or refused
// holds what it says.
#include "gdi/pixel_block.h"

#include <gtest/gtest.h>

#include <stdint.h>

namespace {

using gdi::PixelBlock;

bool AllZero(const PixelBlock& block) {
  for (size_t i = 0; i < block.size(); ++i)
    if (block.data()[i] != 0) return false;
  return true;
}

TEST(PixelBlock, EverySizeStartsZeroAndIsWritableToItsLastByte) {
  const size_t sizes[] = {1,
                          4096,
                          PixelBlock::kLargePageBytes - 1,
                          PixelBlock::kLargePageBytes,
                          PixelBlock::kLargePageBytes + 1,
                          3 * PixelBlock::kLargePageBytes + 12345};
  for (size_t bytes : sizes) {
    SCOPED_TRACE(bytes);
    PixelBlock block;
    ASSERT_TRUE(block.Allocate(bytes));
    ASSERT_EQ(block.size(), bytes);
    EXPECT_TRUE(AllZero(block));
    block.data()[0] = 0x5A;
    block.data()[bytes - 1] = 0xA5;
    EXPECT_EQ(block.data()[bytes - 1], 0xA5);
    if (bytes >= PixelBlock::kLargePageBytes) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block.data()) % PixelBlock::kLargePageBytes, 0u);
    }
  }
}

TEST(PixelBlock, MadeAgainStartsZeroAndRefusedHoldsNothing) {
  PixelBlock block;
  ASSERT_TRUE(block.Allocate(PixelBlock::kLargePageBytes * 2));
  block.data()[100] = 1;
  ASSERT_TRUE(block.Allocate(PixelBlock::kLargePageBytes * 2));
  EXPECT_TRUE(AllZero(block));
  ASSERT_TRUE(block.Allocate(64));
  EXPECT_TRUE(AllZero(block));

  EXPECT_FALSE(block.Allocate(0));
  EXPECT_EQ(block.data(), nullptr);
  EXPECT_EQ(block.size(), 0u);
  // More than a 32-bit process can map.
  EXPECT_FALSE(block.Allocate(SIZE_MAX - 100));
  EXPECT_EQ(block.data(), nullptr);
  EXPECT_EQ(block.size(), 0u);
}

}  // namespace
