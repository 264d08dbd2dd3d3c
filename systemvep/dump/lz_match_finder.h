// LzMatchFinder: the back-reference search of the LZ coder, answered from
// hash chains instead of a scan of every earlier position.
//
// The coder's rule for the item at position p: among the candidates at
// distances d = 1 .. maxDistance, count for each how many bytes from p on
// equal the bytes d before them (a run may pass p and overlap itself), keep
// the longest, and among equal lengths the nearest. Lengths are capped: a
// count of `cap` or more counts as `cap`. A result below 3 bytes is coded as
// a literal, so the finder only has to find runs of 3 bytes or more.
//
// Every position whose next 8 bytes lie in the input sits in four chains,
// one for each of its 3-, 4-, 5- and 8-byte grams, nearest first. The first
// exact gram on a chain is the nearest candidate that reaches that length,
// so short walks settle the common results: the nearest run of 3, then of
// 4 when that one stops at 3, of 5 when the best stops at 4, of 8 when it
// is below 8. Only then is one chain walked further, for strictly longer
// runs. Within the last 8 bytes of the input, or under a cap below 8, the
// window is scanned candidate by candidate instead.
//
// Positions join the chains in batches, ahead of the searches: a search at
// p starts from p's own links, which lead to earlier positions only.
//
// Find runs once per item of the coder, so the finder is defined inline
// here, Init and the destructor too: a finder that lives in one function
// and whose address goes nowhere keeps its fields out of reach of the
// coder's byte stores, which could otherwise alias them.
#pragma once

#include "dump/lz_block.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Grams are compared and hashed as words read in the host's byte order,
// with the first byte in the low bits.
static_assert(std::endian::native == std::endian::little);

class LzMatchFinder {
 public:
  LzMatchFinder() = default;
  ~LzMatchFinder();
  LzMatchFinder(const LzMatchFinder&) = delete;
  LzMatchFinder& operator=(const LzMatchFinder&) = delete;

  // Prepares a search over input[0, size). The input must stay unchanged
  // and valid while the finder is used. Returns 1, or 0 when the tables
  // (320 KB) cannot be allocated (the finder is then unusable).
  int Init(const uint8_t* input, uint32_t size);

  // The coder's choice for position p.
  //   p: at least 1, increases from call to call (never repeats or goes
  //     back); positions skipped between calls are still candidates.
  //   maxDistance: 1 .. min(p, 4095), the farthest candidate.
  //   cap: 1 .. size - p.
  // Returns the longest capped count when it is 3 or more and stores the
  // nearest distance with that count in *distance; returns 0 (and leaves
  // *distance alone) when no candidate reaches 3 bytes.
  uint32_t Find(uint32_t p, uint32_t maxDistance, uint32_t cap, uint32_t* distance);

  // Find away from the end of the input, for the coder's steady state:
  // p + 8 at most size and cap at least 8, else as Find.
  uint32_t FindInChains(uint32_t p, uint32_t maxDistance, uint32_t cap, uint32_t* distance);

 private:
  // The chains, by gram length, and the hash bits of each level's heads:
  // two to four heads for each of the 4096 positions of a window keep
  // collisions rare, and all the tables together fit the second-level
  // cache.
  enum Level : uint32_t { kLevel3, kLevel4, kLevel5, kLevel8, kLevels };
  static constexpr uint32_t kBits3 = 14, kBits4 = 14, kBits5 = 13, kBits8 = 13;
  // A position joins the chains only when this many bytes from it, the
  // gram of the last level, lie in the input.
  static constexpr uint32_t kLongGram = 8;
  // Positions that join the chains at a time, from a multiple of kBatch;
  // a batch may run this far past the position searched.
  static constexpr uint32_t kBatch = 64;
  // Links by position in a ring, the links of one position side by side.
  // Every candidate lies within 4095 bytes before the position searched
  // and every position inserted within kBatch after it, so a slot is
  // reused only once its position has left the window.
  static constexpr uint32_t kRing = 2 * kLzMaxWindow;
  static constexpr uint32_t kRingMask = kRing - 1;
  static_assert(kLzMaxWindow + kBatch <= kRing && kRing % kBatch == 0);
  // One block of 32-bit words: the heads of each level, then the ring of
  // links. An entry holds position + 1, 0 for none, so that "in the
  // window" is one comparison: entry > the nearest position left out.
  static constexpr uint32_t kHeads3 = 0;
  static constexpr uint32_t kHeads4 = kHeads3 + (1u << kBits3);
  static constexpr uint32_t kHeads5 = kHeads4 + (1u << kBits4);
  static constexpr uint32_t kHeads8 = kHeads5 + (1u << kBits5);
  static constexpr uint32_t kLinks = kHeads8 + (1u << kBits8);
  static constexpr uint32_t kTableWords = kLinks + kLevels * kRing;

