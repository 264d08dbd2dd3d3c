#include "gdi/stroker.h"

#include <math.h>

#include <algorithm>

#include "windows.h"

namespace gdi {
namespace {

double SignedArea(const Polygon& p) {
  double a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return a / 2;
}

void Emit(Polygon p, std::vector<Polygon>& out) {
  if (p.size() < 3) return;
  if (SignedArea(p) < 0) std::vector<DPoint>(p.rbegin(), p.rend()).swap(p);
  out.push_back(std::move(p));
}

void Circle(const DPoint& c, const StrokeStyle& s, std::vector<Polygon>& out) {
  Polygon p;
  for (int i = 0; i < s.circleSegments; ++i) {
    double a = 2 * M_PI * i / s.circleSegments;
    p.push_back({c.x + s.halfWidth * cos(a), c.y + s.halfWidth * sin(a)});
  }
  Emit(std::move(p), out);
}

// Unit direction and left normal (times the half width) of a segment.
struct Edge {
  DPoint a, b;
  double ux, uy;  // unit direction
  double nx, ny;  // normal, half width long
};

Edge MakeEdge(const DPoint& a, const DPoint& b, double r) {
  double dx = b.x - a.x, dy = b.y - a.y, len = hypot(dx, dy);
  Edge e{a, b, dx / len, dy / len, 0, 0};
  e.nx = -e.uy * r;
  e.ny = e.ux * r;
  return e;
}

// The body of a segment.
void Body(const Edge& e, std::vector<Polygon>& out) {
  Emit({{e.a.x + e.nx, e.a.y + e.ny},
        {e.b.x + e.nx, e.b.y + e.ny},
        {e.b.x - e.nx, e.b.y - e.ny},
        {e.a.x - e.nx, e.a.y - e.ny}},
       out);
}

// The join at the corner where `in` ends and `out` starts.
void Join(const Edge& in, const Edge& next, const StrokeStyle& s, std::vector<Polygon>& out) {
  double cross = in.ux * next.uy - in.uy * next.ux;
  double dot = in.ux * next.ux + in.uy * next.uy;
  if (fabs(cross) < 1e-12 && dot > 0) return;  // straight on
  const DPoint& v = in.b;
  if (s.join == PS_JOIN_ROUND) {
    Circle(v, s, out);
    return;
  }
  // The outer side is where the path turns away from.
  double side = cross > 0 ? -1 : 1;
  DPoint p1 = {v.x + side * in.nx, v.y + side * in.ny};
  DPoint p2 = {v.x + side * next.nx, v.y + side * next.ny};
  if (s.join == PS_JOIN_MITER) {
    // Miter length over pen width is 1 / sin(half the angle between the
    // segments); 1 / cos of half the turn.
    double cosHalfTurn = sqrt((1 + dot) / 2);
    if (cosHalfTurn > 1e-9 && 1 / cosHalfTurn <= s.miterLimit) {
      double mx = (p1.x + p2.x) / 2 - v.x, my = (p1.y + p2.y) / 2 - v.y;
      double ml = hypot(mx, my);
      if (ml > 1e-12) {
        double reach = s.halfWidth / cosHalfTurn;
        DPoint tip = {v.x + mx / ml * reach, v.y + my / ml * reach};
        Emit({v, p1, tip, p2}, out);
        return;
      }
    }
  }
  Emit({v, p1, p2}, out);
}

void Cap(const DPoint& end, double ux, double uy, const StrokeStyle& s, std::vector<Polygon>& out) {
  // (ux, uy) points out of the line at this end.
  if (s.endCap == PS_ENDCAP_ROUND) {
    Circle(end, s, out);
  } else if (s.endCap == PS_ENDCAP_SQUARE) {
    double r = s.halfWidth, nx = -uy * r, ny = ux * r;
    Emit({{end.x + nx, end.y + ny},
          {end.x + nx + ux * r, end.y + ny + uy * r},
          {end.x - nx + ux * r, end.y - ny + uy * r},
          {end.x - nx, end.y - ny}},
         out);
  }
}

std::vector<DPoint> Distinct(const std::vector<DPoint>& points, bool closed) {
  std::vector<DPoint> pts;
  for (const DPoint& p : points)
    if (pts.empty() || fabs(p.x - pts.back().x) > 1e-9 || fabs(p.y - pts.back().y) > 1e-9) pts.push_back(p);
  if (closed)
    while (pts.size() > 1 && fabs(pts.back().x - pts[0].x) <= 1e-9 && fabs(pts.back().y - pts[0].y) <= 1e-9)
      pts.pop_back();
  return pts;
}

bool Visible(const StrokeStyle& s, double x0, double y0, double x1, double y1) {
  if (!s.clipped) return true;
  return std::max(x0, x1) >= s.viewLeft && std::min(x0, x1) <= s.viewRight && std::max(y0, y1) >= s.viewTop &&
         std::min(y0, y1) <= s.viewBottom;
}

bool Visible(const StrokeStyle& s, const DPoint& p) { return Visible(s, p.x, p.y, p.x, p.y); }

void StrokeSolid(const std::vector<DPoint>& pts, bool closed, const StrokeStyle& s, std::vector<Polygon>& out) {
  if (pts.empty()) return;
  if (pts.size() == 1) {
    if (!closed && s.endCap != PS_ENDCAP_FLAT && Visible(s, pts[0])) {
      Cap(pts[0], 1, 0, s, out);
      if (s.endCap == PS_ENDCAP_SQUARE) Cap(pts[0], -1, 0, s, out);
    }
    return;
  }
  std::vector<Edge> edges;
  size_t n = pts.size();
  for (size_t i = 0; i + 1 < n; ++i) edges.push_back(MakeEdge(pts[i], pts[i + 1], s.halfWidth));
  if (closed) edges.push_back(MakeEdge(pts[n - 1], pts[0], s.halfWidth));
  for (const Edge& e : edges)
    if (Visible(s, e.a.x, e.a.y, e.b.x, e.b.y)) Body(e, out);
  for (size_t i = 0; i + 1 < edges.size(); ++i)
    if (Visible(s, edges[i].b)) Join(edges[i], edges[i + 1], s, out);
  if (closed) {
    if (Visible(s, edges.back().b)) Join(edges.back(), edges.front(), s, out);
  } else {
    if (Visible(s, edges.front().a)) Cap(edges.front().a, -edges.front().ux, -edges.front().uy, s, out);
    if (Visible(s, edges.back().b)) Cap(edges.back().b, edges.back().ux, edges.back().uy, s, out);
  }
}

// The part t0 <= t <= t1 of the segment a + (b - a) t / length that lies
// in the view; false when none does.
bool ViewRange(const StrokeStyle& s, const DPoint& a, const DPoint& b, double length, double& t0, double& t1) {
  t0 = 0;
  t1 = length;
  if (!s.clipped) return true;
  double d[2] = {b.x - a.x, b.y - a.y}, p[2] = {a.x, a.y};
  double lo[2] = {s.viewLeft, s.viewTop}, hi[2] = {s.viewRight, s.viewBottom};
  for (int k = 0; k < 2; ++k) {
    double dk = d[k] / length;
    if (fabs(dk) < 1e-15) {
      if (p[k] < lo[k] || p[k] > hi[k]) return false;
      continue;
    }
    double ta = (lo[k] - p[k]) / dk, tb = (hi[k] - p[k]) / dk;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  return t0 <= t1;
}

// Walks a figure's length, cutting it into dashes that are stroked as open
// lines.
class DashWalk {
 public:
  DashWalk(const StrokeStyle& style, std::vector<Polygon>& out) : m_style(style), m_out(out) {
    for (double d : style.dashes) m_cycle += d;
    // With an odd number of entries dashes and gaps swap on every round.
    if (style.dashes.size() % 2 == 1) m_cycle *= 2;
    m_left = Length(0);
  }

  void Start(const DPoint& p) { m_dash.assign(1, p); }

  // Goes on along a -> b (the walk stands at a).
  void Segment(const DPoint& a, const DPoint& b) {
    double length = hypot(b.x - a.x, b.y - a.y);
    if (length <= 0) return;
    double t0, t1;
    if (!ViewRange(m_style, a, b, length, t0, t1)) t0 = t1 = length;
    auto at = [&](double t) { return DPoint{a.x + (b.x - a.x) * t / length, a.y + (b.y - a.y) * t / length}; };
    double t = 0;
    if (t0 > 0) {
      if (m_on) {  // the dash so far ends, out of sight, where it would
        m_dash.push_back(at(std::min(t0, m_left)));
        Emit();
      }
      Skip(t0);
      t = t0;
      m_dash.assign(1, at(t));
    }
    while (t1 - t > m_left) {
      t += m_left;
      DPoint cut = at(t);
      if (m_on) {
        m_dash.push_back(cut);
        Emit();
      }
      m_dash.assign(1, cut);
      Advance();
    }
    m_left -= t1 - t;
    if (t1 < length) {
      if (m_on) {
        m_dash.push_back(at(t1));
        Emit();
      }
      Skip(length - t1);
      m_dash.assign(1, b);
    } else if (m_on) {
      m_dash.push_back(b);
    }
  }

  void Finish() {
    if (m_on && m_dash.size() > 1) Emit();
  }

 private:
  double Length(size_t index) const {
    double d = m_style.dashes[index];
    return d > 0 ? d : 1e-9;
  }
  void Advance() {
    m_on = !m_on;
    m_index = (m_index + 1) % m_style.dashes.size();
    m_left = Length(m_index);
  }
  // Moves the pattern on by `distance` without making dashes.
  void Skip(double distance) {
    if (distance < m_left) {
      m_left -= distance;
      return;
    }
    distance -= m_left;
    Advance();
    if (m_cycle > 0) distance = fmod(distance, m_cycle);
    while (distance >= m_left) {
      distance -= m_left;
      Advance();
    }
    m_left -= distance;
  }
  void Emit() {
    if (++m_pieces > 200000) return;  // a pattern far finer than the view is wide
    StrokeSolid(Distinct(m_dash, false), false, m_style, m_out);
  }

  const StrokeStyle& m_style;
  std::vector<Polygon>& m_out;
  std::vector<DPoint> m_dash;
  double m_cycle = 0;
  double m_left = 0;
  size_t m_index = 0;
  bool m_on = true;
  size_t m_pieces = 0;
};

}  // namespace

void StrokePolyline(const std::vector<DPoint>& points, bool closed, const StrokeStyle& style,
                    std::vector<Polygon>& out) {
  std::vector<DPoint> pts = Distinct(points, closed);
  double period = 0;
  for (double d : style.dashes) period += d;
  if (style.dashes.empty() || !(period > 0) || pts.size() < 2) {
    StrokeSolid(pts, closed, style, out);
    return;
  }
  if (closed) pts.push_back(pts[0]);
  DashWalk walk(style, out);
  walk.Start(pts[0]);
  for (size_t i = 0; i + 1 < pts.size(); ++i) walk.Segment(pts[i], pts[i + 1]);
  walk.Finish();
}

}  // namespace gdi
