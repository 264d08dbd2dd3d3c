#include "gdi/pixel_stroker.h"

#include <math.h>
#include <stdint.h>

#include <algorithm>

#include "gdi/round_pen_tip.h"
#include "raster/exact_quotient.h"

namespace gdi {
namespace {

int Sign(int64_t v) { return (v > 0) - (v < 0); }

// a * b compared with c * d for non-negative factors below 2^63: -1, 0 or 1.
int CompareProducts(uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
  DWORD64 highAb = 0, highCd = 0;
  DWORD64 lowAb = UnsignedMultiply128(a, b, &highAb), lowCd = UnsignedMultiply128(c, d, &highCd);
  if (highAb != highCd) return highAb < highCd ? -1 : 1;
  if (lowAb != lowCd) return lowAb < lowCd ? -1 : 1;
  return 0;
}

// floor(width * part / sqrt(lengthSquared)), exactly: the largest k with
// k^2 * lengthSquared <= (width * part)^2. Requires 0 <= part,
// part^2 <= lengthSquared and width <= kMaxPixelPenWidth; coordinates of
// the device range keep every product within 128 bits.
int64_t FloorScaledPart(int64_t width, int64_t part, int64_t lengthSquared) {
  const uint64_t scaled = static_cast<uint64_t>(width) * static_cast<uint64_t>(part);
  // The quotient is not negative, so truncation is its floor.
  int64_t k = static_cast<int64_t>(static_cast<double>(scaled) / sqrt(static_cast<double>(lengthSquared)));
  k = std::clamp<int64_t>(k, 0, width);
  const uint64_t l2 = static_cast<uint64_t>(lengthSquared);
  if (scaled < (uint64_t{1} << 31) && l2 < (uint64_t{1} << 31)) {
    // The estimate lies within a step or two of k, so that (k + 2)^2 * l2
    // stays below (scaled + 2^17)^2 < 2^63: plain products compare.
    const uint64_t target = scaled * scaled;
    while (k < width && static_cast<uint64_t>((k + 1) * (k + 1)) * l2 <= target) ++k;
    while (k > 0 && static_cast<uint64_t>(k * k) * l2 > target) --k;
    return k;
  }
  while (k < width && CompareProducts(static_cast<uint64_t>((k + 1) * (k + 1)), l2, scaled, scaled) <= 0) ++k;
  while (k > 0 && CompareProducts(static_cast<uint64_t>(k * k), l2, scaled, scaled) > 0) --k;
  return k;
}

// The offsets of a segment's two sides from its end points.
//
// GDI puts the sides of a wide segment at whole pixels. Across the segment
// the pen covers D pixels on each axis, D being the normal's component
// times the width, rounded down, plus one; the side whose normal points to
// +x takes the larger half, ceil(D / 2), on both axes and the other side
// floor(D / 2). A 3-pixel pen on a 45-degree line thus lies at (-1, 1) and
// (2, -2) from its points (exact: +-(1.06, -1.06)), and a 5-pixel pen on
// (12, 16) at (-2, 2) and (3, -2), even its exactly whole 4 and 3 going
// up by one. A horizontal or vertical segment is a rectangle the width
// wide, its extra pixel of an odd width on the +y or +x side: rows y - 1 ..
// y + 1 for 3 pixels, y - 2 .. y + 1 for 4.
struct Offsets {
  POINT plus;   // the side to which n = (-dy, dx) points
  POINT minus;  // the other side
};

Offsets SideOffsets(int width, int64_t dx, int64_t dy) {
  const LONG larger = (width + 1) / 2, smaller = width / 2;
  if (dx == 0) {  // vertical: the normal lies along x
    POINT right = {larger, 0}, left = {-smaller, 0};
    return dy < 0 ? Offsets{right, left} : Offsets{left, right};
  }
  if (dy == 0) {  // horizontal: the normal lies along y
    POINT down = {0, larger}, up = {0, -smaller};
    return dx > 0 ? Offsets{down, up} : Offsets{up, down};
  }
  const int64_t l2 = dx * dx + dy * dy;
  const int64_t coverX = FloorScaledPart(width, dy < 0 ? -dy : dy, l2) + 1;
  const int64_t coverY = FloorScaledPart(width, dx < 0 ? -dx : dx, l2) + 1;
  // The +x side of the normal: n = (-dy, dx) when -dy > 0, else -n.
  const int sy = dy < 0 ? Sign(dx) : -Sign(dx);
  POINT big = {static_cast<LONG>((coverX + 1) / 2), static_cast<LONG>(sy * ((coverY + 1) / 2))};
  POINT small = {static_cast<LONG>(-(coverX / 2)), static_cast<LONG>(-sy * (coverY / 2))};
  return dy < 0 ? Offsets{big, small} : Offsets{small, big};
}

POINT Add(const POINT& a, const POINT& b) { return {a.x + b.x, a.y + b.y}; }
POINT QuarterTurn(const POINT& p) { return {-p.y, p.x}; }

// A segment of the figure that pieces of the stroke follow.
struct Segment {
  POINT from, to;
  int64_t dx, dy;
  Offsets sides;
  bool axisAligned;
};

// A point of a piece and the figure segment that leads to it.
struct PiecePoint {
  POINT at;
  int segment;
};

int64_t Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by) { return ax * by - ay * bx; }

// Whether the segments a-b and c-d cross at a point inside both.
bool Crosses(const POINT& a, const POINT& b, const POINT& c, const POINT& d) {
  int64_t d1 = Cross(b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y),
          d2 = Cross(b.x - a.x, b.y - a.y, d.x - a.x, d.y - a.y);
  int64_t d3 = Cross(d.x - c.x, d.y - c.y, a.x - c.x, a.y - c.y),
          d4 = Cross(d.x - c.x, d.y - c.y, b.x - c.x, b.y - c.y);
  return Sign(d1) * Sign(d2) < 0 && Sign(d3) * Sign(d4) < 0;
}

class OutlineBuilder {
 public:
  OutlineBuilder(const PixelPen& pen, const RECT& view, PixelOutline& out) : m_pen(pen), m_view(view), m_out(out) {}