  // The heads of a position's grams, from w0, the little-endian word of
  // its first 4 bytes, and its next bytes. The longer grams share the
  // product of w0.
  static constexpr uint32_t kMultiplier0 = 0x9E3779B1u;
  static constexpr uint32_t kMultiplier1 = 0x85EBCA77u;
  static uint32_t Head3(uint32_t w0) { return kHeads3 + (((w0 << 8) * kMultiplier0) >> (32 - kBits3)); }
  static uint32_t Head4(uint32_t product) { return kHeads4 + (product >> (32 - kBits4)); }
  static uint32_t Head5(uint32_t product, uint32_t byte4) {
    return kHeads5 + ((product + byte4 * kMultiplier1) >> (32 - kBits5));
  }
  static uint32_t Head8(uint32_t product, uint32_t w1) {
    return kHeads8 + ((product + w1 * kMultiplier1) >> (32 - kBits8));
  }
  // The link of an entry on one level: the next entry of its chain.
  static uint32_t Link(uint32_t entry, Level level) { return kLinks + ((entry - 1) & kRingMask) * kLevels + level; }

  static uint32_t Load32(const uint8_t* at);
  // Equal bytes of a and b, up to limit.
  static uint32_t CountEqual(const uint8_t* a, const uint8_t* b, uint32_t limit);

  // Inserts batches until position p is in the chains.
  void InsertThrough(uint32_t p);
  // Find over input by trying every candidate, for the few searches the
  // chains do not serve: the last items of an input, caps below 8.
  static uint32_t FindNearEnd(const uint8_t* input, uint32_t p, uint32_t maxDistance, uint32_t cap, uint32_t* distance);

  const uint8_t* m_input = nullptr;
  uint32_t m_chainEnd = 0;       // positions below it have all their grams in the input
  uint32_t m_inserted = 0;       // positions [0, m_inserted) are in the chains
  uint32_t* m_tables = nullptr;  // kTableWords words: heads, then links
};

inline LzMatchFinder::~LzMatchFinder() { std::free(m_tables); }

inline int LzMatchFinder::Init(const uint8_t* input, uint32_t size) {
  std::free(m_tables);
  m_input = input;
  m_chainEnd = size >= kLongGram ? size - kLongGram + 1 : 0;
  m_inserted = 0;
  m_tables = static_cast<uint32_t*>(std::calloc(kTableWords, sizeof(uint32_t)));
  return m_tables ? 1 : 0;
}

