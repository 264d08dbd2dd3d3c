#include "gdi/cosmetic_line.h"

#include <algorithm>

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
