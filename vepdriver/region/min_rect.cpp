// QM_GetRgnMinRect: a large rectangle wholly inside a region.
//
// The region is cut into horizontal bands at the heights of its vertices.
// Inside one band every edge is a straight piece spanning the band, so the
// x ranges that are inside over the band's whole height are exact (the
// inner bounds of the edges pairing up around each inside span, rounded
// inwards). The largest rectangle made of whole bands and whole columns
// between those bounds is then found with the histogram method, row by
// row. For a rectilinear region every candidate for the largest inscribed
// rectangle has its sides on vertex coordinates, so this finds the largest
// one; for other regions the bands are also cut at evenly spaced heights,
// so that a rectangle can use the wide end of a narrowing band. Regions
// with very many vertex heights or bounds are looked at
// through fewer, merged bands and columns: the answer still lies inside,
// but may be smaller than the largest.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "region/region_edges.h"
#include "region/region_paths.h"
#include "vepdriver.h"

namespace {

// Limits of the search grid: wider for rectilinear regions, where the
// answer is exact within them, than for slanted ones, which get the extra
// evenly spaced bands anyway.
constexpr size_t kMaxBandsRectilinear = 1024, kMaxColumnsRectilinear = 4096;
constexpr size_t kMaxBandsSlanted = 256, kMaxColumnsSlanted = 1024;
constexpr int64_t kSlantedSteps = 64;

struct Span {
  int64_t left, right;
};

// Inside spans over the band [ya, yb] from the edges active in it.
void BandSpans(std::vector<const region::RegionEdge*>& active, int64_t ya, int64_t yb, std::vector<Span>& out) {
  out.clear();
  const long double mid = (static_cast<long double>(ya) + static_cast<long double>(yb)) / 2;
  std::sort(active.begin(), active.end(), [mid](const region::RegionEdge* a, const region::RegionEdge* b) {
    return region::XAt(*a, mid) < region::XAt(*b, mid);
  });
  int winding = 0;
  int64_t left = 0;
  for (const region::RegionEdge* e : active) {
    const int before = winding;
    winding += e->winding;
    if (before == 0 && winding != 0) {
      left = std::max(region::CeilXAt(*e, ya), region::CeilXAt(*e, yb));
    } else if (before != 0 && winding == 0) {
      const int64_t right = std::min(region::FloorXAt(*e, ya), region::FloorXAt(*e, yb));
      if (right > left) {
        if (!out.empty() && out.back().right >= left)
          out.back().right = std::max(out.back().right, right);
        else
          out.push_back({left, right});
      }
    }
  }
}

void IntersectSpans(const std::vector<Span>& a, const std::vector<Span>& b, std::vector<Span>& out) {
  out.clear();
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const int64_t l = std::max(a[i].left, b[j].left), r = std::min(a[i].right, b[j].right);
    if (r > l) out.push_back({l, r});
    if (a[i].right < b[j].right)
      ++i;
    else
      ++j;
  }
}

// Keeps at most limit + 1 of the sorted values, evenly chosen, first and last kept.
void Thin(std::vector<int64_t>& values, size_t limit) {
  if (values.size() <= limit + 1) return;
  std::vector<int64_t> kept;
  kept.reserve(limit + 1);
  for (size_t i = 0; i <= limit; ++i) kept.push_back(values[i * (values.size() - 1) / limit]);
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  values.swap(kept);
}

}  // namespace

