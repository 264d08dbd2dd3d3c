// A guard for work on the rasterizer's speed: 240 random drawings of the
// calls a plot is made of (cosmetic lines solid and styled, long and short;
// wide pens of widths 2 to 24 with every cap and join; polygons, polylines
// and rectangles filled with solid, hatched and pattern brushes; every ROP2
// code; both fill modes; clip regions of rectangles and polygons), each on a 512 x 512 surface, whose
// pixels must stay exactly what they were when the list of digests below
// was written. The digests were taken from the rasterizer as it stood
// before it was made faster, whose pixels the scene suite compares with the
// reference GDI: a faster rasterizer must paint the same pixels.
//
// When a drawing rule is changed on purpose (a fidelity fix checked against
// the reference), write the list again and say why in the commit:
//   VEP_WRITE_DRAWING_DIGESTS=1 ctest --preset default -R DrawingRegression
#include <stdint.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "windows.h"

namespace {

constexpr int kSize = 512;
constexpr int kDrawings = 240;
const char* const kDigestFile = VEP_SOURCE_DIR "/tests/platform/gdi/expected/drawing_digests.txt";

// xorshift32 with a mixed start: the same drawings whatever the compiler,
// as no expression below draws two numbers where the order of evaluation is
// left open (function arguments).
class Random {
 public:
  explicit Random(uint32_t seed) : m_state((seed * 0x9E3779B9u) ^ 0x5BD1E995u) {
    if (m_state == 0) m_state = 1;
    for (int i = 0; i < 4; ++i) Next();
  }
  uint32_t Next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
  }
  int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
  bool Chance(int percent) { return Range(0, 99) < percent; }

 private:
  uint32_t m_state;
};

COLORREF Colour(Random& r) {
  const int red = r.Range(0, 255), green = r.Range(0, 255), blue = r.Range(0, 255);
  return RGB(red, green, blue);
}

// `count` points, each within `reach` of the one before (a CAD polyline's
// segments are short or long by the drawing's kind), some off the surface.
std::vector<POINT> Points(Random& r, int count, int reach) {
  std::vector<POINT> points;
  int x = r.Range(-20, kSize + 20), y = r.Range(-20, kSize + 20);
  for (int i = 0; i < count; ++i) {
    points.push_back({x, y});
    const int dx = r.Range(-reach, reach), dy = r.Range(-reach, reach);
    if (r.Chance(20)) {
      x += dx;  // runs along the axes are common in plots
    } else if (r.Chance(20)) {
      y += dy;
    } else {
      x += dx;
      y += dy;
    }
  }
  return points;
}

