#include "gdi/cosmetic_line.h"

#include <algorithm>

#include "raster/region.h"

namespace gdi {

std::vector<uint32_t> CosmeticPattern(int lineStyle) {
  switch (lineStyle) {
    case PS_DASH:
      return {18, 6};
    case PS_DOT:
      return {3, 3};
    case PS_DASHDOT:
      return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
      return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE:
      return {1, 1};
    default:
      return {};
  }
}

CosmeticLine::CosmeticLine(Painter& ink, Painter* gap, const std::vector<uint32_t>& pattern) : m_ink(ink), m_gap(gap) {
  for (uint32_t length : pattern) {
    m_period += length;
    m_ends.push_back(m_period);
  }
  if (m_ends.size() % 2 == 1) {  // an odd list repeats with dashes and gaps swapped
    for (uint32_t length : pattern) {
      m_period += length;
      m_ends.push_back(m_period);
    }
  }
}

bool CosmeticLine::InDash(uint64_t position) const {
  if (m_period == 0) return true;
  uint64_t p = position % m_period;
  size_t index = static_cast<size_t>(std::upper_bound(m_ends.begin(), m_ends.end(), p) - m_ends.begin());
  return index % 2 == 0;
}

void CosmeticLine::Plot(int64_t x, int64_t y, uint64_t position) {
  if (InDash(position))
    m_ink.Pixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
  else if (m_gap)
    m_gap->Pixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

void CosmeticLine::LastPixel(const POINT& at) {
  const RECT& b = m_ink.Bounds();
  if (at.x < b.left || at.x >= b.right || at.y < b.top || at.y >= b.bottom) return;
  Plot(at.x, at.y, m_position);
}

namespace {

// The minor offset floor((2 i minor + bias) / (2 steps)) of step i, kept as
// quotient and remainder and moved on by one step at a time, so that a
// line costs one division however long it is.
class MinorStepper {
 public:
  MinorStepper(int64_t first, int64_t minor, int64_t steps, int64_t bias) : m_add(2 * minor), m_divisor(2 * steps) {
    int64_t numerator = 2 * first * minor + bias;
    m_quotient = numerator / m_divisor;
    m_remainder = numerator % m_divisor;
  }
  int64_t Minor() const { return m_quotient; }
  void Step() {
    m_remainder += m_add;
    if (m_remainder >= m_divisor) {  // minor <= steps: at most one carry a step
      m_remainder -= m_divisor;
      ++m_quotient;
    }
  }

 private:
  int64_t m_add;
  int64_t m_divisor;
  int64_t m_quotient = 0;
  int64_t m_remainder = 0;
};

}  // namespace

void CosmeticLine::Segment(const POINT& from, const POINT& to) {
  if (DirectSegment(from, to)) return;
  int64_t x0 = from.x, y0 = from.y;
  int64_t dx = static_cast<int64_t>(to.x) - x0, dy = static_cast<int64_t>(to.y) - y0;
  int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  int64_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  bool xMajor = adx >= ady;
  int64_t steps = xMajor ? adx : ady;
  if (steps == 0) return;
  int64_t minor = xMajor ? ady : adx;
  // Step i sits at major offset i and minor offset round(i * minor / steps);
  // a tie (exactly half way between two pixels) goes to the pixel with the
  // smaller minor coordinate, whichever way the line runs, as GDI's lines
  // come out.
  int64_t minorSign = xMajor ? sy : sx;
  int64_t tieBias = minorSign > 0 ? steps - 1 : steps;
  // (MinorStepper walks that quotient one step at a time.)
  // Only the steps whose major coordinate lies on the surface can paint;
  // the others just move the style on.
  const RECT& b = m_ink.Bounds();
  int64_t lo = 0, hi = steps;  // steps lo <= i < hi
  int64_t start = xMajor ? x0 : y0, s = xMajor ? sx : sy;
  int64_t first = xMajor ? b.left : b.top, last = xMajor ? b.right : b.bottom;  // first <= c < last
  if (s > 0) {
    lo = std::max<int64_t>(lo, first - start);
    hi = std::min<int64_t>(hi, last - start);
  } else {
    lo = std::max<int64_t>(lo, start - (last - 1));
    hi = std::min<int64_t>(hi, start - first + 1);
  }
  bool solid = m_period == 0;
  if (solid && xMajor) {
    // Runs of one row go out as spans.
    int64_t i = lo;
    MinorStepper stepper(lo, minor, steps, tieBias);
    while (i < hi) {
      int64_t m = stepper.Minor();
      int64_t j = i + 1;
      stepper.Step();
      while (j < hi && stepper.Minor() == m) {
        ++j;
        stepper.Step();
      }
      int64_t y = y0 + sy * m;
      int64_t xa = x0 + sx * i, xb = x0 + sx * (j - 1);
      if (y >= b.top && y < b.bottom) {
        int64_t l = std::min(xa, xb), r = std::max(xa, xb) + 1;
        m_ink.Span(static_cast<int32_t>(y), static_cast<int32_t>(l), static_cast<int32_t>(r));
      }
      i = j;
    }
  } else {
    MinorStepper stepper(lo, minor, steps, tieBias);
    for (int64_t i = lo; i < hi; ++i, stepper.Step()) {
      int64_t m = stepper.Minor();
      int64_t x = xMajor ? x0 + sx * i : x0 + sx * m;
      int64_t y = xMajor ? y0 + sy * m : y0 + sy * i;
      if (x < b.left || x >= b.right || y < b.top || y >= b.bottom) continue;
      Plot(x, y, m_position + static_cast<uint64_t>(i));
    }
  }
  m_position += static_cast<uint64_t>(steps);
}

}  // namespace gdi

namespace gdi {
namespace {

// A line's steps over a 32-bit surface. Step i sits at major offset i and
// minor offset floor((2 i minor + bias) / (2 steps)), as in Segment; the
// stepper holds the pixel's index in the surface and the rest of that
// quotient, so that a step is an addition or two. The rest and its
// divisor fit 32 bits because the caller keeps steps below 2^28; the
// index is only ever taken at steps on the surface (and one step past).
class DirectStepper {
 public:
  struct Line {
    int64_t majorStart, minorStart;  // the first point's coordinates along either axis
    int64_t majorSign, minorSign;
    int64_t steps, minor, bias;
    bool xMajor;
    ptrdiff_t majorDelta, minorDelta;  // index change for a move along either axis
  };

