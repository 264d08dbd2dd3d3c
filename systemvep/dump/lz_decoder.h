// LzDecodeBlock: turns an LzBlock (lz_block.h) back into the bytes it was
// made from. The block comes from outside (a .pvlz file), so every field is
// checked before it is used: nothing is read past the bytes given or past
// the block, nothing written past the output, and a damaged block is
// answered with the first fault found.
#pragma once

#include <cstddef>
#include <cstdint>

enum LzDecodeResult {
  LZ_DECODE_OK = 0,
  LZ_DECODE_SHORT_INPUT,     // fewer than 9 bytes given
  LZ_DECODE_BAD_BLOCK_SIZE,  // block size below 9 or above the bytes given
  LZ_DECODE_BAD_SIZE,        // uncompressed size negative
  LZ_DECODE_TOO_LARGE,       // uncompressed size above the caller's limit
  LZ_DECODE_SMALL_OUTPUT,    // uncompressed size above the output's capacity
  LZ_DECODE_TRUNCATED,       // the block ends before all bytes are produced
  LZ_DECODE_BAD_DISTANCE,    // a match reaches before the first byte produced
  LZ_DECODE_BAD_LENGTH,      // a match of 0 to 2 bytes, or one past the end
  LZ_DECODE_TRAILING_DATA,   // block bytes or flag bits left after the last item
};

struct LzBlockInfo {
  uint32_t uncompressedSize;
  uint32_t blockSize;
};

// Reads and checks the header of the block at data[0, available): at least
// 9 bytes given, a block size from 9 to `available`, an uncompressed size
// from 0 to `limit`. Fills *info and returns LZ_DECODE_OK, or returns the
// fault and leaves *info alone.
int LzReadBlockInfo(const uint8_t* data, size_t available, uint32_t limit, LzBlockInfo* info);

// Decodes the block at data[0, available) into out[0, outCapacity).
// Checks the header as LzReadBlockInfo does, then that outCapacity holds
// the uncompressed size, that every match refers to bytes already produced
// and stays within the uncompressed size, and that the stream ends exactly
// at the block size with no flag bit set past the last item. Bytes after
// the block size are not read. On LZ_DECODE_OK, *produced is the
// uncompressed size; on a fault it is the number of bytes decoded before
// it, and out holds them (bytes beyond are unspecified, never past
// outCapacity).
int LzDecodeBlock(const uint8_t* data, size_t available, uint32_t limit, uint8_t* out, size_t outCapacity,
                  uint32_t* produced);

// A short English description of a result code, for messages.
const char* LzDecodeResultText(int result);
