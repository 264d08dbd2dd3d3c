#include "dump/lz_decoder.h"

#include "dump/lz_block.h"

#include <cstring>

int LzReadBlockInfo(const uint8_t* data, size_t available, uint32_t limit, LzBlockInfo* info)
{
    if (!data || available < kLzEmptyBlockBytes)
        return LZ_DECODE_SHORT_INPUT;
    uint32_t size = LzGet32(data);
    uint32_t blockSize = LzGet32(data + 4);
    if (blockSize < kLzEmptyBlockBytes || blockSize > available)
        return LZ_DECODE_BAD_BLOCK_SIZE;
    if (size > uint32_t(INT32_MAX))
        return LZ_DECODE_BAD_SIZE;
    if (size > limit)
        return LZ_DECODE_TOO_LARGE;
    info->uncompressedSize = size;
    info->blockSize = blockSize;
    return LZ_DECODE_OK;
}

int LzDecodeBlock(const uint8_t* data, size_t available, uint32_t limit,
                  uint8_t* out, size_t outCapacity, uint32_t* produced)
{
    *produced = 0;
    LzBlockInfo info;
    int result = LzReadBlockInfo(data, available, limit, &info);
    if (result != LZ_DECODE_OK)
        return result;
    uint32_t total = info.uncompressedSize;
    if (total > outCapacity || (total > 0 && !out))
        return LZ_DECODE_SMALL_OUTPUT;

    const uint8_t* in = data + kLzHeaderBytes;
    const uint8_t* end = data + info.blockSize;
    uint32_t flags = *in++;
    uint32_t bit = 0;
    LzTokenSplit split = kLzInitialSplit;
    uint32_t p = 0;

    while (p < total) {
        // Eight literals in a row: copy them at once.
        if (bit == 0 && flags == 0 && total - p >= kLzItemsPerFlag && end - in > ptrdiff_t(kLzItemsPerFlag)) {
            std::memcpy(out + p, in, kLzItemsPerFlag);
            in += kLzItemsPerFlag;
            p += kLzItemsPerFlag;
            flags = *in++;
            continue;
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
            uint8_t* to = out + p;
            const uint8_t* from = to - distance;
            if (distance >= 16 && total - p >= 16 && length <= 16) {
                std::memcpy(to, from, 16);
            } else if (distance >= length) {
                std::memcpy(to, from, length);
            } else {
                for (uint32_t i = 0; i < length; ++i)
                    to[i] = from[i];
            }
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
    if (result != LZ_DECODE_OK)
        return result;
    if (in != end || (flags >> bit) != 0)
        return LZ_DECODE_TRAILING_DATA;
    return LZ_DECODE_OK;
}

const char* LzDecodeResultText(int result)
{
    switch (result) {
    case LZ_DECODE_OK: return "block decoded";
    case LZ_DECODE_SHORT_INPUT: return "fewer than 9 bytes: no block header";
    case LZ_DECODE_BAD_BLOCK_SIZE: return "block size below 9 or beyond the bytes given";
    case LZ_DECODE_BAD_SIZE: return "negative uncompressed size";
    case LZ_DECODE_TOO_LARGE: return "uncompressed size above the limit";
    case LZ_DECODE_SMALL_OUTPUT: return "uncompressed size above the output buffer";
    case LZ_DECODE_TRUNCATED: return "block ends before the data it announces";
    case LZ_DECODE_BAD_DISTANCE: return "back-reference before the start of the data";
    case LZ_DECODE_BAD_LENGTH: return "match length below 3 or past the end of the data";
    case LZ_DECODE_TRAILING_DATA: return "bytes or flag bits left after the last item";
    default: return "unknown result";
    }
}