  DirectStepper(const Line& line, uint32_t* pixels, ptrdiff_t rowDelta)
      : m_line(line),
        m_pixels(pixels),
        m_rowDelta(rowDelta),
        m_add(static_cast<int32_t>(2 * line.minor)),
        m_divisor(static_cast<int32_t>(2 * line.steps)) {}

  // Goes to step `i`, which must lie on the surface.
  void Start(int64_t i) {
    int64_t numerator = 2 * i * m_line.minor + m_line.bias;
    int64_t minor = i == 0 ? 0 : numerator / m_divisor;
    m_rest = static_cast<int32_t>(i == 0 ? m_line.bias : numerator % m_divisor);
    int64_t major = m_line.majorStart + m_line.majorSign * i, across = m_line.minorStart + m_line.minorSign * minor;
    int64_t x = m_line.xMajor ? major : across, y = m_line.xMajor ? across : major;
    m_index = static_cast<ptrdiff_t>(y) * m_rowDelta + static_cast<ptrdiff_t>(x);
  }

  // Moves on `n` steps without painting.
  void Skip(int64_t n) {
    if (n <= 8) {
      for (int64_t k = 0; k < n; ++k) Step();
      return;
    }
    int64_t total = static_cast<int64_t>(m_rest) + n * m_add;
    int64_t carries = total / m_divisor;
    m_rest = static_cast<int32_t>(total % m_divisor);
    m_index += static_cast<ptrdiff_t>(n) * m_line.majorDelta + static_cast<ptrdiff_t>(carries) * m_line.minorDelta;
  }

