// Binary raster operations as a pair of masks: for a pen value P, every
// one of the 16 codes turns the destination D into (D & and) ^ xor, bit by
// bit. Code c's truth table is the 4-bit number c - 1, indexed by
// 2 * P + D.
#pragma once

#include <stdint.h>

namespace gdi {

struct Rop2Masks {
  uint32_t andMask;
  uint32_t xorMask;
  uint32_t Apply(uint32_t destination) const { return (destination & andMask) ^ xorMask; }
};

inline Rop2Masks RopMasks(int rop2, uint32_t pen) {
  uint32_t table = static_cast<uint32_t>(rop2 - 1) & 0xF;
  auto all = [table](int bit) { return ((table >> bit) & 1u) ? 0xFFFFFFFFu : 0u; };
  uint32_t whenClear = (~pen & all(0)) | (pen & all(2));  // result where D is 0
  uint32_t whenSet = (~pen & all(1)) | (pen & all(3));    // result where D is 1
  return {whenClear ^ whenSet, whenClear};
}

}  // namespace gdi
