#include "support/lz_exhaustive_coder.h"

namespace {

void SplitAt(uint32_t p, uint32_t* window, uint32_t* bits) {
  uint32_t w = 1, b = 16;
  while (b > 4 && p >= w) {
    w *= 2;
    b -= 1;
  }
  *window = w;
  *bits = b;
}

void Put32(std::vector<uint8_t>& out, uint32_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(value >> (8 * i));
}

}  // namespace

ExhaustiveMatch ExhaustiveSearch(const uint8_t* input, uint32_t size, uint32_t p) {
  uint32_t window, bits;
  SplitAt(p, &window, &bits);
  uint32_t limit = 1u << bits;
  ExhaustiveMatch best = {0, 0};
  for (uint32_t d = 1; d <= p; ++d) {
    uint32_t count = 0;
    while (p + count < size && input[p - d + count] == input[p + count]) ++count;
    if (count > best.length || best.distance == 0) best = {count, d};
    if (d + 1 >= window || count + 1 >= limit) break;
  }
  if (best.length > limit - 1) best.length = limit - 1;
  return best;
}

bool ExhaustiveCompress(const uint8_t* input, int size, std::vector<uint8_t>* block) {
  std::vector<uint8_t> out(9 + (size > 0 ? size + 2 : 0), 0);
  Put32(out, 0, uint32_t(size));
  uint32_t length = 9, flagAt = 8, bit = 0, p = 0;
  if (size > 0) {
    uint32_t total = uint32_t(size);
    while (p < total) {
      uint32_t window, bits;
      SplitAt(p, &window, &bits);
      ExhaustiveMatch m = ExhaustiveSearch(input, total, p);
      if (m.length <= 2) {
        out[length++] = input[p++];
      } else {
        uint32_t token = ((m.distance - 1) << bits) + m.length;
        out[length++] = uint8_t(token);
        out[length++] = uint8_t(token >> 8);
        out[flagAt] |= uint8_t(1u << bit);
        p += m.length;
      }
      if (++bit == 8) {
        flagAt = length;
        out[length++] = 0;
        bit = 0;
      }
      if (length >= total) return false;
    }
  }
  Put32(out, 4, length);
  out.resize(length);
  *block = out;
  return true;
}
