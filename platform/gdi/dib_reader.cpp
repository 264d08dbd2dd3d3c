/*
 * Turns a device-independent bitmap into a surface bitmap in two stages that share a DibFormat.
 * ReadDibFormat checks the header and fills the format with extent, stride, masks and colour
 * table; DibToBitmap then trusts those fields and checks just the row count and the bit bytes.
 * Uncompressed rows go through DibPixel one pixel at a time, or are copied when they stay 1-bit,
 * while run-length data goes through RunLengthDecoder. A format must therefore come from a
 * successful ReadDibFormat before it is used here, since the pixel code does not test its masks or
 * stride again.
 */
#include "gdi/dib_reader.h"

#include <string.h>

#include <algorithm>

namespace gdi {
namespace {

constexpr uint32_t kCoreHeader = 12;
constexpr uint32_t kInfoHeader = 40;

// Copies through memcpy because header fields and pixels may lie at unaligned addresses. It checks
// no bounds, so callers must have proved that offset plus the size of T is within the buffer.
template <typename T>
T At(const uint8_t* bytes, uint64_t offset) {
  T value;
  memcpy(&value, bytes + offset, sizeof value);
  return value;
}

bool KnownHeaderSize(uint32_t size) {
  return size == kCoreHeader || size == kInfoHeader || size == 52 || size == 56 || size == 108 || size == 124;
}

// The mask must not be 0, or the loop never ends. UsableMask rules 0 out before calling this.
int LowestBit(uint32_t mask) {
  int shift = 0;
  while (!(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// A mask of one run of set bits within `depth` bits.
bool UsableMask(uint32_t mask, int depth) {
  // The depth test comes before the shift because shifting a 32-bit value by 32 is undefined.
  if (mask == 0 || (depth < 32 && (mask >> depth) != 0)) return false;
  // A single run shifted down has the form 2^n - 1, so adding 1 clears all its bits: 0x7C00
  // becomes 0x1F, and 0x1F & 0x20 is 0. A mask with a gap such as 0x5 gives 0x5 & 0x6 = 4 and is
  // refused. A full 32-bit run wraps to 0 and passes.
  const uint32_t run = mask >> LowestBit(mask);
  return (run & (run + 1)) == 0;
}

// The 8-bit value of the masked field of `pixel`: wider fields keep their
// top 8 bits, narrower ones repeat their bits downwards (5 bits abcde give
// abcdeabc), so that the largest value is 255.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
  const int shift = LowestBit(mask);
  const uint32_t run = mask >> shift;
  // Counts the width of the run; the limit of 32 keeps a full-width mask from shifting by 32.
  int bits = 0;
  while (bits < 32 && (run >> bits)) ++bits;
  const uint32_t value = (pixel & mask) >> shift;
  if (bits >= 8) return (value >> (bits - 8)) & 0xFF;
  uint32_t out = 0;
  // Appends whole copies of the value until at least 8 bits are filled, then drops the surplus low
  // bits. For 5 bits that is two copies, 10 bits, and a shift of 10 - 8 = 2: 0x10 becomes 0x210
  // and then 0x84.
  for (int filled = 0; filled < 8; filled += bits) out = (out << bits) | value;
  return (out >> (((8 + bits - 1) / bits) * bits - 8)) & 0xFF;
}

}  // namespace

DibRefusal ReadDibFormat(const void* info, uint64_t infoBytes, UINT usage, DibFormat& out) {
  out = DibFormat{};
  if (usage == DIB_PAL_COLORS) return DibRefusal::PaletteColors;
  if (!info || infoBytes < 4) return DibRefusal::HeaderSize;
  const uint8_t* bytes = static_cast<const uint8_t*>(info);
  const uint32_t size = At<uint32_t>(bytes, 0);
  if (!KnownHeaderSize(size) || size > infoBytes) return DibRefusal::HeaderSize;

  int64_t width, height;
  unsigned planes, bitCount;
  uint32_t compression = BI_RGB, clrUsed = 0;
  bool topDown = false;
  // The core header has unsigned 16-bit sides and no compression or colour count, so those DIBs
  // stay BI_RGB, bottom-up and with a full table.
  if (size == kCoreHeader) {
    width = At<uint16_t>(bytes, 4);
    height = At<uint16_t>(bytes, 6);
    planes = At<uint16_t>(bytes, 8);
    bitCount = At<uint16_t>(bytes, 10);
  } else {
    width = At<int32_t>(bytes, 4);
    height = At<int32_t>(bytes, 8);
    planes = At<uint16_t>(bytes, 12);
    bitCount = At<uint16_t>(bytes, 14);
    compression = At<uint32_t>(bytes, 16);
    clrUsed = At<uint32_t>(bytes, 32);
    // Height is held in 64 bits, so negating even the lowest 32-bit value does not overflow; it
    // then fails the extent check below.
    if (height < 0) {
      topDown = true;
      height = -height;
    }
  }
  // Tested ahead of the depth, so that an embedded JPEG or PNG with a bit count of 0 is reported
  // as Unsupported and not as Depth.
  if (compression == BI_JPEG || compression == BI_PNG) return DibRefusal::Unsupported;
  if (planes != 1) return DibRefusal::Planes;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
    return DibRefusal::Depth;
  if (width <= 0 || height <= 0 || width > kMaxDibSide || height > kMaxDibSide) return DibRefusal::Extent;
  if (compression != BI_RGB && compression != BI_BITFIELDS && compression != BI_RLE8 && compression != BI_RLE4)
    return DibRefusal::Compression;
  if (compression == BI_BITFIELDS && bitCount != 16 && bitCount != 32) return DibRefusal::Compression;
  if ((compression == BI_RLE8 && bitCount != 8) || (compression == BI_RLE4 && bitCount != 4))
    return DibRefusal::Compression;
  if ((compression == BI_RLE8 || compression == BI_RLE4) && topDown) return DibRefusal::Compression;

  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.topDown = topDown;
  out.bitCount = static_cast<int>(bitCount);
  // Rounds the row up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3
  // words, so 12 bytes.
  out.stride = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
  out.compression = compression;
  if (out.RunLength()) {
    // The encoding's length is its header's only word on it.
    out.encodedBytes = At<uint32_t>(bytes, 20);
    if (out.encodedBytes == 0) return DibRefusal::Bits;
  }
  uint64_t offset = size;

  if (compression == BI_BITFIELDS) {
    out.bitFields = true;
    // After a BITMAPINFOHEADER the three masks follow it; the longer
    // headers hold them at the same place, inside.
    const uint64_t masksEnd = uint64_t{kInfoHeader} + 12;
    // This can fail just for the 40-byte header, as the longer ones already reach byte 52 and were
    // checked against infoBytes.
    if (masksEnd > infoBytes) return DibRefusal::Masks;
    for (int i = 0; i < 3; ++i) out.masks[i] = At<uint32_t>(bytes, kInfoHeader + 4 * i);
    for (uint32_t mask : out.masks)
      if (!UsableMask(mask, out.bitCount)) return DibRefusal::Masks;
    // The colour table starts after the masks here; for longer headers offset already lies past
    // them.
    if (size == kInfoHeader) offset = masksEnd;
  } else if (bitCount == 16) {
    out.masks[0] = 0x7C00;
    out.masks[1] = 0x03E0;
    out.masks[2] = 0x001F;
  } else if (bitCount == 32) {
    out.masks[0] = 0x00FF0000;
    out.masks[1] = 0x0000FF00;
    out.masks[2] = 0x000000FF;
  }

  const uint64_t fullTable = bitCount <= 8 ? uint64_t{1} << bitCount : 0;
  uint64_t entries = clrUsed;
  if (bitCount <= 8) {
    if (entries == 0) entries = fullTable;
    if (entries > fullTable) return DibRefusal::ColorTable;
  }
  const uint64_t entryBytes = size == kCoreHeader ? 3 : 4;
  // Dividing the remaining bytes avoids multiplying an unchecked count. The subtraction cannot
  // wrap, because offset is either the header size or masksEnd, both already checked against
  // infoBytes.
  if (entries > (infoBytes - offset) / entryBytes) {
    // A table after a deeper DIB only helps a palette device: a short one
    // is not worth refusing the picture for.
    if (bitCount <= 8) return DibRefusal::ColorTable;
    entries = (infoBytes - offset) / entryBytes;
  }
  if (bitCount <= 8) {
    out.colors.resize(static_cast<size_t>(entries));
    for (uint64_t i = 0; i < entries; ++i) {
      const uint8_t* entry = bytes + offset + i * entryBytes;
      // Entries are blue, green, red in both table forms. The fourth byte of the longer form is
      // replaced by 0.
      out.colors[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
    }
  }
  out.infoBytes = offset + entries * entryBytes;
  return DibRefusal::None;
}

uint32_t DibPixel(const DibFormat& format, const uint8_t* row, int x) {
  const size_t at = static_cast<size_t>(x);
  uint32_t pixel;
  switch (format.bitCount) {
    case 1:
    case 4:
    case 8: {
      const int bits = format.bitCount;
      const size_t bit = at * bits;
      // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 1 gives bit 4,
      // byte 0 and a shift of 8 - 4 - 4 = 0, the low half; x = 0 shifts by 4 and takes the high
      // half.
      const uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
      if (index >= format.colors.size()) return 0;
      const RGBQUAD& c = format.colors[index];
      return (uint32_t{c.rgbRed} << 16) | (uint32_t{c.rgbGreen} << 8) | c.rgbBlue;
    }
    case 16:
      pixel = At<uint16_t>(row, at * 2);
      break;
    case 24:
      return (uint32_t{row[at * 3 + 2]} << 16) | (uint32_t{row[at * 3 + 1]} << 8) | row[at * 3];
    default:
      pixel = At<uint32_t>(row, at * 4);
      // Plain 32-bit words already have the result's layout, so the unused top byte is cleared and
      // the masks are skipped.
      if (!format.bitFields) return pixel & 0x00FFFFFFu;
      break;
  }
  return (Channel(pixel, format.masks[0]) << 16) | (Channel(pixel, format.masks[1]) << 8) |
         Channel(pixel, format.masks[2]);
}

namespace {

// Decodes run-length rows (bottom-up) into a 32-bit bitmap, skipped pixels
// marked. Every read is checked against `size` and every write against
// the bitmap.
class RunLengthDecoder {
 public:
  // Keeps references to the format and the bitmap, so both must outlive the decoder. The cursor is
  // not reset by Decode, so an instance serves for one pass.
  RunLengthDecoder(const DibFormat& format, const uint8_t* bytes, uint64_t size, Bitmap& out)
      : m_format(format), m_bytes(bytes), m_size(size), m_out(out) {}

  bool Decode() {
    // Marks the whole bitmap first, so whatever the codes jump over keeps the mark without further
    // bookkeeping.
    for (int y = 0; y < m_out.height; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(m_out.Row(y));
      for (int x = 0; x < m_out.width; ++x) row[x] = kSkippedPixel;
    }
    const bool four = m_format.compression == BI_RLE4;
    while (m_y < m_format.height) {
      uint8_t count, value;
      if (!Next(count) || !Next(value)) return false;
      // At 4 bits the high half comes first: count 5 with value 0x12 puts 1, 2, 1, 2, 1.
      if (count > 0) {
        // An encoded run: one index, or two alternating ones at 4 bits.
        for (unsigned i = 0; i < count; ++i) Put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
        continue;
      }
      switch (value) {
        case 0:  // end of line
          m_x = 0;
          ++m_y;
          break;
        case 1:  // end of bitmap
          return true;
        case 2: {  // delta: right and up
          uint8_t right, up;
          if (!Next(right) || !Next(up)) return false;
          // The position may move outside the picture here; Put drops such pixels, and a row past
          // the top ends the loop.
          m_x += right;
          m_y += up;
          break;
        }
        default: {
          // An absolute run of `value` indices, padded to a 16-bit boundary.
          const uint64_t bytes = four ? (value + 1u) / 2 : value;
          // Checks the indices but not their pad byte. Five 4-bit indices take 3 bytes plus 1 of
          // padding; if that pad is absent at the end of the data, m_at ends one past m_size and
          // the next read fails in Next.
          if (m_at + bytes > m_size) return false;
          for (unsigned i = 0; i < value; ++i) {
            const uint8_t b = m_bytes[m_at + (four ? i / 2 : i)];
            Put(four ? (i % 2 ? b & 0x0F : b >> 4) : b);
          }
          m_at += bytes + (bytes & 1);
          break;
        }
      }
    }
    // Past the top row: the picture is whole without an end of bitmap.
    return true;
  }

 private:
  bool Next(uint8_t& b) {
    if (m_at >= m_size) return false;
    b = m_bytes[m_at++];
    return true;
  }

  void Put(unsigned index) {
    if (m_x < m_format.width && m_y < m_format.height) {
      uint32_t colour = 0;
      if (index < m_format.colors.size()) {
        const RGBQUAD& c = m_format.colors[index];
        colour = (uint32_t{c.rgbRed} << 16) | (uint32_t{c.rgbGreen} << 8) | c.rgbBlue;
      }
      // Row 0 of the encoding is the bottom of the picture, hence the flip to the bitmap's
      // top-down rows.
      uint32_t* row = reinterpret_cast<uint32_t*>(m_out.Row(m_format.height - 1 - static_cast<int>(m_y)));
      row[m_x] = colour;
    }
    // Advances for clipped pixels too, so the rest of a long run is dropped and does not wrap into
    // the next row.
    ++m_x;
  }

  const DibFormat& m_format;
  const uint8_t* m_bytes;
  uint64_t m_size;
  Bitmap& m_out;
  uint64_t m_at = 0;
  int64_t m_x = 0, m_y = 0;
};

}  // namespace

std::unique_ptr<Bitmap> DibToBitmap(const DibFormat& format, int rows, const void* bits, uint64_t bitsBytes,
                                    bool keepMono, DibRefusal& refusal) {
  refusal = DibRefusal::None;
  if (format.RunLength()) {
    // The encoding has no row index to start from part way, so a request for fewer rows than the
    // height is refused.
    if (!bits || rows != format.height) {
      refusal = DibRefusal::Bits;
      return nullptr;
    }
    std::unique_ptr<Bitmap> bitmap = MakeBitmap(format.width, format.height, 32, 4);
    if (!bitmap) {
      refusal = DibRefusal::Memory;
      return nullptr;
    }
    // Takes the smaller of the header's size and the caller's, so neither an overstated size nor
    // trailing bytes are read.
    RunLengthDecoder decoder(format, static_cast<const uint8_t*>(bits), std::min(bitsBytes, format.encodedBytes),
                             *bitmap);
    if (!decoder.Decode()) {
      refusal = DibRefusal::Bits;
      return nullptr;
    }
    return bitmap;
  }
  if (rows <= 0 || rows > format.height) {
    refusal = DibRefusal::Extent;
    return nullptr;
  }
  if (!bits || format.BitsFor(static_cast<uint64_t>(rows)) > bitsBytes) {
    refusal = DibRefusal::Bits;
    return nullptr;
  }
  const bool mono = keepMono && format.bitCount == 1;
  std::unique_ptr<Bitmap> bitmap = MakeBitmap(format.width, rows, mono ? 1 : 32, 4);
  if (!bitmap) {
    refusal = DibRefusal::Memory;
    return nullptr;
  }
  const uint8_t* source = static_cast<const uint8_t*>(bits);
  if (mono) {
    for (size_t i = 0; i < 2; ++i)
      bitmap->colors[i] = i < format.colors.size() ? format.colors[i] : RGBQUAD{0, 0, 0, 0};
  }
  for (int y = 0; y < rows; ++y) {
    // Bottom-up rows are flipped within the rows given, not the full height: with rows = 3,
    // picture row 0 comes from memory row 2.
    const int memoryRow = format.topDown ? y : rows - 1 - y;
    const uint8_t* row = source + static_cast<size_t>(memoryRow) * static_cast<size_t>(format.stride);
    if (mono) {
      // The bytes keep their bit order, and the DIB's two colours were copied above, so indices
      // need no translation. This relies on the bitmap's stride matching the 4-byte padded stride
      // of the format.
      memcpy(bitmap->Row(y), row, static_cast<size_t>(bitmap->stride));
      continue;
    }
    uint32_t* out = reinterpret_cast<uint32_t*>(bitmap->Row(y));
    for (int x = 0; x < format.width; ++x) out[x] = DibPixel(format, row, x);
  }
  return bitmap;
}

}  // namespace gdi
