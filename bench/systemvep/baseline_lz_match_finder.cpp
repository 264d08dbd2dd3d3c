#include "baseline_lz_match_finder.h"

#include "dump/lz_block.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Gram lengths with a chain each, shortest first. Runs of 3 and 4 bytes are
// the most common results and are settled by the first exact gram of each;
// longer ones walk the chain of 4 or 8 bytes. Each level costs a hash and a
// head update per input byte, which is what keeps their number small.
constexpr uint32_t kGrams[] = {3, 4, 8};
constexpr uint32_t kLevels = sizeof(kGrams) / sizeof(kGrams[0]);
constexpr uint32_t kGramWords = 2;  // the longest gram fits in two 32-bit words
static_assert(kGrams[kLevels - 1] <= kGramWords * 4);

constexpr uint32_t kMultipliers[kGramWords] = {0x9E3779B1u, 0x85EBCA77u};

constexpr uint32_t WordMask(uint32_t gram, uint32_t word) {
  uint32_t first = word * 4;
  if (gram >= first + 4) return 0xFFFFFFFFu;
  if (gram <= first) return 0;
  return (1u << (8 * (gram - first))) - 1;
}

struct GramWords {
  uint32_t word[kGramWords];
};

// The 8 bytes from `position`, little-endian words; bytes past the end of
// the input read as 0 (no gram that reaches them is ever hashed).
inline GramWords LoadWords(const uint8_t* input, uint32_t size, uint32_t position) {
  GramWords words;
  if (size - position >= kGramWords * 4) {
    std::memcpy(words.word, input + position, sizeof words.word);
    return words;
  }
  uint8_t bytes[kGramWords * 4] = {};
  std::memcpy(bytes, input + position, size - position);
  std::memcpy(words.word, bytes, sizeof words.word);
  return words;
}

// Heads per level: four times the 4096 positions a window can hold keeps
// collisions rare, and all levels' heads stay within the second-level cache.
constexpr uint32_t kHashBits = 14;

template <uint32_t Level>
inline uint32_t HashLevel(const GramWords& words) {
  constexpr uint32_t gram = kGrams[Level];
  static_assert(gram <= 8, "two words per gram");
  uint32_t h = (words.word[0] & WordMask(gram, 0)) * kMultipliers[0];
  if constexpr (gram > 4) h += (words.word[1] & WordMask(gram, 1)) * kMultipliers[1];
  return h >> (32 - kHashBits);
}

template <uint32_t... Levels>
inline void HashLevels(const GramWords& words, uint32_t* hashes, std::integer_sequence<uint32_t, Levels...>) {
  ((hashes[Levels] = HashLevel<Levels>(words)), ...);
}

// The hash of every level's gram at one position.
inline void HashAll(const GramWords& words, uint32_t* hashes) {
  HashLevels(words, hashes, std::make_integer_sequence<uint32_t, kLevels>());
}

// Links position `value - 1` into the chain of every level: its slot takes
// the old head, the head becomes the position.
template <uint32_t... Levels>
inline void LinkLevels(const GramWords& words, uint32_t* heads, uint32_t* slot, uint32_t value,
                       std::integer_sequence<uint32_t, Levels...>) {
  const uint32_t at[] = {(HashLevel<Levels>(words) * kLevels + Levels)...};
  ((slot[Levels] = heads[at[Levels]], heads[at[Levels]] = value), ...);
}

inline void LinkAll(const GramWords& words, uint32_t* heads, uint32_t* slot, uint32_t value) {
  LinkLevels(words, heads, slot, value, std::make_integer_sequence<uint32_t, kLevels>());
}

