// The fast coder against the plain exhaustive one, and every block back
// through the decoder.
#include "dump/data_processor.h"
#include "dump/lz_decoder.h"
#include "dump/lz_match_finder.h"
#include "support/dump_like_data.h"
#include "support/lz_exhaustive_coder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

enum Shrinks { kMayGiveUp, kMustShrink };

// Compresses with both coders, expects the same block (or none from both),
// and a block that decodes back to the input. Inputs built to exercise
// particular matches must shrink, or the comparison would prove nothing.
void ExpectSameBlockAndRoundTrip(const Bytes& input, Shrinks shrinks = kMayGiveUp) {
  CDataProcessor processor;
  const LzBlock* block = processor.CompressBlock(input.data(), int(input.size()));
  Bytes reference;
  bool referenceGives = ExhaustiveCompress(input.data(), int(input.size()), &reference);
  if (shrinks == kMustShrink) {
    ASSERT_TRUE(referenceGives) << "size " << input.size();
  }
  ASSERT_EQ(block != nullptr, referenceGives) << "size " << input.size();
  if (!block) return;
  const uint8_t* at = reinterpret_cast<const uint8_t*>(block);
  ASSERT_EQ(Bytes(at, at + block->blockSize), reference) << "size " << input.size();

  Bytes decoded(input.size());
  uint32_t produced = 0;
  ASSERT_EQ(LzDecodeBlock(at, block->blockSize, uint32_t(input.size()), decoded.data(), decoded.size(), &produced),
            LZ_DECODE_OK);
  EXPECT_EQ(produced, input.size());
  EXPECT_EQ(decoded, input);
}

Bytes RandomBytes(std::mt19937& random, size_t size, uint32_t alphabet) {
  Bytes out(size);
  for (uint8_t& b : out) b = uint8_t(random() % alphabet);
  return out;
}

TEST(LzDifferential, EverySizeUpTo64) {
  std::mt19937 random(7);
  for (size_t size = 0; size <= 64; ++size) {
    SCOPED_TRACE(size);
    ExpectSameBlockAndRoundTrip(Bytes(size, 0));
    ExpectSameBlockAndRoundTrip(RandomBytes(random, size, 2));
    ExpectSameBlockAndRoundTrip(RandomBytes(random, size, 4));
    Bytes pattern(size);
    for (size_t i = 0; i < size; ++i) pattern[i] = uint8_t("abcab"[i % 5]);
    ExpectSameBlockAndRoundTrip(pattern);
  }
}

TEST(LzDifferential, RandomDataOverSmallAlphabets) {
  std::mt19937 random(11);
  const uint32_t alphabets[] = {2, 3, 4, 8, 16, 256};
  const size_t sizes[] = {100, 1000, 5000, 20000};
  for (uint32_t alphabet : alphabets)
    for (size_t size : sizes) {
      SCOPED_TRACE(testing::Message() << "alphabet " << alphabet << " size " << size);
      ExpectSameBlockAndRoundTrip(RandomBytes(random, size, alphabet));
    }
}

TEST(LzDifferential, LongRuns) {
  std::mt19937 random(13);
  for (int trial = 0; trial < 6; ++trial) {
    Bytes input;
    while (input.size() < 60000) {
      uint32_t run = 1 + random() % (trial < 3 ? 40 : 70000);
      input.insert(input.end(), run, uint8_t(random() % 3));
    }
    SCOPED_TRACE(trial);
    ExpectSameBlockAndRoundTrip(input, kMustShrink);
  }
  ExpectSameBlockAndRoundTrip(Bytes(200000, 0x55), kMustShrink);
}

TEST(LzDifferential, PeriodicData) {
  std::mt19937 random(17);
  std::vector<size_t> periods;
  for (size_t period = 1; period <= 64; ++period) periods.push_back(period);
  for (size_t period : {100, 255, 511, 1000, 2047, 2048, 2049, 3000, 4094, 4095, 4096, 4097, 5000})
    periods.push_back(period);
  for (size_t period : periods) {
    SCOPED_TRACE(period);
    Bytes unit = RandomBytes(random, period, 256);
    Bytes input;
    while (input.size() < 3 * period + 9000) input.insert(input.end(), unit.begin(), unit.end());
    input.resize(3 * period + 9000 - period / 3);
    // A period beyond the 4095-byte window leaves random bytes only.
    ExpectSameBlockAndRoundTrip(input, period < 4096 ? kMustShrink : kMayGiveUp);
  }
}

