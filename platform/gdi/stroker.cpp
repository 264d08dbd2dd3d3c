#include "gdi/stroker.h"

#include <math.h>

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

void Body(const Edge& e, std::vector<Polygon>& out) {
  Emit({{e.a.x + e.nx, e.a.y + e.ny}, {e.b.x + e.nx, e.b.y + e.ny}, {e.b.x - e.nx, e.b.y - e.ny},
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

void StrokeSolid(const std::vector<DPoint>& pts, bool closed, const StrokeStyle& s, std::vector<Polygon>& out) {
  if (pts.empty()) return;
  if (pts.size() == 1) {
    if (!closed && s.endCap != PS_ENDCAP_FLAT) {
      Cap(pts[0], 1, 0, s, out);
      if (s.endCap == PS_ENDCAP_SQUARE) Cap(pts[0], -1, 0, s, out);
    }
    return;
  }
  std::vector<Edge> edges;
  size_t n = pts.size();
  for (size_t i = 0; i + 1 < n; ++i) edges.push_back(MakeEdge(pts[i], pts[i + 1], s.halfWidth));
  if (closed) edges.push_back(MakeEdge(pts[n - 1], pts[0], s.halfWidth));
  for (const Edge& e : edges) Body(e, out);
  for (size_t i = 0; i + 1 < edges.size(); ++i) Join(edges[i], edges[i + 1], s, out);
  if (closed) {
    Join(edges.back(), edges.front(), s, out);
  } else {
    Cap(edges.front().a, -edges.front().ux, -edges.front().uy, s, out);
    Cap(edges.back().b, edges.back().ux, edges.back().uy, s, out);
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
  // Walk the figure, cutting it into dashes that are stroked as open lines.
  size_t index = 0;
  double left = style.dashes[0];  // length left in the current dash or gap
  bool on = true;
  std::vector<DPoint> dash = {pts[0]};
  size_t pieces = 0;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    DPoint a = pts[i], b = pts[i + 1];
    double len = hypot(b.x - a.x, b.y - a.y), at = 0;
    while (len - at > left) {
      at += left;
      DPoint cut = {a.x + (b.x - a.x) * at / len, a.y + (b.y - a.y) * at / len};
      if (on) {
        dash.push_back(cut);
        StrokeSolid(Distinct(dash, false), false, style, out);
        if (++pieces > 200000) return;  // a pattern far finer than the figure is long
      }
      dash.assign(1, cut);
      on = !on;
      index = (index + 1) % style.dashes.size();
      left = style.dashes[index];
      if (left <= 0) left = 1e-9;
    }
    left -= len - at;
    if (on) dash.push_back(b);
  }
  if (on && dash.size() > 1) StrokeSolid(Distinct(dash, false), false, style, out);
}

}  // namespace gdi
