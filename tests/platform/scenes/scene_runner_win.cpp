// Paints every scene on the GDI it runs on and writes each one's pixels as
// <folder>/<scene name>.png, and what that GDI answers about text (the text
// scenes' runs and the metric cases) as <folder>/text_metrics.txt. Each
// metafile scene is recorded there (or written by code), its bytes written as
// <folder>/<scene name>.emf for a recorded one, and the picture that GDI plays
// from those bytes as <folder>/<scene name>.png. Built for Windows to make
// the reference data.
#include <cstdio>
#include <string>
#include <vector>

#include "metafile_scene.h"
#include "scene.h"
#include "scene_surface.h"
#include "stored_png.h"
#include "text_facts.h"
#include "text_scene.h"

namespace {

bool WriteImage(const std::string& folder, const char* name, int width, int height,
                const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> png;
  if (!EncodeStoredPng(width, height, pixels, &png)) return false;
  const std::string path = folder + "/" + name + ".png";
  FILE* file = std::fopen(path.c_str(), "wb");
  const bool written = file != nullptr && std::fwrite(png.data(), 1, png.size(), file) == png.size();
  if (file != nullptr && std::fclose(file) != 0) return false;
  if (written) std::printf("%s (%u bytes)\n", name, static_cast<unsigned>(png.size()));
  return written;
}

bool WriteBytes(const std::string& folder, const char* name, const std::vector<uint8_t>& bytes) {
  const std::string path = folder + "/" + name + ".emf";
  FILE* file = std::fopen(path.c_str(), "wb");
  const bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (file != nullptr && std::fclose(file) != 0) return false;
  return written;
}

// Records (or writes) a metafile scene, stores a recorded one's bytes and
// writes the picture played from them.
bool WriteMetafileScene(const std::string& folder, const MetafileScene& scene) {
  std::vector<uint8_t> bytes;
  if (scene.write != nullptr) {
    bytes = scene.write();
  } else if (!RecordMetafileScene(scene, &bytes) || !WriteBytes(folder, scene.name, bytes)) {
    return false;
  }
  std::vector<uint32_t> pixels;
  bool played = false;
  if (!PlayMetafileScene(scene, bytes, &pixels, &played)) return false;
  if (!played) std::printf("%s: PlayEnhMetaFile answered FALSE\n", scene.name);
  return WriteImage(folder, scene.name, scene.width, scene.height, pixels);
}

}  // namespace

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
      if (!RenderScene(scene, &pixels) || !WriteImage(folder, scene.name, scene.width, scene.height, pixels)) {
        std::fprintf(stderr, "%s: cannot draw or write\n", scene.name);
        ++failures;
      }
    }
  }

  for (int i = 0; i < kMetafileScenes.count; ++i) {
    if (!WriteMetafileScene(folder, kMetafileScenes.scenes[i])) {
      std::fprintf(stderr, "%s: cannot record, play or write\n", kMetafileScenes.scenes[i].name);
      ++failures;
    }
  }

  std::vector<std::string> facts;
  for (int i = 0; i < kTextScenes.count; ++i) {
    const TextScene& scene = kTextScenes.scenes[i];
    std::vector<uint32_t> pixels;
    if (!RenderTextScene(scene, &pixels, &facts) ||
        !WriteImage(folder, scene.name, scene.width, scene.height, pixels)) {
      std::fprintf(stderr, "%s: cannot draw or write\n", scene.name);
      ++failures;
    }
  }
  const std::vector<std::string> metrics = MeasureTextMetricCases();
  facts.insert(facts.end(), metrics.begin(), metrics.end());
  const std::vector<std::string> header = {
      "What the reference GDI answers about text: for each run of the text scenes (<scene>/<run>), measured",
      "just before it is drawn, and for each metric case (metric/<face>/<points>pt/<style>, at 300 dpi).",
      "Written by scripts/make-reference-images.sh; compared by text_scene_test.",
  };
  if (metrics.empty() || !WriteTextFacts(folder + "/text_metrics.txt", header, facts)) {
    std::fprintf(stderr, "text_metrics.txt: cannot measure or write\n");
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
