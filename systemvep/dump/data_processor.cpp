#include "dump/data_processor.h"

#include "dump/lz_match_finder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The smallest buffer any call needs: the 9-byte block of an empty input,
// and for a 1-byte input the header, the flag byte and the first literal
// that is written before the coder gives up.
constexpr int64_t kSmallestInput = 2;

}  // namespace

CDataProcessor::CDataProcessor() : capacity(0), buffer(nullptr) {}

CDataProcessor::~CDataProcessor() { std::free(buffer); }

const LzBlock* CDataProcessor::CompressBlock(const uint8_t* input, int size) {
  if (size > 0 && !input) return nullptr;

  // Sized in 64 bits so that size + 8 cannot wrap; a size whose buffer
  // is larger than any object is refused before anything is freed.
  int64_t madeFor = size > kSmallestInput ? size : kSmallestInput;
  uint64_t needed = uint64_t(madeFor) + kLzHeaderBytes;
  if (needed > uint64_t(PTRDIFF_MAX)) return nullptr;
  if (needed > capacity) {
    std::free(buffer);
    buffer = static_cast<uint8_t*>(std::malloc(size_t(needed)));
    capacity = buffer ? uint32_t(madeFor) : 0;
  }
  if (!buffer) return nullptr;

  uint8_t* out = buffer;
  LzPut32(out, uint32_t(size));
  out[kLzHeaderBytes] = 0;
  uint32_t length = kLzEmptyBlockBytes;
  if (size <= 0) {
    LzPut32(out + 4, length);
    return reinterpret_cast<const LzBlock*>(out);
  }

  uint32_t total = uint32_t(size);
  LzMatchFinder finder;
  if (!finder.Init(input, total)) return nullptr;

  uint32_t flagAt = kLzHeaderBytes;
  uint32_t bit = 0;
  LzTokenSplit split = kLzInitialSplit;
  uint32_t p = 0;
  do {
    LzAdvanceSplit(split, p);
    uint32_t longest = (1u << split.lengthBits) - 1;
    uint32_t rest = total - p;
    uint32_t cap = rest < longest ? rest : longest;
    uint32_t reach = split.window > 2 ? split.window - 1 : 1;
    uint32_t maxDistance = p < reach ? p : reach;

    uint32_t distance = 0;
    uint32_t run = p > 0 ? finder.Find(p, maxDistance, cap, &distance) : 0;
    if (run < kLzMinMatch) {
      out[length++] = input[p++];
    } else {
      uint32_t token = ((distance - 1) << split.lengthBits) + run;
      out[length++] = uint8_t(token);
      out[length++] = uint8_t(token >> 8);
      out[flagAt] |= uint8_t(1u << bit);
      p += run;
    }
    if (++bit == kLzItemsPerFlag) {
      flagAt = length;
      out[length++] = 0;
      bit = 0;
    }
    if (length >= total) return nullptr;
  } while (p < total);

  LzPut32(out + 4, length);
  return reinterpret_cast<const LzBlock*>(out);
}