  // Adds a polygon of up to five corners, unless it lies wholly outside the
  // view (the polygon rule paints nothing beyond a polygon's box).
  // `mayCross` false says that no two of its edges cross (a parallelogram),
  // which spares the test.
  void Polygon(std::initializer_list<POINT> corners, bool mayCross = true) {
    POINT p[5];
    int n = 0;
    LONG left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (const POINT& c : corners) {
      p[n++] = c;
      left = std::min(left, c.x);
      right = std::max(right, c.x);
      top = std::min(top, c.y);
      bottom = std::max(bottom, c.y);
    }
    if (right < m_view.left || left >= m_view.right || bottom < m_view.top || top >= m_view.bottom) return;
    bool crossing = false;
    for (int i = 0; i < n && !crossing && mayCross; ++i)
      for (int j = i + 2; j < n && !crossing; ++j) {
        if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
        crossing = Crosses(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]);
      }
    if (crossing) {
      m_out.crossingPoints.insert(m_out.crossingPoints.end(), p, p + n);
      m_out.crossingCounts.push_back(n);
      return;
    }
    int64_t area = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) area += Cross(p[j].x, p[j].y, p[i].x, p[i].y);
    if (area == 0) return;  // paints nothing
    if (area < 0) std::reverse(p, p + n);
    Keep(p, n);
  }

  // Adds the rectangle x0 <= x < x1, y0 <= y < y1 (not empty), unless it
  // lies wholly outside the view: the polygon of its four corners, wound
  // as Polygon winds it.
  void Rectangle(LONG x0, LONG y0, LONG x1, LONG y1) {
    if (x1 < m_view.left || x0 >= m_view.right || y1 < m_view.top || y0 >= m_view.bottom) return;
    const POINT p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    Keep(p, 4);
  }

  void Tip(const POINT& at) {
    const int32_t back = m_pen.width / 2;
    if (at.x + m_pen.width < m_view.left || at.x - back >= m_view.right || at.y + m_pen.width < m_view.top ||
        at.y - back >= m_view.bottom)
      return;
    if (m_out.flush) {
      // Painted apart: the painter keeps the tip's rows once.
      m_out.tipCentres.push_back(at);
      m_out.tipWidth = m_pen.width;
      Flush();
      return;
    }
    if (m_tip.empty()) m_tip = RoundPenTip(m_pen.width);
    // Rows of the same run go out as one rectangle.
    for (size_t i = 0; i < m_tip.size();) {
      size_t j = i + 1;
      while (j < m_tip.size() && m_tip[j].x0 == m_tip[i].x0 && m_tip[j].x1 == m_tip[i].x1) ++j;
      LONG x0 = at.x + m_tip[i].x0, x1 = at.x + m_tip[i].x1, y0 = at.y + m_tip[i].dy, y1 = at.y + m_tip[j - 1].dy + 1;
      Rectangle(x0, y0, x1, y1);
      i = j;
    }
  }

  const PixelPen& Pen() const { return m_pen; }

 private:
  void Keep(const POINT* p, int n) {
    m_out.points.insert(m_out.points.end(), p, p + n);
    m_out.counts.push_back(n);
    Flush();
  }

  void Flush() {
    if (m_out.flush && m_out.points.size() + m_out.tipCentres.size() >= kOutlineBatchPoints) m_out.flush(m_out);
  }

  const PixelPen& m_pen;
  const RECT& m_view;
  PixelOutline& m_out;
  std::vector<TipRow> m_tip;
};

