// Compares a scene's pixels with its reference image, under the scene's
// tolerances, and describes the differences for a person to read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene.h"

struct SceneComparison {
  bool matches;        // no difference outside the tolerated areas, and none
                       // of those areas over its allowance
  int differing;       // pixels that differ, in all
  int unexplained;     // of those, pixels outside every tolerated area
  std::string report;  // empty when nothing differs
};

// Compares `actual` with `expected`, both scene.width x scene.height pixels
// as 0x00RRGGBB. A differing pixel counts against the first of the scene's
// tolerances whose area holds it. When anything differs the report gives
// the counts, each tolerance with its reason, a map of the surface (one
// character a pixel: '.' same, 'X' different, 'x' different inside a
// tolerated area) and the first differing pixels with both colours.
// Vectors of the wrong size never match, and the report says so.
SceneComparison CompareScenePixels(const Scene& scene, const std::vector<uint32_t>& expected,
                                   const std::vector<uint32_t>& actual);
