// The LZ coder written the plain way: for every item, every candidate
// position from the nearest back to the window's edge, each compared byte
// by byte. Slow and obviously faithful to the coder's rules; the tests and
// benchmarks compare the fast coder against it.
#pragma once

#include <cstdint>
#include <vector>

struct ExhaustiveMatch {
  uint32_t length;    // the kept count, capped at the longest token length
  uint32_t distance;  // its distance; 0 when no candidate was tried
};

// The search for the item at position p of input[0, size) under the window
// and length width that hold at p.
ExhaustiveMatch ExhaustiveSearch(const uint8_t* input, uint32_t size, uint32_t p);

// Returns true and the whole block when the coder gives one, false when it
// gives up. For a size of 0 or less the block is the 9-byte one.
bool ExhaustiveCompress(const uint8_t* input, int size, std::vector<uint8_t>* block);
