// ScriptedHostImage: a HostImage whose header, colour entries, pixels,
// placement, banding and transparency a test sets, and which writes down
// every call made on it and on the renditions it hands out, for the tests
// of host image drawing.
//
// The log holds one line per call, in order: the image's own calls plainly
// ("AddRef", "CreateRendition(50, 50, 0, 0, 0)"), a rendition's with the
// prefix "rendition." ("rendition.GetBitmapInfo", "rendition.ReadRows(first=
// 452, count=1024)", "rendition.Release"). Each ReadRows is also kept as a
// (first, count) pair. A rendition answers from the same script; it lives
// until the image goes, so that a test can see how often it was released.
//
// ReadRows copies the rows asked for from the script's pixels (memory
// order, rows of the DIB row stride); rows outside the pixel array are
// written as zeros and the read counts as out of range.
#pragma once

#include <string.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host_image.h"
#include "windows.h"

struct HostImageScript {
  BITMAPINFOHEADER header = {sizeof(BITMAPINFOHEADER), 0, 0, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<RGBQUAD> colors;    // the entries GetBitmapInfo writes, from entry 0
  std::vector<BYTE> bits;         // the whole pixel array, in memory order
  double origin[2] = {0, 0};      // device x and y of the top-left corner
  double scaleX = 1, scaleY = 1;  // device units per image pixel
  bool banded = false;
  bool transparent = false;
  bool noRendition = false;  // CreateRendition answers null
};

// The DIB row stride of a header: rows padded to 32 bits.
inline size_t DibRowBytes(const BITMAPINFOHEADER& header) {
  return static_cast<size_t>((static_cast<long long>(header.biBitCount) * header.biWidth + 31) / 32 * 4);
}

class ScriptedHostImage : public HostImage {
 public:
  explicit ScriptedHostImage(HostImageScript script)
      : m_script(std::make_shared<HostImageScript>(std::move(script))), m_log(std::make_shared<Log>()) {}
  ScriptedHostImage(const ScriptedHostImage&) = delete;
  ScriptedHostImage& operator=(const ScriptedHostImage&) = delete;
  virtual ~ScriptedHostImage() = default;

  ULONG AddRef() override {
    Note("AddRef");
    return static_cast<ULONG>(++m_references);
  }
  ULONG Release() override {
    Note("Release");
    return static_cast<ULONG>(--m_references);
  }
  int IsTransparent() override {
    Note("IsTransparent");
    return m_script->transparent ? 1 : 0;
  }
  void Unused3() override { Note("Unused3"); }
  void Unused4() override { Note("Unused4"); }
  void Unused5() override { Note("Unused5"); }
  void Unused6() override { Note("Unused6"); }
  void Unused7() override { Note("Unused7"); }
  void Unused8() override { Note("Unused8"); }
  void Unused9() override { Note("Unused9"); }
  bool IsBanded() override {
    Note("IsBanded");
    return m_script->banded;
  }
  void ReadRows(void* buffer, int firstRow, int rowCount) override {
    Note("ReadRows(first=" + std::to_string(firstRow) + ", count=" + std::to_string(rowCount) + ")");
    m_log->reads.emplace_back(firstRow, rowCount);
    const size_t stride = DibRowBytes(m_script->header);
    const size_t rows = stride ? m_script->bits.size() / stride : 0;
    BYTE* out = static_cast<BYTE*>(buffer);
    for (int i = 0; i < rowCount; ++i) {
      const long long row = static_cast<long long>(firstRow) + i;
      if (row < 0 || static_cast<size_t>(row) >= rows) {
        memset(out + i * stride, 0, stride);
        m_log->readsOutOfRange = true;
      } else {
        memcpy(out + i * stride, m_script->bits.data() + row * stride, stride);
      }
    }
  }
  void* GetBits() override {
    Note("GetBits");
    return m_script->bits.empty() ? nullptr : m_script->bits.data();
  }
  void Unused13() override { Note("Unused13"); }
  void GetPlacement(double* origin, double* scaleX, double* scaleY) override {
    Note("GetPlacement");
    origin[0] = m_script->origin[0];
    origin[1] = m_script->origin[1];
    scaleX[0] = m_script->scaleX;
    scaleY[1] = m_script->scaleY;
  }
  void Unused15() override { Note("Unused15"); }
  void Unused16() override { Note("Unused16"); }
  void Unused17() override { Note("Unused17"); }
  void Unused18() override { Note("Unused18"); }
  void Unused19() override { Note("Unused19"); }
  HostImage* CreateRendition(double a, double b, double c, int d, int e) override {
    Note("CreateRendition(" + Number(a) + ", " + Number(b) + ", " + Number(c) + ", " + std::to_string(d) + ", " +
         std::to_string(e) + ")");
    if (m_script->noRendition) return nullptr;
    m_renditions.push_back(std::unique_ptr<ScriptedHostImage>(new ScriptedHostImage(m_script, m_log, "rendition.")));
    return m_renditions.back().get();
  }
  void GetBitmapInfo(BITMAPINFO* info) override {
    Note("GetBitmapInfo");
    info->bmiHeader = m_script->header;
    for (size_t i = 0; i < m_script->colors.size() && i < 256; ++i) info->bmiColors[i] = m_script->colors[i];
  }