// The join where segment `in` ends at `corner` and segment `next` starts.
//
// A bevel fills the hull of the two faces at the corner: the end face of the
// first segment (its two side corners there) and the start face of the next.
// The end face of a horizontal or vertical segment lies one pixel back along
// it, where its last pixel is: a 7-pixel vertical line coming down to a turn
// left has its outer corner at (+4, -1) from the turn, not (+4, 0).
//
// A miter reaches to where the two outer sides meet, the sides taken
// through the whole-pixel outer corners: the hull of the faces and that
// point, rounded half up, is filled. The miter is bevelled instead when that
// meeting point lies farther than miterLimit * width / 2 from the corner
// (the miter length over the width exceeding the limit, measured on the
// whole-pixel sides rather than the exact ones).
void Join(const Segment& in, const Segment& next, const POINT& corner, OutlineBuilder& b) {
  const PixelPen& pen = b.Pen();
  if (pen.join == PS_JOIN_ROUND) {
    b.Tip(corner);
    return;
  }
  const int64_t cross = Cross(in.dx, in.dy, next.dx, next.dy);
  if (cross == 0) return;  // straight on, or straight back
  POINT endPlus = in.sides.plus, endMinus = in.sides.minus;
  if (in.axisAligned) {
    POINT back = {-Sign(in.dx), -Sign(in.dy)};
    endPlus = Add(endPlus, back);
    endMinus = Add(endMinus, back);
  }
  // The path turns towards the +n side when cross > 0; the other side is outside.
  const POINT out1 = Add(corner, cross > 0 ? endMinus : endPlus), in1 = Add(corner, cross > 0 ? endPlus : endMinus);
  const POINT out2 = Add(corner, cross > 0 ? next.sides.minus : next.sides.plus);
  const POINT in2 = Add(corner, cross > 0 ? next.sides.plus : next.sides.minus);
  if (pen.join == PS_JOIN_MITER) {
    // out1 + s * (in.dx, in.dy) meets out2 + u * (next.dx, next.dy) at
    // s = ((out2 - out1) x next) / (in x next).
    int64_t num = Cross(out2.x - out1.x, out2.y - out1.y, next.dx, next.dy), den = cross;
    if (den < 0) {
      num = -num;
      den = -den;
    }
    const double s = static_cast<double>(num) / static_cast<double>(den);
    const double tipX = out1.x + in.dx * s, tipY = out1.y + in.dy * s;
    const double reach = hypot(tipX - corner.x, tipY - corner.y);
    constexpr double kFarthestTip = 1 << 29;  // keeps the tip a device coordinate
    if (reach <= pen.miterLimit * pen.width / 2 && reach <= kFarthestTip) {
      // floor(out1 + d * num / den + 1/2) per axis, exactly.
      int64_t qx = 0, qy = 0, rest = 0;
      raster::FloorQuotient(2 * in.dx, num, den, 2 * den, &qx, &rest);
      raster::FloorQuotient(2 * in.dy, num, den, 2 * den, &qy, &rest);
      POINT tip = {static_cast<LONG>(out1.x + qx), static_cast<LONG>(out1.y + qy)};
      b.Polygon({out1, tip, out2, in1, in2});
      return;
    }
  }
  b.Polygon({out1, in2, in1, out2});
}