namespace {

BOOL FindInsideRect(const QM_ClipRgn* chain, CRect* rect) {
  region::RegionPaths area;
  if (!region::ChainRegion(chain, area) || area.empty()) return FALSE;
  if (region::IsSingleRectRegion(area)) {
    RECT box;
    region::RegionBounds(area, box);
    if (rect != nullptr) *rect = box;
    return TRUE;
  }
  std::vector<region::RegionEdge> edges = region::EdgesOf(area);
  std::sort(edges.begin(), edges.end(), [](const auto& a, const auto& b) { return a.y0 < b.y0; });
  std::vector<int64_t> heights;
  heights.reserve(edges.size() * 2);
  for (const auto& e : edges) {
    heights.push_back(e.y0);
    heights.push_back(e.y1);
  }
  std::sort(heights.begin(), heights.end());
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
  if (heights.size() < 2) return FALSE;
  // Slanted edges narrow a band's inside spans towards one end; finer bands
  // let a rectangle use the wide end.
  const bool slanted = std::any_of(edges.begin(), edges.end(), [](const auto& e) { return e.x0 != e.x1; });
  if (slanted) {
    const int64_t low = heights.front(), high = heights.back();
    for (int64_t i = 1; i < kSlantedSteps; ++i) heights.push_back(low + (high - low) * i / kSlantedSteps);
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
  }
  std::vector<int64_t> bounds = heights;
  Thin(bounds, slanted ? kMaxBandsSlanted : kMaxBandsRectilinear);

  // Inside spans of every merged band: the common part of its thin bands.
  std::vector<std::vector<Span>> bands(bounds.size() - 1);
  std::vector<const region::RegionEdge*> active;
  std::vector<Span> thin, merged;
  size_t nextEdge = 0, band = 0;
  bool bandStarted = false;
  for (size_t h = 0; h + 1 < heights.size(); ++h) {
    const int64_t ya = heights[h], yb = heights[h + 1];
    active.erase(std::remove_if(active.begin(), active.end(), [ya](const auto* e) { return e->y1 <= ya; }),
                 active.end());
    while (nextEdge < edges.size() && edges[nextEdge].y0 <= ya) {
      if (edges[nextEdge].y1 > ya) active.push_back(&edges[nextEdge]);
      ++nextEdge;
    }
    BandSpans(active, ya, yb, thin);
    if (!bandStarted) {
      bands[band] = thin;
      bandStarted = true;
    } else {
      IntersectSpans(bands[band], thin, merged);
      bands[band].swap(merged);
    }
    if (yb == bounds[band + 1]) {
      ++band;
      bandStarted = false;
    }
  }

  std::vector<int64_t> columns;
  for (const auto& spans : bands)
    for (const Span& s : spans) {
      columns.push_back(s.left);
      columns.push_back(s.right);
    }
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  if (columns.size() < 2) return FALSE;
  Thin(columns, slanted ? kMaxColumnsSlanted : kMaxColumnsRectilinear);

  // Histogram method: height[c] is how far up from the current band's
  // bottom column c stays inside.
  const size_t nc = columns.size() - 1;
  std::vector<int64_t> height(nc, 0);
  std::vector<size_t> stack;
  long double bestArea = 0;
  RECT best{0, 0, 0, 0};
  for (size_t b = 0; b < bands.size(); ++b) {
    const int64_t bandHeight = bounds[b + 1] - bounds[b];
    size_t s = 0;
    for (size_t c = 0; c < nc; ++c) {
      while (s < bands[b].size() && bands[b][s].right < columns[c + 1]) ++s;
      const bool inside = s < bands[b].size() && bands[b][s].left <= columns[c];
      height[c] = inside ? height[c] + bandHeight : 0;
    }
    stack.clear();
    for (size_t c = 0; c <= nc; ++c) {
      const int64_t h = c < nc ? height[c] : 0;
      while (!stack.empty() && height[stack.back()] >= h) {
        const int64_t top = height[stack.back()];
        stack.pop_back();
        const size_t first = stack.empty() ? 0 : stack.back() + 1;
        const long double area = static_cast<long double>(top) * static_cast<long double>(columns[c] - columns[first]);
        if (top > 0 && area > bestArea) {
          bestArea = area;
          best = RECT{static_cast<LONG>(columns[first]), static_cast<LONG>(bounds[b + 1] - top),
                      static_cast<LONG>(columns[c]), static_cast<LONG>(bounds[b + 1])};
        }
      }
      stack.push_back(c);
    }
  }
  if (bestArea <= 0) return FALSE;
  if (rect != nullptr) *rect = best;
  return TRUE;
}

}  // namespace

namespace VEPDriver {

BOOL QM_GetRgnMinRect(const QM_ClipRgn* chain, CRect* rect) {
  try {
    return FindInsideRect(chain, rect);
  } catch (...) {  // out of memory in a container: no rectangle
    return FALSE;
  }
}

}  // namespace VEPDriver