  // Every call so far, oldest first (see above); ClearCalls forgets them.
  const std::vector<std::string>& calls() const { return m_log->calls; }
  void ClearCalls() {
    m_log->calls.clear();
    m_log->reads.clear();
  }
  // The (first, count) of each ReadRows, and whether one reached outside.
  const std::vector<std::pair<int, int>>& reads() const { return m_log->reads; }
  bool readsOutOfRange() const { return m_log->readsOutOfRange; }
  // References held on the image: 1, the host's own, when none is taken.
  int references() const { return m_references; }
  // Renditions handed out and not released down to nothing.
  int renditionsHeld() const {
    int held = 0;
    for (const auto& r : m_renditions) held += r->m_references > 0;
    return held;
  }
  int renditionsMade() const { return static_cast<int>(m_renditions.size()); }

 private:
  struct Log {
    std::vector<std::string> calls;
    std::vector<std::pair<int, int>> reads;
    bool readsOutOfRange = false;
  };
  ScriptedHostImage(std::shared_ptr<HostImageScript> script, std::shared_ptr<Log> log, std::string prefix)
      : m_script(std::move(script)), m_log(std::move(log)), m_prefix(std::move(prefix)) {}

  void Note(const std::string& call) { m_log->calls.push_back(m_prefix + call); }
  static std::string Number(double value) {
    char text[32];
    snprintf(text, sizeof(text), "%g", value);
    return text;
  }

  std::shared_ptr<HostImageScript> m_script;
  std::shared_ptr<Log> m_log;
  std::string m_prefix;
  int m_references = 1;  // the host's own, or the one a rendition is handed out with
  std::vector<std::unique_ptr<ScriptedHostImage>> m_renditions;
};

// A 1-bit image from rows of '#' (bit 1) and '.' (bit 0), top row first,
// stored bottom-up (positive biHeight) or top-down, with the two colour
// entries given.
inline HostImageScript MonoImage(const std::vector<std::string>& rows, RGBQUAD entry0, RGBQUAD entry1,
                                 bool bottomUp = true) {
  HostImageScript s;
  const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  const int height = static_cast<int>(rows.size());
  s.header = {sizeof(BITMAPINFOHEADER), width, bottomUp ? height : -height, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
  s.colors = {entry0, entry1};
  const size_t stride = DibRowBytes(s.header);
  s.bits.assign(stride * height, 0);
  for (int r = 0; r < height; ++r) {
    BYTE* row = s.bits.data() + stride * (bottomUp ? height - 1 - r : r);
    for (int c = 0; c < width; ++c)
      if (rows[r][c] == '#') row[c / 8] |= static_cast<BYTE>(0x80 >> (c % 8));
  }
  return s;
}
