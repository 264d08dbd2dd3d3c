// Metafile scenes: a drawing recorded on a metafile DC, or metafile bytes
// written by code, played with PlayEnhMetaFile into a scene surface at a
// destination rectangle. The same source builds for Windows and for our
// platform. The Windows build, run on the reference GDI, records each
// drawing there and stores the metafile's bytes (expected/<name>.emf) and the
// picture its own PlayEnhMetaFile paints from them (expected/<name>.png); our
// test plays the stored bytes with our PlayEnhMetaFile and compares. Both
// sides play the same bytes, so the comparison tests the player alone.
#pragma once

#include <cstdint>
#include <vector>

#include "scene.h"

struct MetafileScene {
  const char* name;  // the stored files' name, without ".emf" or ".png"
  int width;         // surface size in pixels
  int height;
  RECT destination;  // PlayEnhMetaFile's rectangle, in the surface's pixels
  // The frame given to CreateEnhMetaFileW, in pixels of the reference DC
  // (turned into 0.01 mm with that DC's size in pixels and millimetres when
  // recording); without one the recording GDI makes the frame from the
  // picture's bounds.
  bool framed;
  RECT framePixels;
  void (*record)(HDC dc);            // draws on the metafile DC; null for a written scene
  std::vector<uint8_t> (*write)();   // the bytes of a written scene; null for a recorded one
  const SceneTolerance* tolerances;  // may be null; areas in the surface's pixels
  int toleranceCount;
};

struct MetafileSceneGroup {
  const MetafileScene* scenes;
  int count;
};

extern const MetafileSceneGroup kMetafileScenes;  // metafile_scenes.cpp

// The scene as a plain scene of its surface's size, for the comparison and
// its report (the draw function is null: the picture comes from a playing).
Scene AsScene(const MetafileScene& scene);

// Records a recorded scene's drawing on a metafile DC made on a reference DC
// (a memory DC compatible with the screen) and stores the metafile's bytes
// in `bytes`, with the unused units after each font name's null cleared (the
// reference GDI leaves them uninitialised). Returns false, leaving `bytes`
// empty, when the scene is a written one or a call fails.
bool RecordMetafileScene(const MetafileScene& scene, std::vector<uint8_t>* bytes);

// Makes a metafile handle of `bytes` (SetEnhMetaFileBits), plays it with
// PlayEnhMetaFile onto a white scene surface at the scene's destination
// rectangle and stores the surface's pixels as RenderSurface does. Returns
// false, leaving `pixels` empty, when the bytes make no metafile or the
// surface cannot be made; `played` receives PlayEnhMetaFile's answer.
bool PlayMetafileScene(const MetafileScene& scene, const std::vector<uint8_t>& bytes, std::vector<uint32_t>* pixels,
                       bool* played);