  // Paints `n` steps with the masks (their top byte already cleared). The
  // loop works on locals: stores to the pixels could otherwise alias them.
  void Paint(int64_t n, uint32_t andMask, uint32_t xorMask) {
    uint32_t* const pixels = m_pixels;
    const ptrdiff_t majorDelta = m_line.majorDelta, minorDelta = m_line.minorDelta;
    const int32_t add = m_add, divisor = m_divisor;
    ptrdiff_t index = m_index;
    int32_t rest = m_rest;
    auto step = [&] {
      index += majorDelta;
      rest += add;
      if (rest >= divisor) {
        rest -= divisor;
        index += minorDelta;
      }
    };
    if (andMask == 0) {
      for (int64_t k = 0; k < n; ++k, step()) pixels[index] = xorMask;
    } else {
      for (int64_t k = 0; k < n; ++k, step()) pixels[index] = (pixels[index] & andMask) ^ xorMask;
    }
    m_index = index;
    m_rest = rest;
  }

  // Paints `n` steps styled: the pattern's entry `entry` (of the cumulative
  // `ends`) has `left` steps to go; even entries are dashes painted with
  // `dash`, odd ones gaps painted with `gap` or, when it is null, left
  // alone. The masks have their top byte cleared. Like Paint, on locals.
  void PaintStyled(int64_t n, size_t entry, uint64_t left, const std::vector<uint64_t>& ends, const Rop2Masks& dash,
                   const Rop2Masks* gap) {
    uint32_t* const pixels = m_pixels;
    const ptrdiff_t majorDelta = m_line.majorDelta, minorDelta = m_line.minorDelta;
    const int32_t add = m_add, divisor = m_divisor;
    const size_t count = ends.size();
    ptrdiff_t index = m_index;
    int32_t rest = m_rest;
    auto step = [&] {
      index += majorDelta;
      rest += add;
      if (rest >= divisor) {
        rest -= divisor;
        index += minorDelta;
      }
    };
    while (n > 0) {
      const int32_t run = static_cast<int32_t>(left < static_cast<uint64_t>(n) ? static_cast<int64_t>(left) : n);
      const Rop2Masks* masks = entry % 2 == 0 ? &dash : gap;
      if (!masks && run > 8) {
        m_index = index;
        m_rest = rest;
        Skip(run);
        index = m_index;
        rest = m_rest;
      } else if (!masks) {
        for (int32_t k = 0; k < run; ++k) step();
      } else if (masks->andMask == 0) {
        const uint32_t value = masks->xorMask;
        for (int32_t k = 0; k < run; ++k, step()) pixels[index] = value;
      } else {
        const uint32_t andMask = masks->andMask, xorMask = masks->xorMask;
        for (int32_t k = 0; k < run; ++k, step()) pixels[index] = (pixels[index] & andMask) ^ xorMask;
      }
      n -= run;
      if (++entry == count) entry = 0;
      left = ends[entry] - (entry == 0 ? 0 : ends[entry - 1]);
    }
    m_index = index;
    m_rest = rest;
  }

 private:
  void Step() {
    m_index += m_line.majorDelta;
    m_rest += m_add;
    if (m_rest >= m_divisor) {
      m_rest -= m_divisor;
      m_index += m_line.minorDelta;
    }
  }

