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

// The coded stream as it grows: items and their flag bytes. The flag byte
// of the group of eight items in progress is kept in m_flags until the
// group is complete.
class ItemStream {
 public:
  explicit ItemStream(uint8_t* out) : m_out(out) {}

  // The bytes of the block so far, header and pending flag byte included.
  uint32_t Length() const { return m_length; }

  void Literal(uint8_t byte) {
    m_out[m_length++] = byte;
    EndItem();
  }

  void Match(uint32_t token) {
    m_out[m_length] = uint8_t(token);
    m_out[m_length + 1] = uint8_t(token >> 8);
    m_length += 2;
    m_flags |= 1u << m_bit;
    EndItem();
  }

  // Writes the flag byte of the group in progress.
  void Finish() { m_out[m_flagAt] = uint8_t(m_flags); }

 private:
  void EndItem() {
    if (++m_bit == kLzItemsPerFlag) {
      m_out[m_flagAt] = uint8_t(m_flags);
      m_flagAt = m_length++;
      m_flags = 0;
      m_bit = 0;
    }
  }

  uint8_t* m_out;
  uint32_t m_length = kLzHeaderBytes + 1;
  uint32_t m_flagAt = kLzHeaderBytes;
  uint32_t m_flags = 0;
  uint32_t m_bit = 0;
};

// From position 4095 on the window holds 4096 bytes and the length width
// is 4 bits for good: matches reach 4095 bytes back and are at most 15
// bytes long.
constexpr uint32_t kSteadyFrom = kLzMaxWindow - 1;
constexpr uint32_t kSteadyReach = kLzMaxWindow - 1;
constexpr uint32_t kSteadyLongest = (1u << kLzMinLengthBits) - 1;

// Codes input[0, total) into out from the flag byte at kLzHeaderBytes on.
// Returns the length of the block, or 0 when the coder gives up or the
// finder's tables cannot be had. The finder is a local whose address goes
// nowhere, and the finder is inlined whole (lz_match_finder.h).
__attribute__((noinline)) uint32_t CodeItems(const uint8_t* input, uint32_t total, uint8_t* out) {
  LzMatchFinder finder;
  if (!finder.Init(input, total)) return 0;
  ItemStream stream(out);
  LzTokenSplit split = kLzInitialSplit;

  // The first item is a literal.
  stream.Literal(input[0]);
  uint32_t p = 1;
  if (stream.Length() >= total) return 0;

  // One item under the window and length width that hold at p.
  auto codeItem = [&]() __attribute__((always_inline)) {
    LzAdvanceSplit(split, p);
    uint32_t longest = (1u << split.lengthBits) - 1;
    uint32_t rest = total - p;
    uint32_t cap = rest < longest ? rest : longest;
    uint32_t reach = split.window > 2 ? split.window - 1 : 1;
    uint32_t maxDistance = p < reach ? p : reach;
    uint32_t distance = 0;
    uint32_t run = finder.Find(p, maxDistance, cap, &distance);
    if (run < kLzMinMatch) {
      stream.Literal(input[p++]);
    } else {
      stream.Match(((distance - 1) << split.lengthBits) + run);
      p += run;
    }
  };

  // While the window fills and the length width shrinks.
  while (p < total && p < kSteadyFrom) {
    codeItem();
    if (stream.Length() >= total) return 0;
  }
  // The steady state, while a match of 15 bytes and the finder's grams
  // fit before the end.
  while (total - p > kSteadyLongest) {
    uint32_t distance = 0;
    uint32_t run = finder.FindInChains(p, kSteadyReach, kSteadyLongest, &distance);
    if (run < kLzMinMatch) {
      stream.Literal(input[p++]);
    } else {
      stream.Match(((distance - 1) << kLzMinLengthBits) + run);
      p += run;
    }
    if (stream.Length() >= total) return 0;
  }
  // The last bytes.
  while (p < total) {
    codeItem();
    if (stream.Length() >= total) return 0;
  }
  stream.Finish();
  return stream.Length();
}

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
  if (size <= 0) {
    LzPut32(out + 4, kLzEmptyBlockBytes);
    return reinterpret_cast<const LzBlock*>(out);
  }

  uint32_t total = uint32_t(size);
  uint32_t length = CodeItems(input, total, out);
  if (length == 0) return nullptr;
  LzPut32(out + 4, length);
  return reinterpret_cast<const LzBlock*>(out);
}
