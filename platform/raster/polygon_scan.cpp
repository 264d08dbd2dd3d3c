#include "raster/polygon_scan.h"

#include <stdint.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "raster/exact_quotient.h"

namespace raster {
namespace {

// One non-horizontal edge, oriented top to bottom. On row y its crossing
// is at X = xTop + (y - yTop) * dx / dy, and the pixel where painting
// starts or stops is c = ceil(X) = xTop + ceil(n / d) with
// n = (y - yTop) dx and d = dy. The edge keeps c and the rest
// e = ceil(n / d) * d - n (0 <= e < d), so moving down one row, which adds
// dx to n, is a few additions.
struct Edge {
  int64_t xTop;
  int64_t yTop;  // first row crossed
  int64_t yEnd;  // first row below the edge
  int64_t dx;
  int64_t dy;         // > 0
  int64_t d;          // dy, the divisor of n
  int64_t stepWhole;  // floor(dx / d)
  int64_t stepRest;   // dx - stepWhole * d, in [0, d)
  int64_t c;
  int64_t e;
  int dir;  // +1 for an edge drawn downwards, -1 upwards
};

constexpr int64_t kForever = INT64_MAX;

void MoveTo(Edge& edge, int64_t y) {
  // floor(-n / d) = -ceil(n / d), and its remainder is exactly e.
  int64_t q = 0, r = 0;
  FloorQuotient(y - edge.yTop, -edge.dx, 0, edge.d, &q, &r);
  edge.c = edge.xTop - q;
  edge.e = r;
}

void StepOneRow(Edge& edge) {
  if (edge.stepRest > edge.e) {
    edge.c += edge.stepWhole + 1;
    edge.e += edge.d - edge.stepRest;
  } else {
    edge.c += edge.stepWhole;
    edge.e -= edge.stepRest;
  }
}

// How many rows, from the current one, keep the same crossing pixel.
int64_t SteadyRows(const Edge& edge) {
  if (edge.dx == 0) return kForever;
  if (edge.stepWhole == 0) return edge.e / edge.stepRest + 1;
  if (edge.stepWhole == -1 && edge.stepRest > edge.e) {
    int64_t fall = edge.d - edge.stepRest;
    return (edge.stepRest - edge.e + fall - 1) / fall + 1;
  }
  return 1;
}

// Counts the points and checks the arguments; false for bad input.
bool CountPoints(const POINT* points, const int* counts, int polygonCount, size_t* total) {
  if (polygonCount < 0) return false;
  if (polygonCount > 0 && counts == nullptr) return false;
  uint64_t sum = 0;
  for (int i = 0; i < polygonCount; ++i) {
    if (counts[i] < 0) return false;
    sum += static_cast<uint64_t>(counts[i]);
  }
  if (sum > SIZE_MAX / sizeof(POINT) || sum > SIZE_MAX / sizeof(Edge)) return false;
  if (sum > 0 && points == nullptr) return false;
  *total = static_cast<size_t>(sum);
  return true;
}

// The shared scan loop. `grouped` lets a group cover all rows on which no
// crossing moves; otherwise every group is one row. `emit` receives
// (top, bottom, runs) and returns false to stop.
template <typename Emit>
bool Scan(const POINT* points, const int* counts, int polygonCount, int fillMode, const RECT& bounds, bool grouped,
          size_t maxGroups, Emit&& emit) {
  size_t total = 0;
  if (!CountPoints(points, counts, polygonCount, &total)) return false;
  if (fillMode != ALTERNATE && fillMode != WINDING) return false;
  if (bounds.left >= bounds.right || bounds.top >= bounds.bottom || total == 0) return true;

  std::unique_ptr<Edge[]> edges(new (std::nothrow) Edge[total]);
  if (!edges) return false;
  size_t edgeCount = 0;
  int64_t yMin = kForever, yMax = -kForever;
  const POINT* polygon = points;
  for (int i = 0; i < polygonCount; polygon += counts[i], ++i) {
    int count = counts[i];
    if (count < 2) continue;
    for (int j = 0; j < count; ++j) {
      POINT a = polygon[j];
      POINT b = polygon[j + 1 < count ? j + 1 : 0];
      if (a.y == b.y) continue;
      Edge& edge = edges[edgeCount++];
      edge.dir = b.y > a.y ? 1 : -1;
      if (b.y < a.y) std::swap(a, b);
      edge.xTop = a.x;
      edge.yTop = a.y;
      edge.yEnd = b.y;
      edge.dx = static_cast<int64_t>(b.x) - a.x;
      edge.dy = static_cast<int64_t>(b.y) - a.y;
      edge.d = edge.dy;
      int64_t rise = edge.dx;
      edge.stepWhole = rise / edge.d;
      edge.stepRest = rise % edge.d;
      if (edge.stepRest < 0) {
        edge.stepRest += edge.d;
        --edge.stepWhole;
      }
      yMin = std::min(yMin, edge.yTop);
      yMax = std::max(yMax, edge.yEnd);
    }
  }
  int64_t y = std::max<int64_t>(bounds.top, yMin);
  const int64_t rowEnd = std::min<int64_t>(bounds.bottom, yMax);
  if (y >= rowEnd) return true;
  std::sort(edges.get(), edges.get() + edgeCount, [](const Edge& a, const Edge& b) { return a.yTop < b.yTop; });

  // All memory is taken before the first row, so a failure emits nothing.
  std::vector<Edge*> active;
  std::vector<int32_t> runs;
  try {
    active.reserve(edgeCount);
    runs.reserve(edgeCount + 2);
  } catch (const std::bad_alloc&) {
    return false;
  }
  size_t next = 0;
  size_t groups = 0;
  const int64_t left = bounds.left, right = bounds.right;
  while (y < rowEnd) {
    active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->yEnd <= y; }),
                 active.end());
    for (; next < edgeCount && edges[next].yTop <= y; ++next) {
      Edge& edge = edges[next];
      if (edge.yEnd <= y) continue;
      MoveTo(edge, y);
      active.push_back(&edge);
    }
    if (active.empty()) {
      if (next == edgeCount) break;
      y = edges[next].yTop;
      continue;
    }
    // Insertion sort: the order rarely changes from one row to the next.
    for (size_t i = 1; i < active.size(); ++i) {
      Edge* edge = active[i];
      size_t j = i;
      for (; j > 0 && active[j - 1]->c > edge->c; --j) active[j] = active[j - 1];
      active[j] = edge;
    }
    runs.clear();
    int winding = 0;
    bool inside = false;
    int64_t start = 0;
    for (const Edge* edge : active) {
      winding += edge->dir;
      bool now = fillMode == ALTERNATE ? (winding & 1) != 0 : winding != 0;
      if (now && !inside) {
        start = edge->c;
      } else if (!now && inside) {
        int64_t a = std::max(start, left), b = std::min(edge->c, right);
        if (a < b) {
          if (!runs.empty() && runs.back() >= a) {
            runs.back() = static_cast<int32_t>(std::max<int64_t>(runs.back(), b));
          } else {
            runs.push_back(static_cast<int32_t>(a));
            runs.push_back(static_cast<int32_t>(b));
          }
        }
      }
      inside = now;
    }
    int64_t below = y + 1;
    if (grouped) {
      below = rowEnd;
      if (next < edgeCount) below = std::min(below, edges[next].yTop);
      for (const Edge* edge : active) {
        below = std::min(below, edge->yEnd);
        int64_t steady = SteadyRows(*edge);
        if (steady < below - y) below = y + steady;
      }
    }
    if (++groups > maxGroups) return false;
    if (!emit(static_cast<int32_t>(y), static_cast<int32_t>(below), runs)) return false;
    if (below == y + 1) {
      for (Edge* edge : active) StepOneRow(*edge);
    } else {
      for (Edge* edge : active) {
        if (edge->dx != 0 && edge->yEnd > below) MoveTo(*edge, below);
      }
    }
    y = below;
  }
  return true;
}

}  // namespace

bool ScanPolygons(const POINT* points, const int* counts, int polygonCount, int fillMode, const RECT& bounds,
                  const SpanSink& sink) {
  return Scan(points, counts, polygonCount, fillMode, bounds, /*grouped=*/false, SIZE_MAX,
              [&sink](int32_t y, int32_t, const std::vector<int32_t>& runs) {
                for (size_t i = 0; i < runs.size(); i += 2) sink(Span{y, runs[i], runs[i + 1]});
                return true;
              });
}

bool ScanPolygonRows(const POINT* points, const int* counts, int polygonCount, int fillMode, const RECT& bounds,
                     size_t maxGroups, const RowRunSink& sink) {
  return Scan(points, counts, polygonCount, fillMode, bounds, /*grouped=*/true, maxGroups,
              [&sink](int32_t top, int32_t bottom, const std::vector<int32_t>& runs) {
                return sink(top, bottom, runs.data(), runs.size() / 2);
              });
}

}  // namespace raster
