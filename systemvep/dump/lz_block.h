// LzBlock: the layout of one compressed block and the token rule that the
// coder (data_processor.h) and the decoder (lz_decoder.h) share.
//
// A block, all numbers little-endian:
//   bytes 0-3  uncompressed size: the number of input bytes (signed 32-bit)
//   bytes 4-7  block size: the bytes of the whole block, these 8 included
//   bytes 8 on the coded stream
//
// The coded stream is a flag byte, up to eight items, the next flag byte,
// and so on. Bit i of a flag byte (bit 0 least significant) describes the
// i-th item after it: 0 a literal byte, 1 a match token of 16 bits, low byte
// first. A flag byte follows every eighth item even when no item follows.
//
// A token at output position p splits its 16 bits by the LzTokenSplit of p:
// the low B bits are the length, the bits above them the distance minus 1.
// The match repeats `length` bytes starting `distance` bytes before p, byte
// by byte, so it may overlap the bytes it produces.
#pragma once

#include <cstdint>

struct LzBlock {
  int32_t uncompressedSize;
  uint32_t blockSize;
};
static_assert(sizeof(LzBlock) == 8);

constexpr uint32_t kLzHeaderBytes = 8;
// Header and one flag byte: the block of an empty input.
constexpr uint32_t kLzEmptyBlockBytes = 9;
// Items announced by one flag byte.
constexpr uint32_t kLzItemsPerFlag = 8;
// The coder emits a match only when it covers at least this many bytes.
constexpr uint32_t kLzMinMatch = 3;
// Largest window and smallest length width the split ever reaches.
constexpr uint32_t kLzMaxWindow = 4096;
constexpr uint32_t kLzMinLengthBits = 4;

// Window size W and length width B. Both coder and decoder start at
// {1, 16} and call LzAdvanceSplit with the number of bytes coded (or
// produced) so far before every item, so W is the smallest power of two
// greater than p until W reaches 4096 and B 4.
struct LzTokenSplit {
  uint32_t window;
  uint32_t lengthBits;
};

constexpr LzTokenSplit kLzInitialSplit = {1, 16};

inline void LzAdvanceSplit(LzTokenSplit& split, uint32_t position) {
  while (split.lengthBits > kLzMinLengthBits && position >= split.window) {
    split.window <<= 1;
    --split.lengthBits;
  }
}

// Little-endian field access, independent of the host's byte order.
inline uint32_t LzGet32(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

inline void LzPut32(uint8_t* at, uint32_t value) {
  at[0] = uint8_t(value);
  at[1] = uint8_t(value >> 8);
  at[2] = uint8_t(value >> 16);
  at[3] = uint8_t(value >> 24);
}