// Strokes one piece of a figure: `points` with the figure segment each is
// reached along (the first point's is that of the second). An open piece
// gets caps; a closed one a join back at its first point.
void StrokePiece(const std::vector<PiecePoint>& points, bool closed, const std::vector<Segment>& segments,
                 OutlineBuilder& b) {
  const PixelPen& pen = b.Pen();
  struct Part {
    POINT from, to;
    int segment;
  };
  std::vector<Part> parts;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Part part = {points[i].at, points[i + 1].at, points[i + 1].segment};
    // A part of no length matters only where it starts another segment of
    // the figure: the join there is drawn.
    bool empty = part.from.x == part.to.x && part.from.y == part.to.y;
    if (empty && !parts.empty() && (closed || parts.back().segment == part.segment)) continue;
    parts.push_back(part);
  }
  if (parts.empty()) return;
  const size_t n = parts.size();
  for (size_t i = 0; i < n; ++i) {
    const Part& part = parts[i];
    const Segment& s = segments[static_cast<size_t>(part.segment)];
    POINT startOut = {0, 0}, endOut = {0, 0};
    if (!closed && pen.endCap == PS_ENDCAP_SQUARE) {
      // A square cap moves the end out by the side offsets turned a quarter
      // (exact: half the width along the segment); a horizontal or vertical
      // segment's ends move out by half the width rounded down, so a
      // 7-pixel pen on (8, y)-(36, y) covers x 5 .. 38.
      if (s.axisAligned) {
        const LONG half = pen.width / 2;
        POINT unit = {Sign(s.dx), Sign(s.dy)};
        if (i == 0) startOut = {-unit.x * half, -unit.y * half};
        if (i + 1 == n) endOut = {unit.x * half, unit.y * half};
      } else {
        if (i == 0) startOut = QuarterTurn(s.sides.plus);
        if (i + 1 == n) endOut = QuarterTurn(s.sides.minus);
      }
    }
    const POINT a = Add(part.from, startOut), z = Add(part.to, endOut);
    b.Polygon({Add(a, s.sides.plus), Add(z, s.sides.plus), Add(z, s.sides.minus), Add(a, s.sides.minus)}, false);
  }
  if (!closed && pen.endCap == PS_ENDCAP_ROUND) {
    b.Tip(parts.front().from);
    b.Tip(parts.back().to);
  }
  for (size_t i = 0; i + 1 < n; ++i)
    if (parts[i].segment != parts[i + 1].segment)
      Join(segments[static_cast<size_t>(parts[i].segment)], segments[static_cast<size_t>(parts[i + 1].segment)],
           parts[i].to, b);
  if (closed && n > 1)
    Join(segments[static_cast<size_t>(parts.back().segment)], segments[static_cast<size_t>(parts.front().segment)],
         parts.back().to, b);
}

// Cuts the figure into dashes and strokes each as an open piece.
//
// The pattern runs on along the figure in pixels of length. A cut t along a
// segment from p by (dx, dy), L long, lies at p + (t dx / L, t dy / L), each
// part truncated towards zero; the pattern moves on by the segment's length
// rounded down (a cut falling in the last fraction of a pixel still comes
// first). So a 6-pixel PS_DASH pen (18 on, 6 off) from (20, 20) to (60, 60)
// draws (20, 20)-(32, 32), (36, 36)-(49, 49) and (53, 53)-(60, 60).
class DashWalk {
 public:
  DashWalk(const std::vector<Segment>& segments, OutlineBuilder& b) : m_segments(segments), m_b(b) {
    const std::vector<double>& d = b.Pen().dashes;
    m_pattern = d;
    if (m_pattern.size() % 2 == 1) m_pattern.insert(m_pattern.end(), d.begin(), d.end());
    for (double v : m_pattern) m_period += v;
  }

  // `closed`: the figure's last segment ends at its first point, and a dash
  // running over that point goes on into the first one, joined there.
  void Walk(const RECT& view, bool closed) {
    size_t index = 0;
    double left = m_pattern[0];
    bool on = true;
    std::vector<PiecePoint> piece = {{m_segments.front().from, 0}};
    std::vector<PiecePoint> first;  // a closed figure's first dash, kept for its last
    for (size_t i = 0; i < m_segments.size(); ++i) {
      const Segment& s = m_segments[i];
      const double length = sqrt(static_cast<double>(s.dx) * s.dx + static_cast<double>(s.dy) * s.dy);
      double seenFrom = 0, seenTo = 0;
      bool seen = Seen(s, length, view, seenFrom, seenTo);
      double t = 0;
      while (t + left <= length) {
        if (!on && m_period > 0) {
          // In a gap far from the part in view: whole periods are passed over
          // without making their dashes.
          double target = !seen ? length : t < seenFrom ? seenFrom : t > seenTo ? length : t;
          double periods = floor((target - t) / m_period) - 2;
          if (periods > 0) {
            t += periods * m_period;
            continue;
          }
        }
        t += left;
        POINT cut = {static_cast<LONG>(s.from.x + static_cast<int64_t>(t * s.dx / length)),
                     static_cast<LONG>(s.from.y + static_cast<int64_t>(t * s.dy / length))};
        if (on) {
          piece.push_back({cut, static_cast<int>(i)});
          if (closed && first.empty() && piece.front().segment == 0 && piece.front().at.x == m_segments[0].from.x &&
              piece.front().at.y == m_segments[0].from.y)
            first = piece;
          else if (++m_pieces <= kMostPieces)
            StrokePiece(piece, false, m_segments, m_b);
          piece.clear();
        } else {
          piece.assign(1, {cut, static_cast<int>(i)});
        }
        on = !on;
        index = (index + 1) % m_pattern.size();
        left = m_pattern[index];
      }
      left -= floor(length) - t;
      if (on) piece.push_back({s.to, static_cast<int>(i)});
    }
    if (on && !first.empty()) {
      piece.insert(piece.end(), first.begin() + 1, first.end());
      first.clear();
    }
    if (!first.empty()) StrokePiece(first, false, m_segments, m_b);
    if (on && piece.size() > 1 && ++m_pieces <= kMostPieces) StrokePiece(piece, false, m_segments, m_b);
  }

