#include "gdi/round_pen_tip.h"

#include <algorithm>

namespace gdi {

std::vector<TipRow> RoundPenTip(int width) {
  std::vector<TipRow> rows;
  if (width < 1) return rows;
  width = std::min(width, kMaxRoundTipWidth);
  const int32_t back = width / 2;
  if (width <= 2) {
    for (int32_t y = 0; y < width; ++y) rows.push_back({y - back, -back, width - back});
    return rows;
  }
  // Half pixels throughout, so that the centre and radius of an even box,
  // which fall between pixels, stay whole: the radius is a = width - 1 half
  // pixels, a point (x, y) of the walk stands for the offsets x / 2, y / 2
  // from the centre, and the circle is x^2 + y^2 = a^2.
  const int64_t a = width - 1;
  const int64_t a2 = a * a;
  std::vector<int64_t> reach(static_cast<size_t>(a) + 1, -1);  // widest x reached at each y
  auto visit = [&](int64_t x, int64_t y) {
    if (y >= 0) reach[static_cast<size_t>(y)] = std::max(reach[static_cast<size_t>(y)], x);
  };
  int64_t x = (a & 1) - 2, y = a;  // one column before the first
  while (x < y && x + 2 <= a) {
    int64_t f = (x + 2) * (x + 2) + (y - 1) * (y - 1) - a2;
    x += 2;
    if (f >= 0) y -= 2;
    visit(x, y);
  }
  while (y - 2 >= 0) {
    int64_t f = (x + 1) * (x + 1) + (y - 2) * (y - 2) - a2;
    y -= 2;
    if (f < 0) x += 2;
    visit(x, y);
  }
  // The centre lies at c / 2 from pixel -back, in half pixels c = a.
  const int64_t c = a - 2 * back;
  auto floorHalf = [](int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
  for (int64_t level = a; level >= 0; --level) {  // the upper half, top row first
    int64_t reached = reach[static_cast<size_t>(level)];
    if (reached < 0 || ((level - a) & 1) != 0) continue;
    int32_t x0 = static_cast<int32_t>(-floorHalf(-(c - reached)));  // ceil((c - reached) / 2)
    int32_t x1 = static_cast<int32_t>(floorHalf(c + reached)) + 1;
    rows.push_back({static_cast<int32_t>((c - level) / 2), x0, x1});
  }
  // The lower half mirrors the upper one about the centre row.
  for (size_t i = rows.size(); i-- > 0;) {
    int32_t mirrored = static_cast<int32_t>(c) - rows[i].dy;
    if (mirrored != rows[i].dy) rows.push_back({mirrored, rows[i].x0, rows[i].x1});
  }
  return rows;
}

}  // namespace gdi