HPEN Pen(Random& r, bool* wide) {
  const COLORREF colour = Colour(r);
  *wide = r.Chance(60);
  if (!*wide) {
    const int styles[] = {PS_SOLID, PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    const int style = styles[r.Range(0, 5)];
    const int width = r.Chance(50) ? 0 : 1;
    return CreatePen(style, width, colour);
  }
  const int caps[] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
  const int joins[] = {PS_JOIN_ROUND, PS_JOIN_BEVEL, PS_JOIN_MITER};
  const int widths[] = {2, 3, 3, 5, 8, 12, 16, 24};
  const int width = widths[r.Range(0, 7)];
  const int cap = caps[r.Range(0, 2)];
  const int join = joins[r.Range(0, 2)];
  const int style = r.Chance(80) ? PS_SOLID : PS_DASH;
  const LOGBRUSH brush = {BS_SOLID, colour, 0};
  return ExtCreatePen(PS_GEOMETRIC | style | cap | join, width, &brush, 0, nullptr);
}

HBRUSH Brush(Random& r, HBITMAP pattern) {
  switch (r.Range(0, 5)) {
    case 0:
    case 1:
    case 2:
      return CreateSolidBrush(Colour(r));
    case 3:
    case 4:
    {
      const int hatch = r.Range(HS_HORIZONTAL, HS_DIAGCROSS);
      return CreateHatchBrush(hatch, Colour(r));
    }
    default:
      return CreatePatternBrush(pattern);
  }
}

void Draw(HDC dc, uint32_t seed, HBITMAP pattern) {
  Random r(seed);
  if (r.Chance(25)) {
    const int left = r.Range(0, kSize / 2), top = r.Range(0, kSize / 2);
    const int right = left + r.Range(40, kSize / 2), bottom = top + r.Range(40, kSize / 2);
    const POINT corners[] = {{left, top}, {right, top + 20}, {right - 30, bottom}, {left + 10, bottom - 15}};
    HRGN clip = r.Chance(50) ? CreateRectRgn(left, top, right, bottom) : CreatePolygonRgn(corners, 4, ALTERNATE);
    SelectClipRgn(dc, clip);
    DeleteObject(clip);
  }
  SetPolyFillMode(dc, r.Chance(50) ? ALTERNATE : WINDING);
  SetBkMode(dc, r.Chance(30) ? OPAQUE : TRANSPARENT);
  SetBkColor(dc, Colour(r));
  const int operations = r.Range(3, 8);
  for (int i = 0; i < operations; ++i) {
    SetROP2(dc, r.Chance(60) ? R2_COPYPEN : r.Range(R2_BLACK, R2_WHITE));
    bool wide = false;
    HPEN pen = Pen(r, &wide);
    HBRUSH brush = Brush(r, pattern);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    const int reaches[] = {4, 16, 64, 512};
    const int reach = reaches[r.Range(0, 3)];
    switch (r.Range(0, 4)) {
      case 0:
      case 1: {
        const std::vector<POINT> p = Points(r, r.Range(2, 40), reach);
        Polyline(dc, p.data(), static_cast<int>(p.size()));
        break;
      }
      case 2: {
        const std::vector<POINT> p = Points(r, r.Range(3, 12), reach);
        Polygon(dc, p.data(), static_cast<int>(p.size()));
        break;
      }
      case 3: {
        const int left = r.Range(-30, kSize), top = r.Range(-30, kSize);
        const int right = left + r.Range(-40, 300), bottom = top + r.Range(-40, 300);
        Rectangle(dc, left, top, right, bottom);
        break;
      }
      default: {
        const std::vector<POINT> first = Points(r, r.Range(3, 8), reach);
        const std::vector<POINT> second = Points(r, r.Range(3, 8), reach);
        std::vector<POINT> both = first;
        both.insert(both.end(), second.begin(), second.end());
        const INT counts[] = {static_cast<INT>(first.size()), static_cast<INT>(second.size())};
        PolyPolygon(dc, both.data(), counts, 2);
        break;
      }
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
  SelectClipRgn(dc, nullptr);
}

// FNV-1a over the pixels, 64 bits.
uint64_t Digest(const uint32_t* pixels, size_t count) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (size_t i = 0; i < count; ++i)
    for (int b = 0; b < 4; ++b) {
      hash ^= (pixels[i] >> (8 * b)) & 0xFF;
      hash *= 0x100000001B3ull;
    }
  return hash;
}

std::map<uint32_t, uint64_t> ReadDigests() {
  std::map<uint32_t, uint64_t> digests;
  std::ifstream in(kDigestFile);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    uint32_t seed = 0;
    std::string hex;
    if (fields >> seed >> hex) digests[seed] = std::stoull(hex, nullptr, 16);
  }
  return digests;
}

TEST(DrawingRegression, RandomDrawingsKeepTheirPixels) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize, -kSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP surface = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_TRUE(surface && bits);
  HGDIOBJ before = SelectObject(dc, surface);
  const BYTE rows[] = {0xAA, 0, 0x55, 0, 0xF0, 0, 0x0F, 0, 0x81, 0, 0x42, 0, 0x24, 0, 0x18, 0};
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);

  std::map<uint32_t, uint64_t> digests;
  for (uint32_t seed = 1; seed <= kDrawings; ++seed) {
    PatBlt(dc, 0, 0, kSize, kSize, WHITENESS);
    Draw(dc, seed, pattern);
    digests[seed] = Digest(static_cast<const uint32_t*>(bits), size_t{kSize} * kSize);
  }
  SelectObject(dc, before);
  DeleteObject(surface);
  DeleteObject(pattern);
  DeleteDC(dc);

  if (getenv("VEP_WRITE_DRAWING_DIGESTS")) {
    std::ofstream out(kDigestFile);
    out << "# seed, FNV-1a 64 of the 512 x 512 pixels (tests/platform/gdi/drawing_regression_test.cpp)\n";
    for (const auto& [seed, digest] : digests) {
      char hex[17];
      snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
      out << seed << ' ' << hex << '\n';
    }
    GTEST_SKIP() << "digests written to " << kDigestFile;
  }
  const std::map<uint32_t, uint64_t> stored = ReadDigests();
  ASSERT_EQ(stored.size(), digests.size()) << "no digest list at " << kDigestFile;
  int changed = 0;
  for (const auto& [seed, digest] : digests)
    if (stored.at(seed) != digest) {
      ++changed;
      ADD_FAILURE() << "drawing " << seed << " paints other pixels than it did";
    }
  EXPECT_EQ(changed, 0);
}

}  // namespace
