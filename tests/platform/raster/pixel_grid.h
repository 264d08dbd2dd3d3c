// Pixel pictures for the raster tests: a small window of pixels written as
// rows of '#' (painted) and '.' (not painted).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "raster/polygon_scan.h"
#include "raster/region.h"

namespace raster_test {

// The window x0 <= x < x0 + width, y0 <= y < y0 + height.
struct Window {
  int32_t x0;
  int32_t y0;
  int32_t width;
  int32_t height;
};

// Paints the spans into the window's picture. Fails the current test when a
// pixel is painted twice or a span lies outside the window.
std::vector<std::string> Picture(const std::vector<raster::Span>& spans, const Window& window);
std::vector<std::string> Picture(const raster::Region& region, const Window& window);

// The spans of a scan over the window (which is also the bounds).
std::vector<raster::Span> Scan(const std::vector<POINT>& points, const std::vector<int>& counts, int fillMode,
                               const Window& window);

// An independent reference for the fill rules: the winding number of a
// point just right of the point (x, y), from every edge covering row y
// (top row in, bottom row out), worked out exactly in integers. For
// coordinates below 2^30.
bool ReferenceInside(const std::vector<POINT>& points, const std::vector<int>& counts, int fillMode, int x, int y);

// Checks the region's canonical form: bands in order, rects of a band
// sorted and not touching, no two touching bands with the same rects.
bool IsCanonical(const raster::Region& region);

}  // namespace raster_test
