// Text scenes: runs of text drawn with Win32 GDI calls only, from one source
// for Windows (to paint the reference images and answer the reference
// measurements) and for our platform (to be compared with them).
//
// A scene is a surface, an optional set-up of the DC (mapping mode, world
// transform, clip region) and a few runs. Each run draws one string with its
// own font and attributes, in its own ink and paper colours (TextInk(i),
// TextPaper(i) for run i), so that the pixels of every run can be told
// apart in the picture: the ink's pixels are the glyphs, underline and
// strike-out, the paper's pixels the opaque box or the background of the
// character cells. Fonts are drawn without antialiasing, so each glyph pixel
// is either the ink or untouched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene.h"

// One string drawn with ExtTextOutW at (x, y) in logical units.
struct TextRun {
  int x;
  int y;
  const WCHAR* text;  // null-terminated; the whole string is drawn
  const WCHAR* face;
  int points;      // size at 300 dpi: lfHeight = -HeightAt300Dpi(points) ...
  int height = 0;  // ... or, when points is 0, this lfHeight as it stands (logical units)
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int escapement = 0;  // tenths of a degree, given as both escapement and orientation
  UINT align = TA_LEFT | TA_TOP;
  UINT options = 0;          // ETO_OPAQUE, ETO_CLIPPED
  RECT rect = {0, 0, 0, 0};  // passed when options is not 0
  const INT* dx = nullptr;   // one advance per character, or null
  int extra = 0;             // SetTextCharacterExtra
  int backgroundMode = TRANSPARENT;
  // With TA_UPDATECP the current position is moved to (x, y) first, which
  // GDI then draws from in place of x and y; with continues set it is left
  // where the run before ended.
  bool continues = false;
};

struct TextScene {
  const char* name;  // also the reference image's file name, without ".png"
  int width;         // surface size in pixels
  int height;
  void (*setup)(HDC dc);  // mapping, transform or clip set before the runs; may be null
  const TextRun* runs;
  int runCount;
};

struct TextSceneGroup {
  const TextScene* scenes;
  int count;
};

extern const TextSceneGroup kTextScenes;  // text_scenes.cpp

// A measurement case: the font alone, selected in a plain memory DC.
struct TextMetricCase {
  const WCHAR* face;
  int points;  // at 300 dpi, as in TextRun
  int weight;
  bool italic;
};

// Every face and style at sizes from 6 to 72 points.
std::vector<TextMetricCase> TextMetricCases();

// The colours of run `index`: its glyphs and its background. Distinct for
// the first kTextRunColours runs of a scene, and none is white.
constexpr int kTextRunColours = 12;
COLORREF TextInk(int index);
COLORREF TextPaper(int index);

// The em height in pixels of a size in points at 300 dpi: MulDiv(points,
// 300, 72), rounded as MulDiv rounds. A font of that size has lfHeight set
// to its negative.
int HeightAt300Dpi(int points);

// Draws `scene` on `dc`. When `facts` is not null, appends the lines of
// what the GDI answers for each run (see text_facts.h): the selected font's
// face, metrics, the string's extent and character widths, measured just
// before the run is drawn, and what ExtTextOutW answered and where the
// current position stands after it.
void DrawTextScene(HDC dc, const TextScene& scene, std::vector<std::string>* facts);

// Draws `scene` as RenderScene draws a scene (scene_surface.h), with the
// facts as DrawTextScene gives them. False when the surface cannot be made.
bool RenderTextScene(const TextScene& scene, std::vector<uint32_t>* pixels, std::vector<std::string>* facts);
