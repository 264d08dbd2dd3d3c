// CDataProcessor: packs a run of bytes into one LzBlock (see lz_block.h).
// The compressed dump is its user; the output is fixed byte for byte by the
// coder's rules, so a reader always finds the same block for the same input.
#pragma once

#include "dump/lz_block.h"

#include <cstdint>

class CDataProcessor {
 public:
  CDataProcessor();
  virtual ~CDataProcessor();
  CDataProcessor(const CDataProcessor&) = delete;
  CDataProcessor& operator=(const CDataProcessor&) = delete;

  // Compresses input[0, size) into the processor's buffer.
  //   Returns the block (its length is its blockSize field), valid until
  //   the next call on this processor or its destruction; the caller does
  //   not free it. Returns null when the coded form would not be smaller
  //   than the input (any input of 1 to 10 bytes), when input is null and
  //   size is above 0, when no buffer (or no memory for the match
  //   finder's tables, 320 KB) can be had, or when the buffer for
  //   size cannot be computed (size + 8 above the largest object).
  //   A size of 0 or less gives the 9-byte block: size in bytes 0-3,
  //   9 in bytes 4-7, one flag byte 0.
  // Buffer reuse: a call reuses the buffer when its size + 8 is at most
  // `capacity`, otherwise frees it and allocates size + 8 bytes (at least
  // 10, the most a size of 1 or less ever writes).
  const LzBlock* CompressBlock(const uint8_t* input, int size);

  // The input size the current buffer was made for (its length minus 8);
  // 0 before the first allocation and after a failed one.
  uint32_t capacity;
  // The output buffer, owned by the processor; null until first needed.
  uint8_t* buffer;
};