// Equal bytes of a and b, up to limit.
inline uint32_t CountEqual(const uint8_t* a, const uint8_t* b, uint32_t limit) {
  uint32_t n = 0;
  while (limit - n >= 4) {
    uint32_t x, y;
    std::memcpy(&x, a + n, 4);
    std::memcpy(&y, b + n, 4);
    if (x != y) return n + (__builtin_ctz(x ^ y) >> 3);
    n += 4;
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

}  // namespace

BaselineLzMatchFinder::~BaselineLzMatchFinder() { std::free(m_heads); }

int BaselineLzMatchFinder::Init(const uint8_t* input, uint32_t size) {
  std::free(m_heads);
  m_heads = m_links = nullptr;
  m_input = input;
  m_size = size;
  m_inserted = 0;

  // Every candidate lies within 4095 bytes, and within the input: the
  // links form a ring that holds the last m_ringSize positions.
  m_ringSize = 16;
  while (m_ringSize < kLzMaxWindow && m_ringSize < size) m_ringSize <<= 1;

  uint32_t headEntries = kLevels << kHashBits;
  uint32_t linkEntries = kLevels * m_ringSize;
  m_heads = static_cast<uint32_t*>(std::calloc(headEntries + linkEntries, sizeof(uint32_t)));
  if (!m_heads) return 0;
  m_links = m_heads + headEntries;
  return 1;
}

inline void BaselineLzMatchFinder::InsertUpTo(uint32_t end) {
  // Locals, so that the stores into the tables cannot make the compiler
  // reload the finder's fields.
  const uint8_t* input = m_input;
  uint32_t* heads = m_heads;
  uint32_t* links = m_links;
  uint32_t ringMask = m_ringSize - 1;
  uint32_t q = m_inserted;

  // Every gram fits: all levels at once, unrolled.
  uint32_t fastEnd = m_size >= kGramWords * 4 ? m_size - kGramWords * 4 + 1 : 0;
  if (fastEnd > end) fastEnd = end;
  for (; q < fastEnd; ++q) {
    GramWords words;
    std::memcpy(words.word, input + q, sizeof words.word);
    LinkAll(words, heads, links + (q & ringMask) * kLevels, q + 1);
  }
  // The last positions: only the grams that still fit in the input.
  for (; q < end; ++q) {
    uint32_t hashes[kLevels];
    HashAll(LoadWords(input, m_size, q), hashes);
    LinkFitting(q, hashes);
  }
  if (end > m_inserted) m_inserted = end;
}

inline void BaselineLzMatchFinder::LinkFitting(uint32_t q, const uint32_t* hashes) {
  uint32_t room = m_size - q;
  uint32_t* slot = m_links + (q & (m_ringSize - 1)) * kLevels;
  for (uint32_t level = 0; level < kLevels && kGrams[level] <= room; ++level) {
    uint32_t* head = m_heads + hashes[level] * kLevels + level;
    slot[level] = *head;
    *head = q + 1;
  }
}

uint32_t BaselineLzMatchFinder::Find(uint32_t p, uint32_t maxDistance, uint32_t cap, uint32_t* distance) {
  InsertUpTo(p);
  if (cap < kLzMinMatch) return 0;
  uint32_t lowest = p - maxDistance;
  uint32_t ringMask = m_ringSize - 1;
  uint32_t hashes[kLevels];
  HashAll(LoadWords(m_input, m_size, p), hashes);

  // Invariant: every candidate nearer than bestAt counts less than best,
  // and none counts more than upper.
  uint32_t best = 0;
  uint32_t bestAt = 0;
  uint32_t upper = cap;
  uint32_t level = 0;  // the gram of bestAt's chain
  for (;;) {
    // Ask the shortest gram longer than best: its nearest exact
    // occurrence is the nearest candidate that can beat best.
    uint32_t next = level;
    while (next < kLevels && kGrams[next] <= best) ++next;
    if (next < kLevels && kGrams[next] <= upper) {
      uint32_t gram = kGrams[next];
      uint32_t entry = m_heads[hashes[next] * kLevels + next];
      uint32_t found = 0;
      while (entry != 0) {
        uint32_t q = entry - 1;
        if (q < lowest) break;
        uint32_t count = CountEqual(m_input + q, m_input + p, upper);
        if (count >= gram) {
          best = count;
          bestAt = q;
          level = next;
          found = 1;
          break;
        }
        entry = m_links[(q & ringMask) * kLevels + next];
      }
      if (found) continue;
      if (best == 0) break;  // not even the shortest gram occurs
      upper = gram - 1;
    }
    if (best >= upper) break;

    // Nothing reaches the next gram: walk the chain of the longest gram
    // best covers, farther than bestAt, for a strictly longer run.
    while (level + 1 < kLevels && kGrams[level + 1] <= best) ++level;
    uint32_t improved = 0;
    uint32_t q = bestAt;
    for (;;) {
      uint32_t entry = m_links[(q & ringMask) * kLevels + level];
      if (entry == 0) break;
      q = entry - 1;
      if (q < lowest) break;
      if (m_input[q + best] != m_input[p + best]) continue;
      uint32_t count = CountEqual(m_input + q, m_input + p, upper);
      if (count > best) {
        best = count;
        bestAt = q;
        improved = 1;
        break;
      }
    }
    if (!improved || best >= upper) break;
  }
  // p joins the chains with the hashes already at hand.
  LinkFitting(p, hashes);
  m_inserted = p + 1;
  if (best == 0) return 0;
  *distance = p - bestAt;
  return best;
}
