#include "support/dump_like_data.h"

namespace {

// splitmix32-style generator: small, fast, fully determined by the seed.
class Random {
 public:
  explicit Random(uint32_t seed) : m_state(seed) {}
  uint32_t Next() {
    uint32_t z = (m_state += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
  }
  // Uniform in [low, high].
  int32_t Range(int32_t low, int32_t high) { return low + int32_t(Next() % uint32_t(high - low + 1)); }
  bool Chance(uint32_t percent) { return Next() % 100 < percent; }

 private:
  uint32_t m_state;
};

class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : m_out(out) {}
  void Byte(uint32_t value) { m_out.push_back(uint8_t(value)); }
  void Int32(int32_t value) {
    for (int i = 0; i < 4; ++i) m_out.push_back(uint8_t(uint32_t(value) >> (8 * i)));
  }
  void Char16(char16_t value) {
    m_out.push_back(uint8_t(value));
    m_out.push_back(uint8_t(value >> 8));
  }
  void Zeros(size_t count) { m_out.insert(m_out.end(), count, 0); }

 private:
  std::vector<uint8_t>& m_out;
};

// Kind codes of the records written here.
enum : uint32_t {
  kStartPage = 2,
  kEndPage = 3,
  kPolyline = 5,
  kPolygon = 6,
  kPolyBezier = 8,
  kSetPolyFillMode = 9,
  kBeginPath = 11,
  kEndPath = 12,
  kFillPath = 13,
  kSetPen = 15,
  kSetBrush = 16,
  kSetClipRgn = 18,
  kSetROP2 = 19,
  kTextOutW = 23,
};

constexpr int32_t kColours[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0x00FFFF, 0xC0C0C0, 0x004080};
constexpr int32_t kWidths[] = {0, 1, 2, 5, 10, 25, 50};
constexpr const char16_t* kLabels[] = {u"A-101",    u"Rev. C", u"SCALE 1:50", u"Ø 12",
                                       u"Detail 4", u"Grid 7", u"DN 150",     u"2026-12-22"};
constexpr const char16_t* kFaces[] = {u"Arial", u"Courier New", u"Times New Roman"};

struct Plotter {
  Random random;
  Writer write;
  int32_t x = 20000, y = 15000;

  void Points(uint32_t kind) {
    int32_t count = random.Chance(70) ? random.Range(2, 8) : random.Range(9, 120);
    if (kind == kPolyBezier) count = 1 + 3 * ((count + 2) / 3);
    write.Byte(kind);
    write.Int32(count);
    bool axisAligned = random.Chance(40);
    for (int32_t i = 0; i < count; ++i) {
      int32_t dx = random.Range(-200, 200), dy = random.Range(-200, 200);
      if (axisAligned) (i & 1 ? dx : dy) = 0;
      x += dx;
      y += dy;
      if (x < 0 || x > 60000) x = 30000;
      if (y < 0 || y > 42000) y = 21000;
      write.Int32(x);
      write.Int32(y);
    }
  }

  void Pen() {
    write.Byte(kSetPen);
    bool styled = random.Chance(20);
    write.Int32(0x00010000 | (styled ? 7 : 0));  // geometric pen, solid or user style
    write.Int32(kWidths[random.Next() % 7]);
    write.Int32(0);
    write.Int32(kColours[random.Next() % 8]);
    write.Int32(0);
    int32_t entries = styled ? random.Range(2, 4) : 0;
    write.Int32(entries);
    for (int32_t i = 0; i < 10; ++i) write.Int32(i < entries ? random.Range(1, 6) * 50 : 0);
  }

  void Brush() {
    write.Byte(kSetBrush);
    write.Int32(random.Chance(80) ? 0 : 2);  // solid or hatched
    write.Int32(kColours[random.Next() % 8]);
    write.Int32(random.Range(0, 5));
  }

  void Text() {
    const char16_t* label = kLabels[random.Next() % 8];
    int32_t length = 0;
    while (label[length]) ++length;
    write.Byte(kTextOutW);
    write.Int32(x);
    write.Int32(y);
    write.Int32(length);
    // LOGFONTW: height, width, escapement, orientation, weight, five
    // byte fields and their padding, then a 32-unit face name.
    write.Int32(-random.Range(8, 40) * 10);
    write.Int32(0);
    int32_t angle = random.Chance(80) ? 0 : 900;
    write.Int32(angle);
    write.Int32(angle);
    write.Int32(random.Chance(80) ? 400 : 700);
    write.Zeros(8);
    const char16_t* face = kFaces[random.Next() % 3];
    int32_t units = 0;
    for (; face[units]; ++units) write.Char16(face[units]);
    write.Zeros(size_t(32 - units) * 2);
    for (int32_t i = 0; i < length; ++i) write.Char16(label[i]);
    bool spaced = random.Chance(30);
    write.Int32(spaced ? 1 : 0);
    if (spaced)
      for (int32_t i = 0; i < length; ++i) write.Int32(random.Range(60, 90));
  }

  void ClipChain() {
    write.Byte(kSetClipRgn);
    int32_t elements = random.Range(1, 3);
    for (int32_t e = 0; e < elements; ++e) {
      int32_t count = random.Range(4, 12);
      write.Int32(e == 0 ? 5 : 1);                              // copy, then and
      write.Int32(e + 1 < elements ? 0x0A3F2010 + 16 * e : 0);  // memory links, as held
      write.Int32(count);
      write.Int32(0x0A3F2000 + 64 * e);
      for (int32_t i = 0; i < count; ++i) {
        write.Int32(random.Range(0, 600) * 100);
        write.Int32(random.Range(0, 420) * 100);
      }
    }
  }

  void Record() {
    uint32_t pick = random.Next() % 100;
    if (pick < 40)
      Points(kPolyline);
    else if (pick < 50)
      Points(kPolygon);
    else if (pick < 55)
      Points(kPolyBezier);
    else if (pick < 67)
      Pen();
    else if (pick < 72)
      Brush();
    else if (pick < 82)
      Text();
    else if (pick < 84)
      ClipChain();
    else if (pick < 88) {
      write.Byte(kSetROP2);
      write.Int32(random.Chance(90) ? 13 : 7);
    } else if (pick < 91) {
      write.Byte(kSetPolyFillMode);
      write.Int32(random.Range(1, 2));
    } else if (pick < 98) {
      write.Byte(kBeginPath);
      Points(kPolyline);
      write.Byte(kEndPath);
      write.Byte(kFillPath);
    } else {
      write.Byte(kEndPage);
      write.Byte(kStartPage);
    }
  }
};

}  // namespace

std::vector<uint8_t> MakeDumpLikeData(size_t bytes, uint32_t seed) {
  std::vector<uint8_t> out;
  out.reserve(bytes + 4096);
  Plotter plotter{Random(seed), Writer(out)};
  plotter.write.Byte(20);  // the list's head record
  while (out.size() < bytes) plotter.Record();
  out.resize(bytes);
  return out;
}
