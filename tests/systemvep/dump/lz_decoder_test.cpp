#include "dump/lz_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// "abc" six times: three literals, then the token 0x800f (length 15,
// distance 3 under a length width of 14).
const Bytes kAbcBlock = {0x12, 0x00, 0x00, 0x00, 0x0e, 0x00, 0x00, 0x00, 0x08, 0x61, 0x62, 0x63, 0x0f, 0x80};

Bytes With(Bytes block, size_t at, std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) block[at++] = b;
  return block;
}

struct DamageCase {
  const char* name;
  Bytes block;
  size_t available;  // bytes handed to the decoder
  uint32_t limit;
  size_t outCapacity;
  int result;
  uint32_t produced;
};

TEST(LzDecoder, AnswersDamagedBlocksWithTheFault) {
  Bytes extra = kAbcBlock;
  extra.push_back(0);
  extra[4] = 15;
  Bytes cutAfterLiterals = {0x20, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00, 0x00, 0x00,
                            0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68};
  const DamageCase cases[] = {
      {"no header", kAbcBlock, 8, 100, 100, LZ_DECODE_SHORT_INPUT, 0},
      {"block size below 9", With(kAbcBlock, 4, {8}), 14, 100, 100, LZ_DECODE_BAD_BLOCK_SIZE, 0},
      {"block size past the bytes given", With(kAbcBlock, 4, {15}), 14, 100, 100, LZ_DECODE_BAD_BLOCK_SIZE, 0},
      {"huge block size", With(kAbcBlock, 4, {0xff, 0xff, 0xff, 0xff}), 14, 100, 100, LZ_DECODE_BAD_BLOCK_SIZE, 0},
      {"negative size", With(kAbcBlock, 0, {0x00, 0x00, 0x00, 0x80}), 14, 0xffffffffu, 100, LZ_DECODE_BAD_SIZE, 0},
      {"size above the limit", kAbcBlock, 14, 17, 100, LZ_DECODE_TOO_LARGE, 0},
      {"size above the output", kAbcBlock, 14, 100, 17, LZ_DECODE_SMALL_OUTPUT, 0},
      {"token cut short", With(kAbcBlock, 4, {13}), 13, 100, 100, LZ_DECODE_TRUNCATED, 3},
      {"distance before the start", With(kAbcBlock, 12, {0x0f, 0xc0}), 14, 100, 100, LZ_DECODE_BAD_DISTANCE, 3},
      {"match of two bytes", With(kAbcBlock, 12, {0x02, 0x80}), 14, 100, 100, LZ_DECODE_BAD_LENGTH, 3},
      {"match of zero bytes", With(kAbcBlock, 12, {0x00, 0x80}), 14, 100, 100, LZ_DECODE_BAD_LENGTH, 3},
      {"match past the end", With(kAbcBlock, 12, {0x10, 0x80}), 14, 100, 100, LZ_DECODE_BAD_LENGTH, 3},
      {"byte after the stream", extra, 15, 100, 100, LZ_DECODE_TRAILING_DATA, 18},
      {"flag bit past the last item", With(kAbcBlock, 8, {0x18}), 14, 100, 100, LZ_DECODE_TRAILING_DATA, 18},
      {"stream ends before the size", With(kAbcBlock, 0, {0x13}), 14, 100, 100, LZ_DECODE_TRUNCATED, 18},
      {"no flag byte after eight items", cutAfterLiterals, 17, 100, 100, LZ_DECODE_TRUNCATED, 8},
      {"empty block with a match bit", {0, 0, 0, 0, 9, 0, 0, 0, 0x01}, 9, 100, 100, LZ_DECODE_TRAILING_DATA, 0},
      {"empty block without its flag byte", {0, 0, 0, 0, 8, 0, 0, 0}, 8, 100, 100, LZ_DECODE_SHORT_INPUT, 0},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_LE(c.available, c.block.size());
    // Exactly the bytes given, so that a read past them is caught.
    Bytes given(c.block.begin(), c.block.begin() + c.available);
    Bytes out(c.outCapacity, 0xEE);
    uint32_t produced = 12345;
    EXPECT_EQ(LzDecodeBlock(given.data(), given.size(), c.limit, out.data(), out.size(), &produced), c.result)
        << LzDecodeResultText(LzDecodeBlock(given.data(), given.size(), c.limit, out.data(), out.size(), &produced));
    EXPECT_EQ(produced, c.produced);
    for (size_t i = 18; i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE) << "written past the data at " << i;
  }
}

