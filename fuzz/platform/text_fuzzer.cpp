// Text drawn from arbitrary input on a small DIB section: a LOGFONTW, a
// few DC attributes (text alignment, background mode, mapping mode and
// extents, graphics mode and a world transform, the character extra), the
// options, an optional lpDx and the characters. Every call must return,
// and nothing may be written outside the surface (AddressSanitizer watches
// the bytes around it); the pixels outside the clip must stay as they were.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "windows.h"

namespace {

constexpr int kSize = 24;

struct Reader {
  const uint8_t* data;
  size_t size;
  template <typename T>
  T Take() {
    T v{};
    const size_t n = size < sizeof v ? size : sizeof v;
    memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
  }
};

void Check(bool ok) {
  if (!ok) abort();
}

}  // namespace

// fontconfig keeps some of its pointers as offsets from the structure that
// holds them (its character sets' leaves), which LeakSanitizer cannot
// follow: while fuzzing, its check after an input sees those blocks as
// unreachable. At the end of the process they are freed (FcFini), so only
// this mid-run check needs telling.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  LOGFONTW lf = in.Take<LOGFONTW>();
  const uint16_t align = in.Take<uint16_t>();
  const uint8_t modes = in.Take<uint8_t>();
  const int16_t extents[4] = {in.Take<int16_t>(), in.Take<int16_t>(), in.Take<int16_t>(), in.Take<int16_t>()};
  const float world[4] = {in.Take<float>(), in.Take<float>(), in.Take<float>(), in.Take<float>()};
  const int8_t extra = in.Take<int8_t>();
  const uint8_t options = in.Take<uint8_t>();
  const RECT rect = {in.Take<int8_t>(), in.Take<int8_t>(), in.Take<int8_t>(), in.Take<int8_t>()};
  const int32_t x = in.Take<int32_t>(), y = in.Take<int32_t>();
  const bool withDx = (modes & 0x80) != 0;
  // The rest: characters, then as many lpDx entries when asked for.
  size_t count = in.size / 2;
  if (withDx) count = in.size / 6;
  if (count > 64) count = 64;
  std::vector<WCHAR> text(count + 1);
  std::vector<INT> dx(count + 1);
  if (count > 0) {
    memcpy(text.data(), in.data, count * 2);
    if (withDx) memcpy(dx.data(), in.data + count * 2, count * 4);
  }

  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize, -kSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  Check(dc && bitmap && bits);
  uint32_t* pixels = static_cast<uint32_t*>(bits);
  for (int i = 0; i < kSize * kSize; ++i) pixels[i] = 0x00FFFFFF;
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HFONT font = CreateFontIndirectW(&lf);
  Check(font != nullptr);
  HGDIOBJ oldFont = SelectObject(dc, font);

  SetTextAlign(dc, align & (TA_UPDATECP | TA_CENTER | TA_BASELINE));
  SetBkMode(dc, modes & 1 ? OPAQUE : TRANSPARENT);
  SetBkColor(dc, RGB(255, 0, 0));
  SetTextCharacterExtra(dc, extra);
  if (modes & 2) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, extents[0], extents[1], nullptr);
    SetViewportExtEx(dc, extents[2], extents[3], nullptr);
  } else if (modes & 4) {
    SetMapMode(dc, MM_LOMETRIC);
  }
  if (modes & 8) {
    SetGraphicsMode(dc, GM_ADVANCED);
    const XFORM xf = {world[0], world[1], world[2], world[3], 0, 0};
    SetWorldTransform(dc, &xf);
  }
  // The left column stays outside the clip.
  HRGN clip = CreateRectRgn(1, 0, kSize, kSize);
  SelectClipRgn(dc, clip);
  DeleteObject(clip);

  ExtTextOutW(dc, x % 64, y % 64, options & (ETO_OPAQUE | ETO_CLIPPED), options & 0x80 ? &rect : nullptr, text.data(),
              static_cast<UINT>(count), withDx ? dx.data() : nullptr);
  SIZE extent;
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(count), &extent);
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  WCHAR face[LF_FACESIZE];
  GetTextFaceW(dc, LF_FACESIZE, face);
  for (int row = 0; row < kSize; ++row) Check(pixels[row * kSize] == 0x00FFFFFF);

  SelectObject(dc, oldFont);
  DeleteObject(font);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return 0;
}
