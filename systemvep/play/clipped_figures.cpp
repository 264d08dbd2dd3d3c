#include "play/clipped_figures.h"

#include <stdlib.h>

#include <algorithm>
#include <new>
#include <utility>

#include "play/point_buffer.h"

namespace {

bool SamePoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// Twice the signed area of a ring.
long long DoubleArea(const POINT* ring, int count) {
  long long area = 0;
  for (int i = 0, j = count - 1; i < count; j = i++)
    area += static_cast<long long>(ring[j].x) * ring[i].y - static_cast<long long>(ring[i].x) * ring[j].y;
  return area;
}

// An array of n ints from the heap, released with the object; null when
// memory runs out.
class IntArray {
 public:
  explicit IntArray(int n) : m_values(n > 0 ? new (std::nothrow) int[n] : nullptr) {}
  ~IntArray() { delete[] m_values; }
  IntArray(const IntArray&) = delete;
  IntArray& operator=(const IntArray&) = delete;
  int* get() const { return m_values; }

 private:
  int* m_values;
};

// For each point of the outline, whether its value occurs more than once.
// False when memory runs out.
bool MarkRepeats(const POINT* p, int n, int* repeated) {
  IntArray order(n);
  if (!order.get()) return false;
  for (int i = 0; i < n; ++i) {
    order.get()[i] = i;
    repeated[i] = 0;
  }
  std::sort(order.get(), order.get() + n,
            [p](int a, int b) { return p[a].x != p[b].x ? p[a].x < p[b].x : p[a].y < p[b].y; });
  for (int k = 1; k < n; ++k) {
    if (!SamePoint(p[order.get()[k]], p[order.get()[k - 1]])) continue;
    repeated[order.get()[k]] = repeated[order.get()[k - 1]] = 1;
  }
  return true;
}

// The rings of one element of a standard form, which reaches each of its
// holes along a cut walked there and back: each time the walk comes back to
// a point it passed, the loop since is a ring of its own and is taken out of
// the walk; a loop of fewer than 3 points is a cut and is dropped; what the
// walk keeps at its end is the outer ring.
class Rings {
 public:
  // False when the outline is one ring (no point repeats) or memory runs
  // out: it is then drawn as it is.
  bool Split(const QM_ClipRgn& element) {
    const POINT* p = element.points;
    const int n = element.count;
    IntArray repeated(n), walkRepeats(n);
    if (!repeated.get() || !walkRepeats.get() || !MarkRepeats(p, n, repeated.get())) return false;
    bool any = false;
    for (int i = 0; i < n && !any; ++i) any = repeated.get()[i] != 0;
    if (!any) return false;
    PointBuffer walk;
    if (!walk.Reserve(n) || !m_points.Reserve(n) || !m_sizes.Reserve(n)) return false;
    int repeatsOnWalk = 0;  // positions on the walk of points that repeat, in walk order
    for (int i = 0; i < n; ++i) {
      int found = -1;
      if (repeated.get()[i]) {
        for (int k = repeatsOnWalk - 1; k >= 0 && found < 0; --k)
          if (SamePoint(walk.Data()[walkRepeats.get()[k]], p[i])) found = k;
      }
      if (found < 0) {
        if (repeated.get()[i]) walkRepeats.get()[repeatsOnWalk++] = walk.Count();
        walk.Push(p[i]);
        continue;
      }
      const int from = walkRepeats.get()[found];
      AddRing(walk.Data() + from, walk.Count() - from);
      walk.Truncate(from + 1);
      repeatsOnWalk = found + 1;
    }
    AddRing(walk.Data(), walk.Count());
    return m_sizes.Count() > 1;
  }

  // One PolyPolygon of the rings, each turned to run against the largest
  // (the outer ring), so that the holes stay empty under the winding rule
  // as under the alternate rule. False, having drawn nothing, when memory
  // runs out.
  bool Draw(HDC hdc) {
    const int rings = m_sizes.Count();
    IntArray sizes(rings);
    if (!sizes.get()) return false;
    POINT* points = m_points.MutableData();
    int outer = 0, start = 0, outerStart = 0;
    long long largest = -1;
    for (int r = 0; r < rings; ++r) {
      sizes.get()[r] = m_sizes.Data()[r].x;
      const long long area = llabs(DoubleArea(points + start, sizes.get()[r]));
      if (area > largest) {
        largest = area;
        outer = r;
        outerStart = start;
      }
      start += sizes.get()[r];
    }
    const bool outerPositive = DoubleArea(points + outerStart, sizes.get()[outer]) > 0;
    start = 0;
    for (int r = 0; r < rings; ++r) {
      if (r != outer && (DoubleArea(points + start, sizes.get()[r]) > 0) == outerPositive)
        for (int i = start, j = start + sizes.get()[r] - 1; i < j; ++i, --j) std::swap(points[i], points[j]);
      start += sizes.get()[r];
    }
    PolyPolygon(hdc, points, sizes.get(), rings);
    return true;
  }

 private:
  void AddRing(const POINT* ring, int count) {
    if (count < 3) return;
    for (int k = 0; k < count; ++k) m_points.Push(ring[k]);
    m_sizes.Push(POINT{count, 0});
  }

  PointBuffer m_points;
  PointBuffer m_sizes;  // x: the point count of each ring
};

}  // namespace

RECT FigureBounds(const POINT* points, int count) {
  CRect bounds;
  VEPDriver::QM_GetPointsRect(points, count, &bounds);
  return bounds;
}

void DrawClippedPolyline(HDC hdc, const PlotContext& context, const POINT* points, int count) {
  QM_PointerArray pieces(0, nullptr, QM_Free);
  QM_ClipLine(context.clipData, points, count, &pieces);
  for (int i = 0; i < pieces.GetCount(); ++i) {
    // A piece is its point count followed by the points.
    const int* piece = static_cast<const int*>(pieces.GetData(i));
    Polyline(hdc, reinterpret_cast<const POINT*>(piece + 1), piece[0]);
  }
  pieces.Clear();
}

void DrawClippedPolygon(HDC hdc, const PlotContext& context, const POINT* points, int count) {
  if (!context.clipRgn) return;
  CWrenRgn figure;
  // The region fills the polygon as GDI would with the DC's mode: non-zero
  // for WINDING, even-odd otherwise.
  figure.CreatePolygonRgn(points, count, GetPolyFillMode(hdc));
  figure.CombineRgn(&figure, context.clipRgn, RGN_AND);
  DrawRegionPolygons(hdc, figure);
}

void DrawRegionPolygons(HDC hdc, CWrenRgn& region) {
  for (const QM_ClipRgn* element = region.GetClipRgnRef(); element; element = element->next) {
    if (element->count < 3 || !element->points) continue;
    Rings rings;
    if (!rings.Split(*element) || !rings.Draw(hdc)) Polygon(hdc, element->points, element->count);
  }
}
