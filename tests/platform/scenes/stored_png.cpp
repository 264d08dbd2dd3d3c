#include "stored_png.h"

#include <algorithm>
#include <cstddef>

namespace {

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

uint32_t Adler32(const std::vector<uint8_t>& data) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : data) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

void PutBigEndian32(std::vector<uint8_t>* out, uint32_t value) {
  out->push_back(static_cast<uint8_t>(value >> 24));
  out->push_back(static_cast<uint8_t>(value >> 16));
  out->push_back(static_cast<uint8_t>(value >> 8));
  out->push_back(static_cast<uint8_t>(value));
}

void PutChunk(std::vector<uint8_t>* out, const char type[4], const std::vector<uint8_t>& data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  size_t start = out->size();
  out->insert(out->end(), type, type + 4);
  out->insert(out->end(), data.begin(), data.end());
  PutBigEndian32(out, Crc32(out->data() + start, out->size() - start));
}

// A zlib stream holding `raw` in stored deflate blocks of at most 65535 bytes.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t offset = 0;
  do {
    size_t length = std::min<size_t>(raw.size() - offset, 65535);
    bool last = offset + length == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(length));
    z.push_back(static_cast<uint8_t>(length >> 8));
    z.push_back(static_cast<uint8_t>(~length));
    z.push_back(static_cast<uint8_t>(~length >> 8));
    z.insert(z.end(), raw.begin() + static_cast<ptrdiff_t>(offset),
             raw.begin() + static_cast<ptrdiff_t>(offset + length));
    offset += length;
  } while (offset < raw.size());
  PutBigEndian32(&z, Adler32(raw));
  return z;
}

}  // namespace

bool EncodeStoredPng(int width, int height, const std::vector<uint32_t>& pixels, std::vector<uint8_t>* png) {
  png->clear();
  if (width <= 0 || height <= 0) return false;
  const uint64_t count = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  // Three bytes a pixel plus a filter byte a row, with room for block headers.
  if (count > pixels.size() || count * 3 + static_cast<uint64_t>(height) > 0x7FFFFFFFu) return false;

  std::vector<uint32_t> palette;
  for (uint64_t i = 0; i < count && palette.size() <= 256; ++i) {
    uint32_t rgb = pixels[i] & 0x00FFFFFFu;
    if (std::find(palette.begin(), palette.end(), rgb) == palette.end()) palette.push_back(rgb);
  }
  const bool indexed = palette.size() <= 256;
  int depth = 8;
  if (indexed) {
    std::sort(palette.begin(), palette.end());
    depth = palette.size() <= 2 ? 1 : palette.size() <= 4 ? 2 : palette.size() <= 16 ? 4 : 8;
  }

  std::vector<uint8_t> raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    const uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    if (indexed) {
      uint32_t bits = 0;
      int used = 0;
      for (int x = 0; x < width; ++x) {
        uint32_t rgb = row[x] & 0x00FFFFFFu;
        uint32_t index = static_cast<uint32_t>(std::lower_bound(palette.begin(), palette.end(), rgb) - palette.begin());
        bits = (bits << depth) | index;
        used += depth;
        if (used == 8) {
          raw.push_back(static_cast<uint8_t>(bits));
          bits = 0;
          used = 0;
        }
      }
      if (used > 0) raw.push_back(static_cast<uint8_t>(bits << (8 - used)));
    } else {
      for (int x = 0; x < width; ++x) {
        raw.push_back(static_cast<uint8_t>(row[x] >> 16));
        raw.push_back(static_cast<uint8_t>(row[x] >> 8));
        raw.push_back(static_cast<uint8_t>(row[x]));
      }
    }
  }

  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png->assign(kSignature, kSignature + 8);
  std::vector<uint8_t> header;
  PutBigEndian32(&header, static_cast<uint32_t>(width));
  PutBigEndian32(&header, static_cast<uint32_t>(height));
  header.push_back(static_cast<uint8_t>(depth));
  header.push_back(indexed ? 3 : 2);  // colour type: palette or RGB
  header.push_back(0);                // deflate
  header.push_back(0);                // adaptive filtering
  header.push_back(0);                // no interlace
  PutChunk(png, "IHDR", header);
  if (indexed) {
    std::vector<uint8_t> entries;
    for (uint32_t rgb : palette) {
      entries.push_back(static_cast<uint8_t>(rgb >> 16));
      entries.push_back(static_cast<uint8_t>(rgb >> 8));
      entries.push_back(static_cast<uint8_t>(rgb));
    }
    PutChunk(png, "PLTE", entries);
  }
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", {});
  return true;
}
