#include "dump/data_processor.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes BlockBytes(const LzBlock* block) {
  const uint8_t* at = reinterpret_cast<const uint8_t*>(block);
  return Bytes(at, at + block->blockSize);
}

Bytes Repeat(const std::string& unit, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
  return out;
}

struct BlockCase {
  const char* name;
  Bytes input;
  Bytes block;  // empty: no block
};

TEST(DataProcessor, GivesTheDocumentedBlocks) {
  const BlockCase cases[] = {
      {"empty", {}, {0x00, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x00}},
      {"one byte", Bytes(1, 'x'), {}},
      {"ten zeros", Bytes(10, 0), {}},
      {"ten distinct", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}},
      {"eleven zeros", Bytes(11, 0), {}},
      {"twelve zeros", Bytes(12, 0), {}},
      {"thirteen zeros", Bytes(13, 0), {0x0d, 0x00, 0x00, 0x00, 0x0c, 0x00, 0x00, 0x00, 0x02, 0x00, 0x0c, 0x00}},
      {"abc six times",
       Repeat("abc", 6),
       {0x12, 0x00, 0x00, 0x00, 0x0e, 0x00, 0x00, 0x00, 0x08, 0x61, 0x62, 0x63, 0x0f, 0x80}},
      {"abcdefgh four times", Repeat("abcdefgh", 4), {0x20, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x00, 0x61,
                                                      0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x01, 0x18, 0x70}},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    CDataProcessor processor;
    const LzBlock* block = processor.CompressBlock(c.input.data(), int(c.input.size()));
    if (c.block.empty()) {
      EXPECT_EQ(block, nullptr);
    } else {
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(BlockBytes(block), c.block);
    }
  }
}

TEST(DataProcessor, StartsEmpty) {
  CDataProcessor processor;
  EXPECT_EQ(processor.capacity, 0u);
  EXPECT_EQ(processor.buffer, nullptr);
}

TEST(DataProcessor, ReusesItsBufferOnlyForInputsAtLeastEightBytesSmaller) {
  Bytes zeros(100, 0);
  CDataProcessor processor;
  ASSERT_NE(processor.CompressBlock(zeros.data(), 100), nullptr);
  EXPECT_EQ(processor.capacity, 100u);
  uint8_t* first = processor.buffer;

  const LzBlock* block = processor.CompressBlock(zeros.data(), 92);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(processor.buffer, first);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(block), first);
  EXPECT_EQ(processor.capacity, 100u);

  // 93 + 8 passes the 100 the buffer was made for: a new one, made for 93.
  ASSERT_NE(processor.CompressBlock(zeros.data(), 93), nullptr);
  EXPECT_EQ(processor.capacity, 93u);
  // The same size again does not fit the rule either.
  ASSERT_NE(processor.CompressBlock(zeros.data(), 93), nullptr);
  EXPECT_EQ(processor.capacity, 93u);
  EXPECT_EQ(processor.CompressBlock(zeros.data(), 85)->uncompressedSize, 85);
}

TEST(DataProcessor, StaysUsableAfterGivingUp) {
  // Bytes 0..255 then 255..0: no 3-byte run repeats, nothing shrinks.
  Bytes noise;
  for (int i = 0; i < 256; ++i) noise.push_back(uint8_t(i));
  for (int i = 255; i >= 0; --i) noise.push_back(uint8_t(i));
  CDataProcessor processor;
  EXPECT_EQ(processor.CompressBlock(noise.data(), int(noise.size())), nullptr);
  Bytes zeros(13, 0);
  const LzBlock* block = processor.CompressBlock(zeros.data(), 13);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(BlockBytes(block), (Bytes{0x0d, 0x00, 0x00, 0x00, 0x0c, 0x00, 0x00, 0x00, 0x02, 0x00, 0x0c, 0x00}));
}

TEST(DataProcessor, NonPositiveSizeGivesTheNineByteBlock) {
  const int sizes[] = {0, -1, -8, -9, INT_MIN};
  for (int size : sizes) {
    SCOPED_TRACE(size);
    CDataProcessor processor;
    const LzBlock* block = processor.CompressBlock(nullptr, size);
    ASSERT_NE(block, nullptr);
    uint32_t raw = uint32_t(size);
    Bytes expected = {uint8_t(raw), uint8_t(raw >> 8), uint8_t(raw >> 16), uint8_t(raw >> 24), 0x09, 0x00, 0x00, 0x00,
                      0x00};
    EXPECT_EQ(BlockBytes(block), expected);
    // The buffer was made for a small input, not for a wrapped size: a
    // larger input after it gets a buffer of its own.
    Bytes zeros(1000, 0);
    ASSERT_NE(processor.CompressBlock(zeros.data(), 1000), nullptr);
    EXPECT_EQ(processor.capacity, 1000u);
  }
}

TEST(DataProcessor, RefusesSizesWhoseBufferWouldWrap) {
  Bytes zeros(100, 0);
  CDataProcessor processor;
  ASSERT_NE(processor.CompressBlock(zeros.data(), 100), nullptr);
  uint8_t* kept = processor.buffer;
  // The input pointer is never read: the size is refused first.
  for (int below = 7; below >= 0; --below) {
    int size = INT_MAX - below;
    SCOPED_TRACE(size);
    EXPECT_EQ(processor.CompressBlock(zeros.data(), size), nullptr);
    EXPECT_EQ(processor.buffer, kept);
    EXPECT_EQ(processor.capacity, 100u);
  }
  EXPECT_NE(processor.CompressBlock(zeros.data(), 50), nullptr);
}

TEST(DataProcessor, NullInputWithBytesGivesNoBlock) {
  CDataProcessor processor;
  EXPECT_EQ(processor.CompressBlock(nullptr, 20), nullptr);
}

}  // namespace