inline uint32_t LzMatchFinder::Load32(const uint8_t* at) {
  uint32_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

inline uint32_t LzMatchFinder::CountEqual(const uint8_t* a, const uint8_t* b, uint32_t limit) {
  uint32_t n = 0;
  while (limit - n >= 4) {
    uint32_t x = Load32(a + n) ^ Load32(b + n);
    if (x != 0) return n + (__builtin_ctz(x) >> 3);
    n += 4;
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

inline void LzMatchFinder::InsertThrough(uint32_t p) {
  uint32_t* tables = m_tables;
  while (m_inserted <= p) {
    uint32_t end = m_chainEnd - m_inserted > kBatch ? m_inserted + kBatch : m_chainEnd;
    const uint8_t* from = m_input + m_inserted;
    const uint8_t* stop = m_input + end;
    // A batch starts at a multiple of its size, so its slots do not wrap.
    uint32_t* links = tables + Link(m_inserted + 1, kLevel3);
    // Each level's head becomes the position, its old value the
    // position's link.
    for (uint32_t entry = m_inserted + 1; from != stop; ++from, ++entry, links += kLevels) {
      uint32_t w0 = Load32(from);
      uint32_t product = w0 * kMultiplier0;
      uint32_t head = Head3(w0);
      links[kLevel3] = tables[head];
      tables[head] = entry;
      head = Head4(product);
      links[kLevel4] = tables[head];
      tables[head] = entry;
      head = Head5(product, from[4]);
      links[kLevel5] = tables[head];
      tables[head] = entry;
      head = Head8(product, Load32(from + 4));
      links[kLevel8] = tables[head];
      tables[head] = entry;
    }
    m_inserted = end;
  }
}

inline uint32_t LzMatchFinder::FindNearEnd(const uint8_t* input, uint32_t p, uint32_t maxDistance, uint32_t cap,
                                           uint32_t* distance) {
  if (cap < kLzMinMatch) return 0;
  const uint8_t* here = input + p;
  uint32_t best = 0;
  uint32_t bestDistance = 0;
  for (uint32_t d = 1; d <= maxDistance && best < cap; ++d) {
    uint32_t count = CountEqual(here - d, here, cap);
    if (count > best) {
      best = count;
      bestDistance = d;
    }
  }
  if (best < kLzMinMatch) return 0;
  *distance = bestDistance;
  return best;
}

inline uint32_t LzMatchFinder::Find(uint32_t p, uint32_t maxDistance, uint32_t cap, uint32_t* distance) {
  if (p >= m_chainEnd || cap < kLongGram) return FindNearEnd(m_input, p, maxDistance, cap, distance);
  return FindInChains(p, maxDistance, cap, distance);
}

__attribute__((always_inline)) inline uint32_t LzMatchFinder::FindInChains(uint32_t p, uint32_t maxDistance,
                                                                           uint32_t cap, uint32_t* distance) {
  InsertThrough(p);

  const uint8_t* input = m_input;
  const uint32_t* tables = m_tables;
  const uint8_t* here = input + p;
  uint32_t w0 = Load32(here);
  // Each chain on from p: the nearest earlier positions first.
  uint32_t self = p + 1;
  const uint32_t* own = tables + Link(self, kLevel3);
  uint32_t entry3 = own[kLevel3];
  uint32_t entry4 = own[kLevel4];
  uint32_t entry5 = own[kLevel5];
  uint32_t entry8 = own[kLevel8];
  // Entries above `lowest` are candidates.
  uint32_t lowest = p - maxDistance;

  // The nearest run of 3 bytes; none means a literal.
  uint32_t diff;
  for (;;) {
    if (entry3 <= lowest) return 0;
    diff = Load32(input + entry3 - 1) ^ w0;
    if ((diff << 8) == 0) break;
    entry3 = tables[Link(entry3, kLevel3)];
  }

  // It stops at 3 bytes: the nearest run of 4, if any, beats it.
  uint32_t bestAt = entry3;
  if (diff != 0) {
    for (;;) {
      if (entry4 <= lowest) {
        *distance = self - entry3;
        return 3;
      }
      if (Load32(input + entry4 - 1) == w0) break;
      entry4 = tables[Link(entry4, kLevel4)];
    }
    bestAt = entry4;
  }
  uint32_t best = 4 + CountEqual(input + bestAt + 3, here + 4, cap - 4);

  // It stops at 4 bytes: the nearest run of 5, if any, beats it.
  if (best < 5) {
    for (;;) {
      if (entry5 <= lowest) {
        *distance = self - bestAt;
        return 4;
      }
      if (Load32(input + entry5 - 1) == w0 && input[entry5 + 3] == here[4]) break;
      entry5 = tables[Link(entry5, kLevel5)];
    }
    bestAt = entry5;
    best = 5 + CountEqual(input + entry5 + 4, here + 5, cap - 5);
  }

  // Below 8 bytes: the nearest run of 8, if any, beats it; with none, no
  // candidate passes 7.
  uint32_t upper = cap;
  Level walk = kLevel8;
  if (best < kLongGram) {
    uint32_t w1 = Load32(here + 4);
    for (;;) {
      if (entry8 <= lowest) {
        upper = kLongGram - 1;
        walk = kLevel5;
        break;
      }
      if (Load32(input + entry8 - 1) == w0 && Load32(input + entry8 + 3) == w1) {
        bestAt = entry8;
        best = kLongGram + CountEqual(input + entry8 + 7, here + kLongGram, cap - kLongGram);
        break;
      }
      entry8 = tables[Link(entry8, kLevel8)];
    }
  }

  // Every candidate nearer than bestAt counts less than best, and every
  // farther one that counts more shares bestAt's chain of 5 (best below 8)
  // or 8 bytes: walk it for strictly longer runs. A candidate can only
  // beat best when the byte at offset best agrees.
  if (best < upper) {
    for (uint32_t entry = tables[Link(bestAt, walk)]; entry > lowest; entry = tables[Link(entry, walk)]) {
      const uint8_t* there = input + entry - 1;
      if (there[best] != here[best]) continue;
      uint32_t count = CountEqual(there, here, upper);
      if (count > best) {
        best = count;
        bestAt = entry;
        if (best >= upper) break;
      }
    }
  }
  *distance = self - bestAt;
  return best;
}