// A repeat starting near every point where the token split changes
// (positions 1, 2, 4, ... 4096), from distances that reach the window's
// edge and beyond it.
TEST(LzDifferential, MatchesAcrossEverySplitStep) {
  std::mt19937 random(19);
  for (uint32_t step = 1; step <= 4096; step *= 2) {
    for (int offset = -3; offset <= 3; ++offset) {
      int64_t start = int64_t(step) + offset;
      if (start < 1) continue;
      std::vector<uint32_t> distances = {1, 2, 3, uint32_t(start) / 2 + 1, uint32_t(start)};
      for (uint32_t far : {4094u, 4095u, 4096u, 4097u})
        if (far <= start) distances.push_back(far);
      for (uint32_t distance : distances) {
        if (distance == 0 || distance > start) continue;
        SCOPED_TRACE(testing::Message() << "start " << start << " distance " << distance);
        // Zeros with one random stretch where the copy's source
        // begins, so that the only long match is the planted one,
        // then the copy itself at `start`.
        Bytes input(size_t(start), 0);
        for (size_t i = size_t(start) - distance; i < size_t(start) && i < size_t(start) - distance + 40; ++i)
          input[i] = uint8_t(1 + random() % 255);
        for (uint32_t i = 0; i < 300; ++i) input.push_back(input[input.size() - distance]);
        Bytes tail = RandomBytes(random, 20, 256);
        input.insert(input.end(), tail.begin(), tail.end());
        ExpectSameBlockAndRoundTrip(input, start > 64 ? kMustShrink : kMayGiveUp);
      }
    }
  }
}

// Few distinct bytes: every gram recurs all over the window, so every
// chain is long and the runs end anywhere between 3 and 15 bytes.
TEST(LzDifferential, LowEntropyData) {
  std::mt19937 random(29);
  Bytes bilevel(64 * 1024);
  for (uint8_t& b : bilevel) b = (random() & 1) ? 0xFF : 0x00;
  // Mostly 0x00 and 0xFF, with a stray byte now and then, as in a
  // monochrome raster.
  Bytes raster(64 * 1024);
  for (uint8_t& b : raster) b = random() % 10 == 0 ? uint8_t(random()) : (random() % 3 ? 0x00 : 0xFF);
  ExpectSameBlockAndRoundTrip(bilevel, kMustShrink);
  ExpectSameBlockAndRoundTrip(raster, kMustShrink);
}

// Random bytes with copies of earlier stretches planted between them:
// nearly every gram is new, so hash collisions crowd the chains in front
// of the true candidates. The copies are 3 to 24 bytes long and come from
// up to 4200 bytes back, some of them from beyond the window.
TEST(LzDifferential, RepeatsAmongRandomBytes) {
  std::mt19937 random(31);
  Bytes input = RandomBytes(random, 64, 256);
  while (input.size() < 128 * 1024) {
    Bytes noise = RandomBytes(random, 1 + random() % 8, 256);
    input.insert(input.end(), noise.begin(), noise.end());
    uint32_t distance = 1 + random() % std::min<uint32_t>(4200, uint32_t(input.size()));
    uint32_t length = 3 + random() % 22;
    for (uint32_t i = 0; i < length; ++i) input.push_back(input[input.size() - distance]);
  }
  ExpectSameBlockAndRoundTrip(input, kMustShrink);
}

TEST(LzDifferential, DumpLikeData) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    ExpectSameBlockAndRoundTrip(MakeDumpLikeData(256 * 1024, seed), kMustShrink);
  }
}

// The finder at every position, not only where the coder's items start,
// with the window and cap the coder would pass there.
TEST(LzMatchFinder, AgreesWithTheExhaustiveSearchAtEveryPosition) {
  std::mt19937 random(23);
  std::vector<Bytes> inputs = {MakeDumpLikeData(12000, 9), RandomBytes(random, 9000, 3), Bytes(5000, 0)};
  Bytes periodic;
  for (int i = 0; i < 9000; ++i) periodic.push_back(uint8_t((i % 37) * 7 + (i % 1001 == 0)));
  inputs.push_back(periodic);

  for (size_t which = 0; which < inputs.size(); ++which) {
    const Bytes& input = inputs[which];
    uint32_t size = uint32_t(input.size());
    LzMatchFinder finder;
    ASSERT_EQ(finder.Init(input.data(), size), 1);
    LzTokenSplit split = kLzInitialSplit;
    for (uint32_t p = 1; p < size; ++p) {
      LzAdvanceSplit(split, p);
      uint32_t longest = (1u << split.lengthBits) - 1;
      uint32_t cap = size - p < longest ? size - p : longest;
      uint32_t reach = split.window > 2 ? split.window - 1 : 1;
      uint32_t distance = 0;
      uint32_t length = finder.Find(p, p < reach ? p : reach, cap, &distance);
      ExhaustiveMatch expected = ExhaustiveSearch(input.data(), size, p);
      if (expected.length < 3) {
        ASSERT_EQ(length, 0u) << "input " << which << " position " << p;
      } else {
        ASSERT_EQ(length, expected.length) << "input " << which << " position " << p;
        ASSERT_EQ(distance, expected.distance) << "input " << which << " position " << p;
      }
    }
  }
}

}  // namespace
