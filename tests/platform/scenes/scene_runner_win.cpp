// Paints every scene on the GDI it runs on and writes each one's pixels as
// <folder>/<scene name>.png. Built for Windows to make the reference images.
#include <cstdio>
#include <string>
#include <vector>

#include "scene.h"
#include "scene_surface.h"
#include "stored_png.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: scene_runner <output folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  int failures = 0;
  for (int g = 0; g < kSceneGroupCount; ++g) {
    for (int i = 0; i < kSceneGroups[g]->count; ++i) {
      const Scene& scene = kSceneGroups[g]->scenes[i];
      std::vector<uint32_t> pixels;
      std::vector<uint8_t> png;
      if (!RenderScene(scene, &pixels) || !EncodeStoredPng(scene.width, scene.height, pixels, &png)) {
        std::fprintf(stderr, "%s: cannot draw\n", scene.name);
        ++failures;
        continue;
      }
      const std::string path = folder + "/" + scene.name + ".png";
      FILE* file = std::fopen(path.c_str(), "wb");
      if (file == nullptr || std::fwrite(png.data(), 1, png.size(), file) != png.size()) {
        std::fprintf(stderr, "%s: cannot write\n", path.c_str());
        ++failures;
      }
      if (file != nullptr) std::fclose(file);
      std::printf("%s (%u bytes)\n", scene.name, static_cast<unsigned>(png.size()));
    }
  }
  return failures == 0 ? 0 : 1;
}