  const Line& m_line;
  uint32_t* m_pixels;
  ptrdiff_t m_rowDelta;
  int32_t m_add;
  int32_t m_divisor;
  ptrdiff_t m_index = 0;
  int32_t m_rest = 0;
};

// The first step whose minor offset is at least `a`: steps when none is.
int64_t FirstStepAtMinor(const DirectStepper::Line& line, int64_t a) {
  if (a <= 0) return 0;
  if (a > line.minor) return line.steps;
  // ceil((2 a steps - bias) / (2 minor)), with minor >= a >= 1.
  int64_t n = 2 * a * line.steps - line.bias, d = 2 * line.minor;
  return (n + d - 1) / d;
}

// The steps lo <= i < hi of `line` that fall in the box [left, right) x
// [top, bottom), given along the major and minor axes.
void StepsInBox(const DirectStepper::Line& line, int64_t majorLow, int64_t majorHigh, int64_t minorLow,
                int64_t minorHigh, int64_t* lo, int64_t* hi) {
  int64_t a = 0, b = line.steps;
  if (line.majorSign > 0) {
    a = std::max(a, majorLow - line.majorStart);
    b = std::min(b, majorHigh - line.majorStart);
  } else {
    a = std::max(a, line.majorStart - majorHigh + 1);
    b = std::min(b, line.majorStart - majorLow + 1);
  }
  int64_t ma = 0, mb = 0;
  if (line.minorSign > 0) {
    ma = minorLow - line.minorStart;
    mb = minorHigh - line.minorStart;
  } else {
    ma = line.minorStart - minorHigh + 1;
    mb = line.minorStart - minorLow + 1;
  }
  a = std::max(a, FirstStepAtMinor(line, ma));
  b = std::min(b, FirstStepAtMinor(line, mb));
  *lo = a;
  *hi = b;
}

}  // namespace

bool CosmeticLine::ShortSolidSegment(const Bitmap& surface, const POINT& from, const POINT& to) {
  // The segment's box must lie on the surface and the segment be short
  // enough that every sum below stays in 32 bits; then each step paints.
  constexpr LONG kShort = 1 << 20;
  const RECT& b = m_ink.Bounds();
  if (from.x < b.left || from.x >= b.right || from.y < b.top || from.y >= b.bottom) return false;
  if (to.x < b.left || to.x >= b.right || to.y < b.top || to.y >= b.bottom) return false;
  const int32_t dx = to.x - from.x, dy = to.y - from.y;  // both endpoints lie on the surface: no overflow
  const int32_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  if (adx >= kShort || ady >= kShort) return false;
  const ptrdiff_t rowDelta = static_cast<ptrdiff_t>(surface.stride / 4) * (surface.bottomUp ? -1 : 1);
  const bool xMajor = adx >= ady;
  const int32_t steps = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  const bool minorForward = xMajor ? dy >= 0 : dx >= 0;
  const ptrdiff_t xStep = dx < 0 ? -1 : 1, yStep = dy < 0 ? -rowDelta : rowDelta;
  const ptrdiff_t majorDelta = xMajor ? xStep : yStep, minorDelta = xMajor ? yStep : xStep;
  // Step i sits at minor offset floor((2 i minor + bias) / (2 steps)), ties
  // to the smaller minor coordinate, as in Segment.
  int32_t rest = minorForward ? steps - 1 : steps;
  const int32_t add = 2 * minor, divisor = 2 * steps;
  uint32_t* const pixels = reinterpret_cast<uint32_t*>(surface.Row(0));
  ptrdiff_t index = static_cast<ptrdiff_t>(from.y) * rowDelta + from.x;
  const uint32_t andMask = m_ink.Masks().andMask & 0x00FFFFFFu, xorMask = m_ink.Masks().xorMask & 0x00FFFFFFu;
  auto step = [&] {
    index += majorDelta;
    rest += add;
    if (rest >= divisor) {
      rest -= divisor;
      index += minorDelta;
    }
  };
  if (andMask == 0) {  // the pixels are only written, never read
    for (int32_t k = 0; k < steps; ++k, step()) pixels[index] = xorMask;
  } else {
    for (int32_t k = 0; k < steps; ++k, step()) pixels[index] = (pixels[index] & andMask) ^ xorMask;
  }
  return true;
}

bool CosmeticLine::DirectSegment(const POINT& from, const POINT& to) {
  Bitmap* surface = m_ink.Surface32();
  if (!surface || (m_gap && m_gap->Surface32() != surface)) return false;
  const int64_t x0 = from.x, y0 = from.y;
  const int64_t dx = static_cast<int64_t>(to.x) - x0, dy = static_cast<int64_t>(to.y) - y0;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const int64_t steps = xMajor ? adx : ady;
  if (steps >= (int64_t{1} << 28)) return false;  // past the device range: the general path
  if (steps == 0) return true;
  if (m_period == 0 && !m_ink.Clip() && ShortSolidSegment(*surface, from, to)) {
    m_position += static_cast<uint64_t>(steps);
    return true;
  }

  DirectStepper::Line line;
  const int64_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const ptrdiff_t rowDelta = static_cast<ptrdiff_t>(surface->stride / 4) * (surface->bottomUp ? -1 : 1);
  line.majorStart = xMajor ? x0 : y0;
  line.minorStart = xMajor ? y0 : x0;
  line.majorSign = xMajor ? sx : sy;
  line.minorSign = xMajor ? sy : sx;
  line.steps = steps;
  line.xMajor = xMajor;
  line.minor = xMajor ? ady : adx;
  line.bias = line.minorSign > 0 ? steps - 1 : steps;  // ties to the smaller minor coordinate, as in Segment
  line.majorDelta = xMajor ? static_cast<ptrdiff_t>(sx) : static_cast<ptrdiff_t>(sy) * rowDelta;
  line.minorDelta = xMajor ? static_cast<ptrdiff_t>(sy) * rowDelta : static_cast<ptrdiff_t>(sx);

  const Rop2Masks& inkMasks = m_ink.Masks();
  const uint32_t inkAnd = inkMasks.andMask & 0x00FFFFFFu, inkXor = inkMasks.xorMask & 0x00FFFFFFu;
  uint32_t gapAnd = 0, gapXor = 0;
  if (m_gap) {
    gapAnd = m_gap->Masks().andMask & 0x00FFFFFFu;
    gapXor = m_gap->Masks().xorMask & 0x00FFFFFFu;
  }
  uint32_t* pixels = reinterpret_cast<uint32_t*>(surface->Row(0));

  // Paints steps lo <= i < hi, dashes by the ink and gaps by the gap
  // painter, the style counted on from where the figure has reached.
  auto paint = [&](int64_t lo, int64_t hi) {
    if (lo >= hi) return;
    DirectStepper stepper(line, pixels, rowDelta);
    stepper.Start(lo);
    if (m_period == 0) {
      stepper.Paint(hi - lo, inkAnd, inkXor);
      return;
    }
    uint64_t phase = (m_position + static_cast<uint64_t>(lo)) % m_period;
    size_t entry = static_cast<size_t>(std::upper_bound(m_ends.begin(), m_ends.end(), phase) - m_ends.begin());
    uint64_t left = m_ends[entry] - phase;  // steps left in this dash or gap
    const Rop2Masks dash = {inkAnd, inkXor}, gap = {gapAnd, gapXor};
    stepper.PaintStyled(hi - lo, entry, left, m_ends, dash, m_gap ? &gap : nullptr);
  };

  const RECT& b = m_ink.Bounds();
  const int64_t left = std::min(x0, x0 + dx), right = std::max(x0, x0 + dx) + 1;
  const int64_t top = std::min(y0, y0 + dy), bottom = std::max(y0, y0 + dy) + 1;
  auto paintBox = [&](int64_t l, int64_t t, int64_t r, int64_t btm) {
    l = std::max(l, left);
    r = std::min(r, right);
    t = std::max(t, top);
    btm = std::min(btm, bottom);
    if (l >= r || t >= btm) return;
    if (l == left && r == right && t == top && btm == bottom) {
      paint(0, steps);
      return;
    }
    int64_t lo = 0, hi = 0;
    if (xMajor)
      StepsInBox(line, l, r, t, btm, &lo, &hi);
    else
      StepsInBox(line, t, btm, l, r, &lo, &hi);
    paint(lo, hi);
  };
  const raster::Region* clip = m_ink.Clip();
  if (!clip) {
    paintBox(b.left, b.top, b.right, b.bottom);
  } else {
    // Each clip rectangle the line's box meets, cut to the bounds; they
    // never overlap, so no pixel is painted twice.
    const std::vector<RECT>& rects = clip->Rects();
    auto it = std::partition_point(rects.begin(), rects.end(), [top](const RECT& r) { return r.bottom <= top; });
    for (; it != rects.end() && it->top < bottom; ++it) {
      if (it->right <= left || it->left >= right) continue;
      paintBox(std::max<int64_t>(it->left, b.left), std::max<int64_t>(it->top, b.top),
               std::min<int64_t>(it->right, b.right), std::min<int64_t>(it->bottom, b.bottom));
    }
  }
  m_position += static_cast<uint64_t>(steps);
  return true;
}

}  // namespace gdi
