#include "baseline_lz_coder.h"

#include "baseline_lz_match_finder.h"

#include <cstddef>

const LzBlock* BaselineLzCoder::CompressBlock(const uint8_t* input, int size) {
  if (size > 0 && !input) return nullptr;
  m_buffer.resize(std::size_t(size > 2 ? size : 2) + kLzHeaderBytes);
  uint8_t* out = m_buffer.data();
  LzPut32(out, uint32_t(size));
  out[kLzHeaderBytes] = 0;
  uint32_t length = kLzEmptyBlockBytes;
  if (size <= 0) {
    LzPut32(out + 4, length);
    return reinterpret_cast<const LzBlock*>(out);
  }

  uint32_t total = uint32_t(size);
  BaselineLzMatchFinder finder;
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
