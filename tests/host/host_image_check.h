// What the tests of the host's image objects share: the picture they store
// (every pixel given by a formula of its position), a holder that releases
// an image however a test ends, and readers of the header and of one row
// in memory order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "file_host_image.h"

// The stored picture: channel values of pixel x, y (y from the top), and
// the ink of a two-colour picture.
inline std::uint8_t RedAt(int x, int y) { return static_cast<std::uint8_t>(x * 40 + y * 7); }
inline std::uint8_t GreenAt(int x, int y) { return static_cast<std::uint8_t>(x * 3 + y * 50); }
inline std::uint8_t BlueAt(int x, int y) { return static_cast<std::uint8_t>((x ^ y) * 9); }
inline std::uint8_t AlphaAt(int x, int y) { return static_cast<std::uint8_t>(x * 60 + y * 30); }
inline bool InkAt(int x, int y) { return (x + 2 * y) % 3 == 0; }

// Packs one picture row of bits, the leftmost pixel in the top bit.
inline std::vector<std::uint8_t> PackBits(int width, int y, bool (*bit)(int, int)) {
  std::vector<std::uint8_t> row((width + 7) / 8, 0);
  for (int x = 0; x < width; ++x) {
    if (bit(x, y)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  }
  return row;
}

// Holds one reference to an image and gives it back at the end.
class ImageRef {
 public:
  explicit ImageRef(HostImage* image = nullptr) : m_image(image) {}
  ~ImageRef() {
    if (m_image) m_image->Release();
  }
  ImageRef(const ImageRef&) = delete;
  ImageRef& operator=(const ImageRef&) = delete;
  HostImage* get() const { return m_image; }
  HostImage* operator->() const { return m_image; }
  explicit operator bool() const { return m_image != nullptr; }

 private:
  HostImage* m_image;
};

inline FileHostImage* Open(const std::string& path, const FileHostImageOptions& options = {}) {
  std::string error;
  FileHostImage* image = OpenFileHostImage(path, options, &error);
  EXPECT_NE(image, nullptr) << error;
  return image;
}

// The header and colour entries as a driver reads them: a zeroed 1064-byte
// block filled by GetBitmapInfo.
inline BITMAPINFO256 InfoOf(HostImage* image) {
  BITMAPINFO256 info;
  std::memset(&info, 0, sizeof(info));
  image->GetBitmapInfo(reinterpret_cast<BITMAPINFO*>(&info));
  return info;
}

inline std::size_t StrideOf(const BITMAPINFOHEADER& header) {
  return (static_cast<std::size_t>(header.biBitCount) * header.biWidth + 31) / 32 * 4;
}

// The used bytes of picture row y (y from the top) as the DIB of `info`
// holds it, taken from a whole pixel array.
inline std::vector<std::uint8_t> PictureRow(const BITMAPINFO256& info, const void* pixels, int y) {
  const BITMAPINFOHEADER& h = info.bmiHeader;
  const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  const int memoryRow = h.biHeight < 0 ? y : height - 1 - y;
  const auto* row = static_cast<const std::uint8_t*>(pixels) + memoryRow * StrideOf(h);
  return std::vector<std::uint8_t>(row, row + (static_cast<std::size_t>(h.biBitCount) * h.biWidth + 7) / 8);
}

inline bool SameEntry(const RGBQUAD& a, const RGBQUAD& b) {
  return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed && a.rgbReserved == b.rgbReserved;
}
