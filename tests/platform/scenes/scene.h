// A drawing scene: a small picture drawn with Win32 GDI calls only, so that
// the same source builds against the Windows SDK (to paint the reference
// image on a real GDI) and against our platform (to be compared with it).
#pragma once

#include <windows.h>

// An area where our pixels are allowed to differ from the reference, with
// the reason. Pixels outside every area of a scene must match exactly; inside
// an area at most maxPixels may differ.
struct SceneTolerance {
  RECT area;  // device pixels, right and bottom excluded
  int maxPixels;
  const char* reason;
};

struct Scene {
  const char* name;  // also the reference image's file name, without ".png"
  int width;         // surface size in pixels
  int height;
  void (*draw)(HDC dc);              // draws on a white 32-bit top-down DIB section
  const SceneTolerance* tolerances;  // may be null
  int toleranceCount;
};

struct SceneGroup {
  const Scene* scenes;
  int count;
};

// The scene groups, one per drawing topic; each is defined in the source
// named after it.
extern const SceneGroup kFillScenes;     // fill_scenes.cpp
extern const SceneGroup kLineScenes;     // line_scenes.cpp
extern const SceneGroup kRop2Scenes;     // rop2_scenes.cpp
extern const SceneGroup kBrushScenes;    // brush_scenes.cpp
extern const SceneGroup kPenScenes;      // pen_scenes.cpp
extern const SceneGroup kClipScenes;     // clip_scenes.cpp
extern const SceneGroup kStateScenes;    // state_scenes.cpp
extern const SceneGroup kMappingScenes;  // mapping_scenes.cpp
extern const SceneGroup kPathScenes;     // path_scenes.cpp
extern const SceneGroup kShapeScenes;    // shape_scenes.cpp
extern const SceneGroup kRandomScenes;   // random_scenes.cpp: the differential test
extern const SceneGroup kDepthScenes;    // depth_scenes.cpp
extern const SceneGroup kBlitScenes;     // blit_scenes.cpp

// Every group, in a fixed order; kSceneGroupCount entries.
extern const SceneGroup* const kSceneGroups[];
extern const int kSceneGroupCount;

#define SCENE_COUNT(table) static_cast<int>(sizeof(table) / sizeof((table)[0]))
