#include "dump/lz_decoder.h"

#include "dump/lz_block.h"

#include <cstring>

int LzReadBlockInfo(const uint8_t* data, size_t available, uint32_t limit, LzBlockInfo* info) {
  if (!data || available < kLzEmptyBlockBytes) return LZ_DECODE_SHORT_INPUT;
  uint32_t size = LzGet32(data);
  uint32_t blockSize = LzGet32(data + 4);
  if (blockSize < kLzEmptyBlockBytes || blockSize > available) return LZ_DECODE_BAD_BLOCK_SIZE;
  if (size > uint32_t(INT32_MAX)) return LZ_DECODE_BAD_SIZE;
  if (size > limit) return LZ_DECODE_TOO_LARGE;
  info->uncompressedSize = size;
  info->blockSize = blockSize;
  return LZ_DECODE_OK;
}

namespace {

// Copies a match of `length` bytes from `distance` back, byte by byte in
// effect, so that an overlapping match repeats what it produces.
inline void CopyMatch(uint8_t* to, uint32_t distance, uint32_t length, uint32_t room) {
  const uint8_t* from = to - distance;
  if (distance >= 16 && room >= 16 && length <= 16) {
    std::memcpy(to, from, 16);
  } else if (distance >= length) {
    std::memcpy(to, from, length);
  } else if (distance >= 4) {
    for (uint32_t i = 0; i < length; i += 4) {
      uint32_t chunk = length - i < 4 ? length - i : 4;
      std::memcpy(to + i, from + i, chunk);
    }
  } else {
    for (uint32_t i = 0; i < length; ++i) to[i] = from[i];
  }
}

// Once 4096 bytes are out the split is fixed (W 4096, B 4) and no distance
// can reach before the start; a group of eight items with at least 17
// block bytes and 121 output bytes left (seven matches of 15 and a last
// 16-byte copy) needs no bounds checks but the
// length's. Returns LZ_DECODE_OK after the group and its next flag byte,
// or the fault.
inline int DecodeFastGroup(const uint8_t*& in, uint8_t* out, uint32_t& p, uint32_t flags) {
  if (flags == 0) {
    std::memcpy(out + p, in, kLzItemsPerFlag);
    in += kLzItemsPerFlag;
    p += kLzItemsPerFlag;
    return LZ_DECODE_OK;
  }
  for (uint32_t bit = 0; bit < kLzItemsPerFlag; ++bit, flags >>= 1) {
    if (flags & 1) {
      uint32_t token = uint32_t(in[0]) | uint32_t(in[1]) << 8;
      in += 2;
      uint32_t length = token & 15;
      if (length < kLzMinMatch) return LZ_DECODE_BAD_LENGTH;
      // 16 bytes are written whatever the length; the bytes past it
      // are overwritten by the items that follow.
      uint8_t* to = out + p;
      uint32_t distance = (token >> 4) + 1;
      const uint8_t* from = to - distance;
      if (distance >= 16) {
        std::memcpy(to, from, 16);
      } else if (distance >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + 8, from + 8, 8);
      } else if (distance >= 4) {
        for (uint32_t i = 0; i < 16; i += 4) std::memcpy(to + i, from + i, 4);
      } else if (distance == 1) {
        std::memset(to, *from, 16);
      } else {
        for (uint32_t i = 0; i < length; ++i) to[i] = from[i];
      }
      p += length;
    } else {
      out[p++] = *in++;
    }
  }
  return LZ_DECODE_OK;
}

}  // namespace

int LzDecodeBlock(const uint8_t* data, size_t available, uint32_t limit, uint8_t* out, size_t outCapacity,
                  uint32_t* produced) {
  *produced = 0;
  LzBlockInfo info;
  int result = LzReadBlockInfo(data, available, limit, &info);
  if (result != LZ_DECODE_OK) return result;
  uint32_t total = info.uncompressedSize;
  if (total > outCapacity || (total > 0 && !out)) return LZ_DECODE_SMALL_OUTPUT;

  const uint8_t* in = data + kLzHeaderBytes;
  const uint8_t* end = data + info.blockSize;
  uint32_t flags = *in++;
  uint32_t bit = 0;
  LzTokenSplit split = kLzInitialSplit;
  uint32_t p = 0;
  constexpr uint32_t kFastGroupOutput = (kLzItemsPerFlag - 1) * 15 + 16;
  constexpr ptrdiff_t kFastGroupInput = kLzItemsPerFlag * 2 + 1;

  while (p < total) {
    if (bit == 0) {
      if (p >= kLzMaxWindow && total - p >= kFastGroupOutput && end - in >= kFastGroupInput) {
        const uint8_t* at = in;
        uint32_t q = p;
        result = DecodeFastGroup(at, out, q, flags);
        if (result != LZ_DECODE_OK) {
          // Redo the group carefully to stop at the faulty item.
          result = LZ_DECODE_OK;
        } else {
          in = at;
          p = q;
          flags = *in++;
          continue;
        }
      } else if (flags == 0 && total - p >= kLzItemsPerFlag && end - in > ptrdiff_t(kLzItemsPerFlag)) {
        // Eight literals in a row: copy them at once.
        std::memcpy(out + p, in, kLzItemsPerFlag);
        in += kLzItemsPerFlag;
        p += kLzItemsPerFlag;
        flags = *in++;
        continue;
      }
    }
    LzAdvanceSplit(split, p);
    if (flags & (1u << bit)) {
      if (end - in < 2) {
        result = LZ_DECODE_TRUNCATED;
        break;
      }
      uint32_t token = uint32_t(in[0]) | uint32_t(in[1]) << 8;
      in += 2;
      uint32_t length = token & ((1u << split.lengthBits) - 1);
      uint32_t distance = (token >> split.lengthBits) + 1;
      if (distance > p) {
        result = LZ_DECODE_BAD_DISTANCE;
        break;
      }
      if (length < kLzMinMatch || length > total - p) {
        result = LZ_DECODE_BAD_LENGTH;
        break;
      }
      CopyMatch(out + p, distance, length, total - p);
      p += length;
    } else {
      if (in == end) {
        result = LZ_DECODE_TRUNCATED;
        break;
      }
      out[p++] = *in++;
    }
    if (++bit == kLzItemsPerFlag) {
      if (in == end) {
        result = LZ_DECODE_TRUNCATED;
        break;
      }
      flags = *in++;
      bit = 0;
    }
  }
  *produced = p;
  if (result != LZ_DECODE_OK) return result;
  if (in != end || (flags >> bit) != 0) return LZ_DECODE_TRAILING_DATA;
  return LZ_DECODE_OK;
}

const char* LzDecodeResultText(int result) {
  switch (result) {
    case LZ_DECODE_OK:
      return "block decoded";
    case LZ_DECODE_SHORT_INPUT:
      return "fewer than 9 bytes: no block header";
    case LZ_DECODE_BAD_BLOCK_SIZE:
      return "block size below 9 or beyond the bytes given";
    case LZ_DECODE_BAD_SIZE:
      return "negative uncompressed size";
    case LZ_DECODE_TOO_LARGE:
      return "uncompressed size above the limit";
    case LZ_DECODE_SMALL_OUTPUT:
      return "uncompressed size above the output buffer";
    case LZ_DECODE_TRUNCATED:
      return "block ends before the data it announces";
    case LZ_DECODE_BAD_DISTANCE:
      return "back-reference before the start of the data";
    case LZ_DECODE_BAD_LENGTH:
      return "match length below 3 or past the end of the data";
    case LZ_DECODE_TRAILING_DATA:
      return "bytes or flag bits left after the last item";
    default:
      return "unknown result";
  }
}
