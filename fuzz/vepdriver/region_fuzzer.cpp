// Region operations on chains and polylines read from the input: nothing
// may crash or read out of bounds, and the answers must agree with each
// other (the box of the standard form is the region object's box, the
// inside rectangle and every line piece lie within it). The polygons of a
// standard form must not overlap: no edges of two of them cross, and no
// corner of one lies inside another (exact tests), for regions of the span
// where the library promises that.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vepdriver.h"

namespace {

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool empty() const { return m_pos >= m_size; }
  uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  // Small coordinates mostly, so that shapes meet; now and then the
  // 32-bit extremes.
  LONG Coordinate() {
    const uint8_t kind = Byte();
    if (kind < 0xF0) return static_cast<LONG>(kind) - 64;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    return static_cast<LONG>(v);
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

void Check(bool ok) {
  if (!ok) std::abort();
}

// Sign of (b - a) x (c - a), exact for 32-bit coordinates.
int Turn(const POINT& a, const POINT& b, const POINT& c) {
  LONG64 highX = 0, highY = 0;
  const DWORD64 lowX =
      static_cast<DWORD64>(Multiply128(static_cast<LONG64>(b.x) - a.x, static_cast<LONG64>(c.y) - a.y, &highX));
  const DWORD64 lowY =
      static_cast<DWORD64>(Multiply128(static_cast<LONG64>(b.y) - a.y, static_cast<LONG64>(c.x) - a.x, &highY));
  if (highX != highY) return highX < highY ? -1 : 1;
  return lowX < lowY ? -1 : (lowX > lowY ? 1 : 0);
}

// Strictly inside the polygon (non-zero winding, on no edge).
bool StrictlyInside(const QM_ClipRgn& e, const POINT& p) {
  int winding = 0;
  for (int i = 0; i < e.count; ++i) {
    const POINT& a = e.points[i];
    const POINT& b = e.points[(i + 1) % e.count];
    const int side = Turn(a, b, p);
    if (side == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
        p.y <= std::max(a.y, b.y))
      return false;
    if (a.y <= p.y && b.y > p.y && side > 0) ++winding;
    if (b.y <= p.y && a.y > p.y && side < 0) --winding;
  }
  return winding != 0;
}

// The library promises polygons apart for regions up to about 5 million
// units across; wider ones may have their thinnest parts overlap.
bool WithinPromisedSpan(const RECT& box) {
  constexpr int64_t kSpan = 5000000;
  return static_cast<int64_t>(box.right) - box.left <= kSpan && static_cast<int64_t>(box.bottom) - box.top <= kSpan;
}

void CheckNoOverlap(const QM_ClipRgn* form) {
  for (const QM_ClipRgn* e = form; e != nullptr; e = e->next)
    for (const QM_ClipRgn* f = form; f != nullptr; f = f->next) {
      if (e == f || e->count < 3 || f->count < 3) continue;
      for (int i = 0; i < e->count; ++i) {
        Check(!StrictlyInside(*f, e->points[i]));
        const POINT& a = e->points[i];
        const POINT& b = e->points[(i + 1) % e->count];
        for (int j = 0; j < f->count; ++j) {
          const POINT& c = f->points[j];
          const POINT& d = f->points[(j + 1) % f->count];
          Check(!(Turn(a, b, c) * Turn(a, b, d) < 0 && Turn(c, d, a) * Turn(c, d, b) < 0));
        }
      }
    }
}

bool Within(const RECT& outer, LONG x, LONG y) {
  // One unit of slack for rounded cut points.
  return static_cast<int64_t>(x) >= static_cast<int64_t>(outer.left) - 1 &&
         static_cast<int64_t>(x) <= static_cast<int64_t>(outer.right) + 1 &&
         static_cast<int64_t>(y) >= static_cast<int64_t>(outer.top) - 1 &&
         static_cast<int64_t>(y) <= static_cast<int64_t>(outer.bottom) + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  const int elements = in.Byte() % 12;
  std::vector<std::vector<POINT>> points(static_cast<size_t>(elements));
  std::vector<QM_ClipRgn> chain(static_cast<size_t>(elements));
  for (int i = 0; i < elements; ++i) {
    chain[i].mode = static_cast<int8_t>(in.Byte()) % 7;
    const int count = in.Byte() % 10;
    for (int k = 0; k < count; ++k) points[i].push_back({in.Coordinate(), in.Coordinate()});
    chain[i].count = count;
    chain[i].points = count > 0 ? points[i].data() : nullptr;
    chain[i].next = i + 1 < elements ? &chain[i + 1] : nullptr;
  }
  const QM_ClipRgn* first = elements > 0 ? chain.data() : nullptr;
  std::vector<POINT> line;
  while (!in.empty() && line.size() < 64) line.push_back({in.Coordinate(), in.Coordinate()});

  CWrenRgn rgn(first);
  RECT box;
  const int kind = rgn.GetRgnBox(&box);
  Check(kind >= 1 && kind <= 3);
  for (const QM_ClipRgn* e = rgn.GetClipRgnRef(); e != nullptr; e = e->next) {
    Check(e->count >= 3 && e->points != nullptr);
    for (int k = 0; k < e->count; ++k) Check(Within(box, e->points[k].x, e->points[k].y));
  }
  if (WithinPromisedSpan(box)) CheckNoOverlap(rgn.GetClipRgnRef());

  QM_ClipRgn* standard = VEPDriver::QM_CloneRgnData(first);
  if (standard != nullptr) {
    CRect standardBox;
    const BOOL isRect = VEPDriver::QM_StandardClipRgn(standard, &standardBox);
    Check((isRect != 0) == (kind == 2));
    Check(std::memcmp(&standardBox, &box, sizeof box) == 0);
    if (WithinPromisedSpan(box)) CheckNoOverlap(standard);
    CRect inside;
    if (VEPDriver::QM_GetRgnMinRect(standard, &inside)) {
      Check(kind != 1);
      Check(inside.left < inside.right && inside.top < inside.bottom);
      Check(inside.left >= box.left && inside.right <= box.right && inside.top >= box.top &&
            inside.bottom <= box.bottom);
    }
  }

  QM_PointerArray pieces(0, nullptr, QM_Free);
  QM_ClipLine(standard != nullptr ? standard : first, line.data(), static_cast<int>(line.size()), &pieces);
  for (int i = 0; i < pieces.GetCount(); ++i) {
    const int* block = static_cast<const int*>(pieces.GetData(i));
    Check(block[0] >= 2);
    const POINT* p = reinterpret_cast<const POINT*>(block + 1);
    for (int k = 0; k < block[0]; ++k) Check(Within(box, p[k].x, p[k].y));
  }
  pieces.Clear();

  CWrenRgn poly, both;
  poly.CreatePolygonRgn(line.data(), static_cast<int>(line.size()), line.size() % 3);
  both.CombineRgn(&poly, &rgn, 1 + static_cast<int>(size % 5));
  RECT bothBox;
  both.GetRgnBox(&bothBox);
  for (const QM_ClipRgn* e = both.GetClipRgnRef(); e != nullptr; e = e->next) Check(e->count >= 3);
  VEPDriver::QM_DeleteRgn(standard);
  return 0;
}
