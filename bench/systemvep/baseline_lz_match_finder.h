// BaselineLzMatchFinder: the coder's match finder as it stood before its
// rewrite, kept unchanged for the benchmarks (baseline_lz_coder.h). What
// follows is its description as it was.
//
// The back-reference search of the LZ coder, answered from
// hash chains instead of a scan of every earlier position.
//
// The coder's rule for the item at position p: among the candidates at
// distances d = 1 .. maxDistance, count for each how many bytes from p on
// equal the bytes d before them (a run may pass p and overlap itself), keep
// the longest, and among equal lengths the nearest. Lengths are capped: a
// count of `cap` or more counts as `cap`. A result below 3 bytes is coded as
// a literal, so the finder only has to find runs of 3 bytes or more.
//
// It keeps, for several gram lengths k, a chain of the earlier positions
// whose next k bytes hash alike, nearest first. Existence of a run of k
// bytes within the window is one walk to the first exact gram; the longest
// gram length present bounds the result from below and the next one from
// above, and only the chain of that length has to be walked in full.
#pragma once

#include <cstdint>

class BaselineLzMatchFinder {
 public:
  BaselineLzMatchFinder() = default;
  ~BaselineLzMatchFinder();
  BaselineLzMatchFinder(const BaselineLzMatchFinder&) = delete;
  BaselineLzMatchFinder& operator=(const BaselineLzMatchFinder&) = delete;

  // Prepares a search over input[0, size). The input must stay unchanged
  // and valid while the finder is used. Returns 1, or 0 when the tables
  // cannot be allocated (the finder is then unusable).
  int Init(const uint8_t* input, uint32_t size);

  // The coder's choice for position p.
  //   p: increases from call to call (never repeats or goes back).
  //   maxDistance: 1 .. min(p, 4095), the farthest candidate.
  //   cap: at most size - p.
  // Returns the longest capped count when it is 3 or more and stores the
  // nearest distance with that count in *distance; returns 0 (and leaves
  // *distance alone) when no candidate reaches 3 bytes.
  uint32_t Find(uint32_t p, uint32_t maxDistance, uint32_t cap, uint32_t* distance);

 private:
  void InsertUpTo(uint32_t end);
  void LinkFitting(uint32_t position, const uint32_t* hashes);

  const uint8_t* m_input = nullptr;
  uint32_t m_size = 0;
  uint32_t m_ringSize = 0;
  uint32_t m_inserted = 0;      // positions [0, m_inserted) are in the chains
  uint32_t* m_heads = nullptr;  // one entry per hash value, each one head per level:
                                // position + 1, or 0 for none
  uint32_t* m_links = nullptr;  // m_ringSize entries by position, each one link per level
};
