#include "pixel_grid.h"

#include <gtest/gtest.h>

#include <utility>

namespace raster_test {

std::vector<std::string> Picture(const std::vector<raster::Span>& spans, const Window& window) {
  std::vector<std::string> rows(window.height, std::string(window.width, '.'));
  for (const raster::Span& s : spans) {
    bool inside = s.y >= window.y0 && s.y < window.y0 + window.height && s.x0 >= window.x0 && s.x0 < s.x1 &&
                  s.x1 <= window.x0 + window.width;
    EXPECT_TRUE(inside) << "span y=" << s.y << " x=" << s.x0 << ".." << s.x1;
    if (!inside) continue;
    for (int32_t x = s.x0; x < s.x1; ++x) {
      char& pixel = rows[s.y - window.y0][x - window.x0];
      EXPECT_EQ(pixel, '.') << "pixel painted twice at " << x << "," << s.y;
      pixel = '#';
    }
  }
  return rows;
}

std::vector<std::string> Picture(const raster::Region& region, const Window& window) {
  std::vector<std::string> rows(window.height, std::string(window.width, '.'));
  for (int32_t y = 0; y < window.height; ++y) {
    for (int32_t x = 0; x < window.width; ++x) {
      if (region.Contains(window.x0 + x, window.y0 + y)) rows[y][x] = '#';
    }
  }
  return rows;
}

std::vector<raster::Span> Scan(const std::vector<POINT>& points, const std::vector<int>& counts, int fillMode,
                               const Window& window) {
  std::vector<raster::Span> spans;
  RECT bounds{window.x0, window.y0, window.x0 + window.width, window.y0 + window.height};
  EXPECT_TRUE(raster::ScanPolygons(points.data(), counts.data(), static_cast<int>(counts.size()), fillMode, bounds,
                                   [&spans](const raster::Span& s) { spans.push_back(s); }));
  return spans;
}

bool ReferenceInside(const std::vector<POINT>& points, const std::vector<int>& counts, int mode, int x, int y) {
  const int64_t px = x, py = y;
  int winding = 0;
  size_t base = 0;
  for (int count : counts) {
    for (int i = 0; count >= 2 && i < count; ++i) {
      POINT a = points[base + i], b = points[base + (i + 1) % count];
      int64_t xa = a.x, ya = a.y, xb = b.x, yb = b.y;
      int dir = yb > ya ? 1 : -1;
      if (ya > yb) {
        std::swap(ya, yb);
        std::swap(xa, xb);
      }
      if (!(ya <= py && py < yb)) continue;
      // crossing x = xa + (py - ya) (xb - xa) / (yb - ya) <= px
      if ((py - ya) * (xb - xa) <= (px - xa) * (yb - ya)) winding += dir;
    }
    base += count;
  }
  return mode == ALTERNATE ? (winding % 2) != 0 : winding != 0;
}

bool IsCanonical(const raster::Region& region) {
  const std::vector<RECT>& rects = region.Rects();
  size_t bandStart = 0;
  size_t previousStart = 0, previousEnd = 0;
  while (bandStart < rects.size()) {
    size_t end = bandStart;
    while (end < rects.size() && rects[end].top == rects[bandStart].top) ++end;
    for (size_t i = bandStart; i < end; ++i) {
      const RECT& r = rects[i];
      if (r.left >= r.right || r.top >= r.bottom || r.bottom != rects[bandStart].bottom) return false;
      if (i > bandStart && rects[i - 1].right >= r.left) return false;
    }
    if (bandStart > 0) {
      const RECT& above = rects[previousStart];
      if (above.bottom > rects[bandStart].top) return false;
      if (above.bottom == rects[bandStart].top && previousEnd - previousStart == end - bandStart) {
        bool same = true;
        for (size_t i = 0; i < end - bandStart; ++i) {
          same = same && rects[previousStart + i].left == rects[bandStart + i].left &&
                 rects[previousStart + i].right == rects[bandStart + i].right;
        }
        if (same) return false;
      }
    }
    previousStart = bandStart;
    previousEnd = end;
    bandStart = end;
  }
  return true;
}

}  // namespace raster_test
