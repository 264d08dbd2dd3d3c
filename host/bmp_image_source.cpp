#include "bmp_image_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::uint32_t Read16(const BYTE* p) { return p[0] | (p[1] << 8); }
std::uint32_t Read32(const BYTE* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Reads exactly `size` bytes at `offset`; false at the end of the file or
// on a read error.
bool ReadAt(int fd, std::uint64_t offset, BYTE* out, std::size_t size) {
  while (size > 0) {
    ssize_t got = pread(fd, out, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    offset += static_cast<std::uint64_t>(got);
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// One colour channel of a BI_BITFIELDS pixel: its mask's shift and width,
// and the step that widens or narrows the field to 8 bits.
class ChannelMask {
 public:
  // False for a mask that is empty or not one run of bits.
  bool Set(std::uint32_t mask) {
    if (mask == 0) return false;
    m_shift = std::countr_zero(mask);
    m_bits = std::popcount(mask);
    if ((mask >> m_shift) != (m_bits == 32 ? 0xFFFFFFFFu : (1u << m_bits) - 1)) return false;
    m_mask = mask;
    return true;
  }
  BYTE Extract(std::uint32_t pixel) const {
    std::uint32_t value = (pixel & m_mask) >> m_shift;
    if (m_bits >= 8) return static_cast<BYTE>(value >> (m_bits - 8));
    std::uint32_t top = (1u << m_bits) - 1;
    return static_cast<BYTE>((value * 255 + top / 2) / top);
  }

 private:
  std::uint32_t m_mask = 0;
  int m_shift = 0;
  int m_bits = 0;
};

class BmpImageSource : public ImageSource {
 public:
  ~BmpImageSource() override {
    if (m_fd >= 0) close(m_fd);
  }

  bool Open(const std::string& path, std::string* error);

  const ImageLayout& layout() const override { return m_layout; }
  bool CanReadInBands() const override { return true; }
  bool ReadPictureRows(int top, int count, BYTE* out, std::ptrdiff_t pitch, std::string* error) override;

 private:
  bool ParseHeader(const BYTE* header, std::uint32_t headerSize, std::uint64_t fileSize, std::string* error);
  bool ReadMasks(const BYTE* header, std::uint32_t headerSize, std::uint32_t compression, std::string* error);
  void Convert(const BYTE* in, BYTE* out) const;

  int m_fd = -1;
  ImageLayout m_layout;
  bool m_fileTopDown = false;
  int m_fileBits = 0;
  bool m_convert = false;  // 16 bits or BI_BITFIELDS: pixels go through the masks
  ChannelMask m_red, m_green, m_blue;
  std::uint64_t m_pixelOffset = 0;
  std::uint64_t m_fileStride = 0;
  std::vector<BYTE> m_row;  // one row of the file, for the pixels that are converted
};

bool BmpImageSource::Open(const std::string& path, std::string* error) {
  m_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (m_fd < 0 || fstat(m_fd, &info) != 0) {
    *error = std::string("cannot open the file: ") + strerror(errno);
    return false;
  }
  const std::uint64_t fileSize = static_cast<std::uint64_t>(info.st_size);
  BYTE start[18];
  if (!ReadAt(m_fd, 0, start, sizeof(start))) {
    *error = "the BMP file ends inside its file header";
    return false;
  }
  m_pixelOffset = Read32(start + 10);
  const std::uint32_t headerSize = Read32(start + 14);
  if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
      headerSize != 124) {
    *error = "the BMP info header has an unknown size of " + std::to_string(headerSize) + " bytes";
    return false;
  }
  BYTE header[124];
  if (!ReadAt(m_fd, 14, header, headerSize)) {
    *error = "the BMP file ends inside its info header";
    return false;
  }
  return ParseHeader(header, headerSize, fileSize, error);
}

bool BmpImageSource::ParseHeader(const BYTE* header, std::uint32_t headerSize, std::uint64_t fileSize,
                                 std::string* error) {
  const bool core = headerSize == 12;
  std::int64_t height;
  std::uint32_t planes, compression = BI_RGB, colorsUsed = 0;
  if (core) {
    m_layout.width = static_cast<int>(Read16(header + 4));
    height = Read16(header + 6);
    planes = Read16(header + 8);
    m_fileBits = static_cast<int>(Read16(header + 10));
  } else {
    m_layout.width = static_cast<std::int32_t>(Read32(header + 4));
    height = static_cast<std::int32_t>(Read32(header + 8));
    planes = Read16(header + 12);
    m_fileBits = static_cast<int>(Read16(header + 14));
    compression = Read32(header + 16);
    colorsUsed = Read32(header + 32);
  }
  m_fileTopDown = height < 0;
  height = height < 0 ? -height : height;
  if (height > 0x7FFFFFFF) {
    *error = "the BMP height is out of range";
    return false;
  }
  m_layout.height = static_cast<int>(height);
  if (planes != 1) {
    *error = "the BMP header gives " + std::to_string(planes) + " planes instead of 1";
    return false;
  }
  if (m_fileBits != 1 && m_fileBits != 4 && m_fileBits != 8 && m_fileBits != 16 && m_fileBits != 24 &&
      m_fileBits != 32) {
    *error = "BMP pixels of " + std::to_string(m_fileBits) + " bits are not supported";
    return false;
  }
  if (compression == BI_RLE8 || compression == BI_RLE4) {
    *error = "run-length compressed BMP pixels are not supported";
    return false;
  }
  if (compression != BI_RGB && !(compression == BI_BITFIELDS && (m_fileBits == 16 || m_fileBits == 32))) {
    *error = "BMP compression " + std::to_string(compression) + " is not supported for " + std::to_string(m_fileBits) +
             "-bit pixels";
    return false;
  }
  m_layout.bitCount = m_fileBits == 16 ? 24 : m_fileBits;
  m_layout.topDown = m_fileBits == 1 ? false : m_fileTopDown;
  if (!IsDrawableLayout(m_layout, error)) return false;
  if (!ReadMasks(header, headerSize, compression, error)) return false;

  // The colour table follows the header (and the masks of a 40-byte header).
  std::uint64_t tableOffset = 14 + headerSize + (headerSize == 40 && compression == BI_BITFIELDS ? 12 : 0);
  if (m_fileBits <= 8) {
    const std::uint32_t full = 1u << m_fileBits;
    const std::uint32_t count = colorsUsed == 0 ? full : colorsUsed;
    if (count > full) {
      *error = "the BMP colour table has " + std::to_string(count) + " entries, more than " + std::to_string(full) +
               " for " + std::to_string(m_fileBits) + "-bit pixels";
      return false;
    }
    const std::uint32_t entryBytes = core ? 3 : 4;
    std::vector<BYTE> table(count * entryBytes);
    if (tableOffset + table.size() > m_pixelOffset || !ReadAt(m_fd, tableOffset, table.data(), table.size())) {
      *error = "the BMP colour table runs past the start of the pixels or the end of the file";
      return false;
    }
    m_layout.colors.assign(full, RGBQUAD{0, 0, 0, 0});
    for (std::uint32_t i = 0; i < count; ++i) {
      const BYTE* entry = table.data() + i * entryBytes;
      m_layout.colors[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
    }
  }

  m_fileStride = (static_cast<std::uint64_t>(m_fileBits) * m_layout.width + 31) / 32 * 4;
  if (m_pixelOffset > fileSize || m_fileStride * m_layout.height > fileSize - m_pixelOffset) {
    *error = "the BMP file is truncated: its pixels need " + std::to_string(m_fileStride * m_layout.height) +
             " bytes from offset " + std::to_string(m_pixelOffset) + ", the file has " + std::to_string(fileSize);
    return false;
  }
  if (m_convert) m_row.resize(m_fileStride);
  return true;
}

bool BmpImageSource::ReadMasks(const BYTE* header, std::uint32_t headerSize, std::uint32_t compression,
                               std::string* error) {
  if (m_fileBits != 16 && !(m_fileBits == 32 && compression == BI_BITFIELDS)) return true;
  m_convert = true;
  std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // the 5-5-5 layout of BI_RGB 16-bit pixels
  if (compression == BI_BITFIELDS) {
    BYTE stored[12];
    if (headerSize >= 52) {
      std::memcpy(stored, header + 40, sizeof(stored));
    } else if (!ReadAt(m_fd, 14 + headerSize, stored, sizeof(stored))) {
      *error = "the BMP file ends inside its colour masks";
      return false;
    }
    for (int i = 0; i < 3; ++i) masks[i] = Read32(stored + 4 * i);
  }
  const std::uint64_t limit = m_fileBits == 16 ? 0xFFFF : 0xFFFFFFFF;
  if (masks[0] > limit || masks[1] > limit || masks[2] > limit || !m_red.Set(masks[0]) || !m_green.Set(masks[1]) ||
      !m_blue.Set(masks[2])) {
    *error = "the BMP colour masks are empty, not contiguous or wider than the pixel";
    return false;
  }
  return true;
}

void BmpImageSource::Convert(const BYTE* in, BYTE* out) const {
  const int bytes = m_fileBits / 8;
  const int outBytes = m_layout.bitCount / 8;
  for (int x = 0; x < m_layout.width; ++x, in += bytes, out += outBytes) {
    const std::uint32_t pixel = bytes == 2 ? Read16(in) : Read32(in);
    out[0] = m_blue.Extract(pixel);
    out[1] = m_green.Extract(pixel);
    out[2] = m_red.Extract(pixel);
    if (outBytes == 4) out[3] = 0;
  }
}

bool BmpImageSource::ReadPictureRows(int top, int count, BYTE* out, std::ptrdiff_t pitch, std::string* error) {
  for (int i = 0; i < count; ++i, out += pitch) {
    const int row = top + i;
    const std::uint64_t fileRow = m_fileTopDown ? row : m_layout.height - 1 - row;
    const std::uint64_t offset = m_pixelOffset + fileRow * m_fileStride;
    BYTE* target = m_convert ? m_row.data() : out;
    if (!ReadAt(m_fd, offset, target, m_fileStride)) {
      *error = "the BMP file ends inside picture row " + std::to_string(row);
      return false;
    }
    if (m_convert) Convert(m_row.data(), out);
  }
  return true;
}

}  // namespace

std::unique_ptr<ImageSource> OpenBmpImageSource(const std::string& path, std::string* error) {
  auto source = std::make_unique<BmpImageSource>();
  if (!source->Open(path, error)) return nullptr;
  return source;
}
