#include "gdi/ellipse_rows.h"

#include <math.h>

namespace gdi {
namespace {

// The ellipse's rule in one arithmetic: T is int64_t where every value of F
// that is formed fits it, long double otherwise.
template <typename T>
class EllipseRows {
 public:
  EllipseRows(int64_t a, int64_t b) : m_a(a), m_b(b) {}

  int64_t Extent(int64_t y) const {
    int64_t best = RowChoice(y);
    // The widest column that lands on row y: the columns' rows fall as X
    // grows, so those at or above y are a run from the axis outwards.
    int64_t px = m_a % 2, count = (m_a - px) / 2 + 1;
    int64_t lo = 0, hi = count - 1;
    if (ColumnChoice(px) < y) return best;
    while (lo < hi) {
      int64_t mid = lo + (hi - lo + 1) / 2;
      if (ColumnChoice(px + 2 * mid) >= y)
        lo = mid;
      else
        hi = mid - 1;
    }
    int64_t x = px + 2 * lo;
    if (ColumnChoice(x) == y && x > best) best = x;
    return best;
  }

 private:
  T F(int64_t x, int64_t y) const {
    T a = T(m_a), b = T(m_b), tx = T(x), ty = T(y);
    return b * b * tx * tx + a * a * ty * ty - a * a * b * b;
  }
  static T Abs(T v) { return v < 0 ? -v : v; }

  // The largest value of `parity`'s parity in [parity, limit] where f <= 0
  // (f grows with its argument there), or parity - 2 where there is none.
  template <typename G>
  static int64_t LastInside(int64_t parity, int64_t limit, double estimate, G f) {
    int64_t v = static_cast<int64_t>(floor(estimate));
    if (v > limit) v = limit;
    if (v < parity) v = parity;
    if ((v - parity) % 2) --v;
    while (v + 2 <= limit && f(v + 2) <= 0) v += 2;
    while (v >= parity && f(v) > 0) v -= 2;
    return v;
  }

  // The X row y takes: the inner of two equally near.
  int64_t RowChoice(int64_t y) const {
    int64_t px = m_a % 2;
    double ratio = double(y) / double(m_b);
    double estimate = double(m_a) * sqrt(fmax(0.0, 1 - ratio * ratio));
    int64_t x = LastInside(px, m_a, estimate, [&](int64_t v) { return F(v, y); });
    if (x < px) return px;
    if (x + 2 <= m_a && Abs(F(x + 2, y)) < Abs(F(x, y))) x += 2;
    return x;
  }

  // The Y column x takes: the outer of two equally near.
  int64_t ColumnChoice(int64_t x) const {
    int64_t py = m_b % 2;
    double ratio = double(x) / double(m_a);
    double estimate = double(m_b) * sqrt(fmax(0.0, 1 - ratio * ratio));
    int64_t y = LastInside(py, m_b, estimate, [&](int64_t v) { return F(x, v); });
    if (y < py) return py;
    if (y + 2 <= m_b && Abs(F(x, y + 2)) <= Abs(F(x, y))) y += 2;
    return y;
  }

  int64_t m_a, m_b;
};

}  // namespace

int64_t EllipseRowExtent(int64_t width, int64_t height, int64_t row) {
  if (width < 1 || height < 1 || row < 0 || row >= height) return -1;
  int64_t a = width - 1, b = height - 1;
  if (a == 0 || b == 0) return a;
  int64_t y = b - 2 * row;
  if (y < 0) y = -y;
  if (width <= kExactEllipseSide && height <= kExactEllipseSide) return EllipseRows<int64_t>(a, b).Extent(y);
  return EllipseRows<long double>(a, b).Extent(y);
}

}  // namespace gdi
