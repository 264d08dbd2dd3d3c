// Draws a scene on a fresh white surface and reads its pixels back. Shared by
// the Windows runner and the test on our platform, so that both start from
// the same surface.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "scene.h"

// Draws `scene` on a white 32-bit top-down DIB section of the scene's size,
// selected into a memory DC made with CreateCompatibleDC(NULL), and stores
// its pixels row by row as 0x00RRGGBB in `pixels` (the unused top byte is
// cleared). Returns false, leaving `pixels` empty, when the DC or the DIB
// section cannot be made.
bool RenderScene(const Scene& scene, std::vector<uint32_t>* pixels);

// The same for any drawing: `draw` paints on the DC of a width x height
// surface, which is at most 1024 pixels each way.
bool RenderSurface(int width, int height, const std::function<void(HDC)>& draw, std::vector<uint32_t>* pixels);
