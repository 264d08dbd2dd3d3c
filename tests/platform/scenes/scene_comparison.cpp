#include "scene_comparison.h"

#include <cstdio>

namespace {

int ToleranceIndex(const Scene& scene, int x, int y) {
  for (int i = 0; i < scene.toleranceCount; ++i) {
    const RECT& a = scene.tolerances[i].area;
    if (x >= a.left && x < a.right && y >= a.top && y < a.bottom) return i;
  }
  return -1;
}

void AppendFormat(std::string* out, const char* format, long a, long b = 0, long c = 0, long d = 0, long e = 0) {
  char line[160];
  std::snprintf(line, sizeof(line), format, a, b, c, d, e);
  *out += line;
}

}  // namespace

SceneComparison CompareScenePixels(const Scene& scene, const std::vector<uint32_t>& expected,
                                   const std::vector<uint32_t>& actual) {
  SceneComparison result = {false, 0, 0, {}};
  const size_t count = static_cast<size_t>(scene.width) * static_cast<size_t>(scene.height);
  if (scene.width <= 0 || scene.height <= 0 || expected.size() != count || actual.size() != count) {
    result.report = std::string(scene.name) + ": image sizes differ from the scene's " + std::to_string(scene.width) +
                    " x " + std::to_string(scene.height) + " (expected " + std::to_string(expected.size()) +
                    " pixels, got " + std::to_string(actual.size()) + ")\n";
    return result;
  }

  std::vector<int> perTolerance(static_cast<size_t>(scene.toleranceCount > 0 ? scene.toleranceCount : 0), 0);
  std::string map;
  std::string samples;
  int sampled = 0;
  for (int y = 0; y < scene.height; ++y) {
    for (int x = 0; x < scene.width; ++x) {
      size_t i = static_cast<size_t>(y) * static_cast<size_t>(scene.width) + static_cast<size_t>(x);
      uint32_t want = expected[i] & 0x00FFFFFFu;
      uint32_t got = actual[i] & 0x00FFFFFFu;
      if (want == got) {
        map += '.';
        continue;
      }
      ++result.differing;
      int tolerance = ToleranceIndex(scene, x, y);
      if (tolerance >= 0) {
        ++perTolerance[static_cast<size_t>(tolerance)];
        map += 'x';
      } else {
        ++result.unexplained;
        map += 'X';
      }
      if (sampled < 8) {
        AppendFormat(&samples, "  (%ld,%ld) expected #%06lX got #%06lX\n", x, y, static_cast<long>(want),
                     static_cast<long>(got));
        ++sampled;
      }
    }
    map += '\n';
  }

  result.matches = result.unexplained == 0;
  for (int i = 0; i < scene.toleranceCount; ++i)
    if (perTolerance[static_cast<size_t>(i)] > scene.tolerances[i].maxPixels) result.matches = false;
  if (result.differing == 0) return result;

  AppendFormat(&result.report, "%ld of %ld pixels differ, %ld outside tolerated areas\n", result.differing,
               static_cast<long>(count), result.unexplained);
  result.report.insert(0, std::string(scene.name) + ": ");
  for (int i = 0; i < scene.toleranceCount; ++i) {
    const SceneTolerance& t = scene.tolerances[i];
    AppendFormat(&result.report, "tolerated (%ld,%ld)-(%ld,%ld): ", t.area.left, t.area.top, t.area.right,
                 t.area.bottom);
    AppendFormat(&result.report, "%ld differ, at most %ld allowed: ", perTolerance[static_cast<size_t>(i)],
                 t.maxPixels);
    result.report += t.reason;
    result.report += '\n';
  }
  result.report += map;
  result.report += samples;
  return result;
}