 private:
  // The part seenFrom <= t <= seenTo of the segment that comes within a
  // pen width of the view; false when none does.
  bool Seen(const Segment& s, double length, const RECT& view, double& seenFrom, double& seenTo) const {
    const double reach = m_b.Pen().width + 2.0;
    seenFrom = 0;
    seenTo = length;
    const double p[2] = {static_cast<double>(s.from.x), static_cast<double>(s.from.y)};
    const double d[2] = {static_cast<double>(s.dx) / length, static_cast<double>(s.dy) / length};
    const double lo[2] = {view.left - reach, view.top - reach};
    const double hi[2] = {view.right + reach, view.bottom + reach};
    for (int k = 0; k < 2; ++k) {
      if (d[k] == 0) {
        if (p[k] < lo[k] || p[k] > hi[k]) return false;
        continue;
      }
      double a = (lo[k] - p[k]) / d[k], z = (hi[k] - p[k]) / d[k];
      if (a > z) std::swap(a, z);
      seenFrom = std::max(seenFrom, a);
      seenTo = std::min(seenTo, z);
    }
    return seenFrom <= seenTo;
  }

  static constexpr size_t kMostPieces = 1 << 20;  // a pattern far finer than the view is wide
  const std::vector<Segment>& m_segments;
  OutlineBuilder& m_b;
  std::vector<double> m_pattern;
  double m_period = 0;
  size_t m_pieces = 0;
};

}  // namespace

void StrokePixelFigure(const std::vector<POINT>& points, bool closed, const PixelPen& pen, const RECT& view,
                       PixelOutline& out) {
  PixelPen p = pen;
  p.width = std::clamp(pen.width, 2, kMaxPixelPenWidth);
  OutlineBuilder b(p, view, out);
  std::vector<POINT> distinct;
  for (const POINT& q : points)
    if (distinct.empty() || q.x != distinct.back().x || q.y != distinct.back().y) distinct.push_back(q);
  if (closed)
    while (distinct.size() > 1 && distinct.back().x == distinct.front().x && distinct.back().y == distinct.front().y)
      distinct.pop_back();
  if (distinct.empty()) return;
  if (distinct.size() == 1) {
    if (!closed && p.endCap == PS_ENDCAP_ROUND) b.Tip(distinct[0]);
    return;
  }
  std::vector<Segment> segments;
  auto addSegment = [&](const POINT& a, const POINT& z) {
    int64_t dx = static_cast<int64_t>(z.x) - a.x, dy = static_cast<int64_t>(z.y) - a.y;
    segments.push_back({a, z, dx, dy, SideOffsets(p.width, dx, dy), dx == 0 || dy == 0});
  };
  for (size_t i = 0; i + 1 < distinct.size(); ++i) addSegment(distinct[i], distinct[i + 1]);
  if (closed) addSegment(distinct.back(), distinct.front());
  double period = 0;
  for (double d : p.dashes) period += d > 0 ? d : 0;
  if (p.dashes.empty() || !(period > 0)) {
    std::vector<PiecePoint> piece = {{segments.front().from, 0}};
    for (size_t i = 0; i < segments.size(); ++i) piece.push_back({segments[i].to, static_cast<int>(i)});
    StrokePiece(piece, closed, segments, b);
    return;
  }
  DashWalk(segments, b).Walk(view, closed);
}

}  // namespace gdi
