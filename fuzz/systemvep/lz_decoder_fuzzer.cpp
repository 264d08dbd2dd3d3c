// Any bytes handed to the decoder as a block: it must answer, never read or
// write out of bounds; a block it accepts produced exactly its size.
#include "dump/lz_decoder.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t limit = 1u << 20;
  LzBlockInfo info;
  size_t capacity = 64;
  if (LzReadBlockInfo(data, size, limit, &info) == LZ_DECODE_OK) capacity = info.uncompressedSize;
  // Exactly the bytes given and exactly the capacity, so that AddressSanitizer
  // sees any access past either.
  std::vector<uint8_t> block(data, data + size);
  std::vector<uint8_t> out(capacity);
  uint32_t produced = 0;
  int result = LzDecodeBlock(block.data(), block.size(), limit, out.data(), out.size(), &produced);
  if (produced > out.size()) std::abort();
  if (result == LZ_DECODE_OK && produced != info.uncompressedSize) std::abort();
  return 0;
}
