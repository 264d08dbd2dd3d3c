// BaselineLzCoder: the LZ coder as it stood before its match finder was
// rewritten, kept so that the benchmarks measure the coder against it in
// the same run: the same item loop over BaselineLzMatchFinder, a chain per
// gram length walked level by level behind one call per item. Its blocks
// are byte for byte those of CDataProcessor::CompressBlock.
#pragma once

#include "dump/lz_block.h"

#include <cstdint>
#include <vector>

class BaselineLzCoder {
 public:
  // As CDataProcessor::CompressBlock: the block, valid until the next call,
  // or null when the coded form would not be smaller than the input.
  const LzBlock* CompressBlock(const uint8_t* input, int size);

 private:
  std::vector<uint8_t> m_buffer;
};
