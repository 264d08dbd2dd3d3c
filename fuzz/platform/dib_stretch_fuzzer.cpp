// StretchDIBits of arbitrary DIBs onto a small surface. The input holds a
// stretch mode, a ROP3, the two rectangles, then a header and its bits:
//
//   byte 0      bits 0-1 the stretch mode (BLACKONWHITE + n), bits 2-4 the
//               ROP3 (kRops), bit 5 a monochrome destination, bit 6
//               DIB_PAL_COLORS
//   bytes 1-8   x, y, width, height, sourceX, sourceY, sourceWidth,
//               sourceHeight, each a signed byte
//   bytes 9-10  the header's length n (little-endian)
//   n bytes     the header (BITMAPINFO); the rest: the bits
//
// The reader sees the header in exactly its n bytes and the bits in
// exactly theirs, each in a block of its own, so that AddressSanitizer
// catches a read past either. StretchDIBits takes its BITMAPINFO and bits
// by pointer alone, its caller answering for their length: it is given
// the header followed by zeros and the bits padded up to what the header
// says they hold (when that is small enough to make). Every call must
// return; a DIB the reader refuses must fail the call and draw nothing.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "gdi/dib_reader.h"
#include "windows.h"

namespace {

constexpr int kSize = 24;
constexpr DWORD kRops[8] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, NOTSRCCOPY, MERGECOPY, 0x00B8074A, PATCOPY};
// The longest header with masks and a full colour table, and more.
constexpr size_t kInfoBlock = 2048;
// What the fuzzer lets a DIB claim, so that one input stays small.
constexpr uint64_t kMaxBitsBytes = 1 << 20;
constexpr uint64_t kMaxPixels = 1 << 22;

void Check(bool ok) {
  if (!ok) abort();
}

// A memory DC holding a kSize x kSize surface of 32 bits (a DIB section) or
// 1 bit, filled with a known value.
struct Surface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  void* bits = nullptr;

  explicit Surface(bool mono) {
    dc = CreateCompatibleDC(nullptr);
    if (mono) {
      bitmap = CreateBitmap(kSize, kSize, 1, 1, nullptr);
    } else {
      BITMAPINFO info = {};
      info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      info.bmiHeader.biWidth = kSize;
      info.bmiHeader.biHeight = -kSize;
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      info.bmiHeader.biCompression = BI_RGB;
      bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    }
    Check(dc && bitmap);
    old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, kSize, kSize, WHITENESS);
  }
  ~Surface() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }

  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> out;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) out.push_back(GetPixel(dc, x, y));
    return out;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 11) return 0;
  const uint8_t control = data[0];
  const int8_t* r = reinterpret_cast<const int8_t*>(data + 1);
  const size_t infoBytes = std::min<size_t>(data[9] | (data[10] << 8), size - 11);
  const size_t bitsBytes = size - 11 - infoBytes;
  const UINT usage = (control & 0x40) ? DIB_PAL_COLORS : DIB_RGB_COLORS;
  const DWORD rop = kRops[(control >> 2) & 7];

  // The reader on the exact bytes.
  std::unique_ptr<uint8_t[]> info(new uint8_t[std::max<size_t>(infoBytes, 1)]);
  memcpy(info.get(), data + 11, infoBytes);
  std::unique_ptr<uint8_t[]> bits(new uint8_t[std::max<size_t>(bitsBytes, 1)]);
  memcpy(bits.get(), data + 11 + infoBytes, bitsBytes);
  gdi::DibFormat format;
  const gdi::DibRefusal refusal = gdi::ReadDibFormat(info.get(), infoBytes, usage, format);
  if (refusal == gdi::DibRefusal::None) {
    Check(format.width > 0 && format.height > 0 && format.infoBytes <= infoBytes);
    const uint64_t pixels = static_cast<uint64_t>(format.width) * static_cast<uint64_t>(format.height);
    if (pixels <= kMaxPixels) {
      gdi::DibRefusal bitsRefusal;
      const auto bitmap = gdi::DibToBitmap(format, format.height, bits.get(), bitsBytes, false, bitsRefusal);
      Check((bitmap != nullptr) == (bitsRefusal == gdi::DibRefusal::None));
      if (bitmap) Check(bitmap->width == format.width && bitmap->height == format.height);
      if (!format.RunLength()) Check((bitmap != nullptr) == (format.BitsFor(format.height) <= bitsBytes));
    }
  }

  // The call, on a header followed by zeros and bits padded to what the
  // header says.
  std::vector<uint8_t> paddedInfo(kInfoBlock, 0);
  memcpy(paddedInfo.data(), data + 11, std::min(infoBytes, kInfoBlock));
  gdi::DibFormat claimed;
  const bool readable = gdi::ReadDibFormat(paddedInfo.data(), kInfoBlock, usage, claimed) == gdi::DibRefusal::None;
  uint64_t need = bitsBytes;
  if (readable) {
    if (static_cast<uint64_t>(claimed.width) * static_cast<uint64_t>(claimed.height) > kMaxPixels) return 0;
    need = std::max<uint64_t>(need, claimed.BitsFor(claimed.height));
  }
  if (need > kMaxBitsBytes) return 0;
  std::unique_ptr<uint8_t[]> paddedBits(new uint8_t[std::max<uint64_t>(need, 1)]());
  memcpy(paddedBits.get(), data + 11 + infoBytes, bitsBytes);

  Surface surface((control & 0x20) != 0);
  SetStretchBltMode(surface.dc, BLACKONWHITE + (control & 3));
  HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(200, 30, 90));
  HGDIOBJ oldBrush = SelectObject(surface.dc, brush);
  const std::vector<uint32_t> before = surface.Pixels();
  const int answer = StretchDIBits(surface.dc, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], paddedBits.get(),
                                   reinterpret_cast<const BITMAPINFO*>(paddedInfo.data()), usage, rop);
  if (!readable && rop != PATCOPY) {
    Check(answer == 0 || answer == static_cast<int>(GDI_ERROR));
    Check(surface.Pixels() == before);
  }
  SelectObject(surface.dc, oldBrush);
  DeleteObject(brush);
  return 0;
}