TEST(LzDecoder, DecodesWellFormedBlocks) {
  struct GoodCase {
    const char* name;
    Bytes block;
    Bytes data;
  };
  const GoodCase cases[] = {
      {"empty", {0, 0, 0, 0, 9, 0, 0, 0, 0}, {}},
      {"abc six times",
       kAbcBlock,
       {'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c'}},
      // One literal, then twelve bytes copied from one byte back.
      {"thirteen zeros", {0x0d, 0, 0, 0, 0x0c, 0, 0, 0, 0x02, 0x00, 0x0c, 0x00}, Bytes(13, 0)},
      // Eight literals, a flag byte, then 24 bytes from eight back.
      {"abcdefgh four times",
       {0x20, 0, 0, 0, 0x14, 0, 0, 0, 0x00, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0x01, 0x18, 0x70},
       {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h',
        'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes out(c.data.size() + 4, 0xEE);
    uint32_t produced = 0;
    ASSERT_EQ(LzDecodeBlock(c.block.data(), c.block.size(), 1000, out.data(), c.data.size(), &produced), LZ_DECODE_OK);
    EXPECT_EQ(produced, c.data.size());
    EXPECT_EQ(Bytes(out.begin(), out.begin() + c.data.size()), c.data);
    EXPECT_EQ(Bytes(out.end() - 4, out.end()), Bytes(4, 0xEE));
  }
}

TEST(LzDecoder, ReadsTheHeaderAndIgnoresBytesAfterTheBlock) {
  Bytes file = kAbcBlock;
  file.insert(file.end(), {0xde, 0xad, 0xbe, 0xef});
  LzBlockInfo info = {0, 0};
  ASSERT_EQ(LzReadBlockInfo(file.data(), file.size(), 18, &info), LZ_DECODE_OK);
  EXPECT_EQ(info.uncompressedSize, 18u);
  EXPECT_EQ(info.blockSize, 14u);

  Bytes out(18);
  uint32_t produced = 0;
  EXPECT_EQ(LzDecodeBlock(file.data(), file.size(), 18, out.data(), out.size(), &produced), LZ_DECODE_OK);
  EXPECT_EQ(std::memcmp(out.data(), "abcabcabcabcabcabc", 18), 0);

  EXPECT_EQ(LzReadBlockInfo(nullptr, 100, 100, &info), LZ_DECODE_SHORT_INPUT);
}

// A block put together item by item by the format's rules, with the bytes
// it stands for produced beside it by the plain byte-by-byte rule.
class BlockBuilder {
 public:
  BlockBuilder() : m_stream(9, 0) {}
  void Literal(uint8_t byte) {
    m_stream.push_back(byte);
    m_data.push_back(byte);
    Next();
  }
  // A match once the split is fixed: 4 length bits.
  void Match(uint32_t distance, uint32_t length) {
    uint32_t token = ((distance - 1) << 4) | length;
    m_stream.push_back(uint8_t(token));
    m_stream.push_back(uint8_t(token >> 8));
    m_stream[m_flagAt] |= uint8_t(1u << m_bit);
    for (uint32_t i = 0; i < length && distance <= m_data.size(); ++i)
      m_data.push_back(m_data[m_data.size() - distance]);
    Next();
  }
  Bytes Block() const {
    Bytes block = m_stream;
    for (int i = 0; i < 4; ++i) {
      block[i] = uint8_t(m_data.size() >> (8 * i));
      block[4 + i] = uint8_t(block.size() >> (8 * i));
    }
    return block;
  }
  const Bytes& Data() const { return m_data; }

 private:
  void Next() {
    if (++m_bit == 8) {
      m_flagAt = m_stream.size();
      m_stream.push_back(0);
      m_bit = 0;
    }
  }
  Bytes m_stream;
  Bytes m_data;
  size_t m_flagAt = 8;
  uint32_t m_bit = 0;
};

void AddLiterals(BlockBuilder& builder, int count) {
  for (int i = 0; i < count; ++i) builder.Literal(uint8_t((i * 7 + i / 251) % 251));
}

// Past 4096 bytes, with room for whole groups of items: matches of every
// overlap, the farthest distance, and faults in the middle of a group.
TEST(LzDecoder, DecodesAndChecksMatchesFarIntoTheData) {
  struct MatchItem {
    uint32_t distance;
    uint32_t length;
  };
  const MatchItem matches[] = {{1, 15}, {2, 7}, {5, 15}, {8, 9}, {16, 15}, {4096, 15}, {3, 3}, {12, 14}, {4, 6}};

  BlockBuilder good;
  AddLiterals(good, 4101);
  for (const MatchItem& m : matches) good.Match(m.distance, m.length);
  AddLiterals(good, 300);
  Bytes block = good.Block();
  Bytes out(good.Data().size());
  uint32_t produced = 0;
  ASSERT_EQ(LzDecodeBlock(block.data(), block.size(), 1u << 20, out.data(), out.size(), &produced), LZ_DECODE_OK);
  EXPECT_EQ(produced, good.Data().size());
  EXPECT_EQ(out, good.Data());

  struct Fault {
    MatchItem bad;
    int result;
  };
  const Fault faults[] = {{{16, 2}, LZ_DECODE_BAD_LENGTH}, {{16, 0}, LZ_DECODE_BAD_LENGTH}};
  for (size_t at = 0; at < sizeof matches / sizeof matches[0]; ++at) {
    for (const Fault& fault : faults) {
      SCOPED_TRACE(testing::Message() << "item " << at << " length " << fault.bad.length);
      BlockBuilder damaged;
      AddLiterals(damaged, 4101);
      for (size_t i = 0; i < at; ++i) damaged.Match(matches[i].distance, matches[i].length);
      uint32_t before = uint32_t(damaged.Data().size());
      damaged.Match(fault.bad.distance, fault.bad.length);
      AddLiterals(damaged, 300);
      Bytes bad = damaged.Block();
      Bytes into(good.Data().size() + 300);
      uint32_t done = 0;
      EXPECT_EQ(LzDecodeBlock(bad.data(), bad.size(), 1u << 20, into.data(), into.size(), &done), fault.result);
      EXPECT_EQ(done, before);
      EXPECT_EQ(Bytes(into.begin(), into.begin() + before), Bytes(good.Data().begin(), good.Data().begin() + before));
    }
  }
}

}  // namespace
