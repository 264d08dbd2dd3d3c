// Compress, compare with the exhaustive coder, decode, compare with the input.
#include "dump/data_processor.h"
#include "dump/lz_decoder.h"
#include "support/lz_exhaustive_coder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  int length = int(size);
  CDataProcessor processor;
  const LzBlock* block = processor.CompressBlock(data, length);

  std::vector<uint8_t> reference;
  bool referenceGives = ExhaustiveCompress(data, length, &reference);
  if ((block != nullptr) != referenceGives) std::abort();
  if (!block) return 0;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(block);
  if (block->blockSize != reference.size() || std::memcmp(bytes, reference.data(), reference.size()) != 0) std::abort();
  if (size > 0 && block->blockSize >= size) std::abort();

  std::vector<uint8_t> out(size);
  uint32_t produced = 0;
  if (LzDecodeBlock(bytes, block->blockSize, uint32_t(size), out.data(), out.size(), &produced) != LZ_DECODE_OK)
    std::abort();
  if (produced != size || (size > 0 && std::memcmp(out.data(), data, size) != 0)) std::abort();
  return 0;
}
