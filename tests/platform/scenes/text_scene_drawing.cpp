// Draws the runs of a text scene and measures what the GDI answers for each.
#include "scene_surface.h"
#include "text_facts.h"
#include "text_scene.h"

namespace {

// Dark inks and light papers, each different from the others and from
// white, so that a pixel's colour names its run and its part.
const COLORREF kInks[kTextRunColours] = {
    RGB(0, 0, 0),    RGB(160, 0, 0),  RGB(0, 110, 0),  RGB(0, 0, 170),  RGB(130, 0, 130), RGB(0, 100, 110),
    RGB(120, 80, 0), RGB(80, 80, 80), RGB(200, 60, 0), RGB(60, 0, 200), RGB(0, 140, 60),  RGB(140, 0, 60),
};
const COLORREF kPapers[kTextRunColours] = {
    RGB(255, 230, 150), RGB(190, 230, 255), RGB(210, 255, 200), RGB(255, 205, 215),
    RGB(230, 215, 255), RGB(200, 245, 240), RGB(245, 245, 190), RGB(225, 225, 225),
    RGB(255, 215, 180), RGB(205, 210, 255), RGB(215, 240, 170), RGB(250, 200, 245),
};

int Length(const WCHAR* text) {
  int count = 0;
  while (text[count]) ++count;
  return count;
}

HFONT CreateRunFont(const TextRun& run) {
  LOGFONTW log = {};
  log.lfHeight = run.points > 0 ? -HeightAt300Dpi(run.points) : run.height;
  log.lfEscapement = run.escapement;
  log.lfOrientation = run.escapement;
  log.lfWeight = run.weight;
  log.lfItalic = run.italic ? 1 : 0;
  log.lfUnderline = run.underline ? 1 : 0;
  log.lfStrikeOut = run.strikeOut ? 1 : 0;
  log.lfCharSet = ANSI_CHARSET;
  log.lfQuality = NONANTIALIASED_QUALITY;
  for (int i = 0; i < LF_FACESIZE - 1 && run.face[i]; ++i) log.lfFaceName[i] = run.face[i];
  return CreateFontIndirectW(&log);
}

}  // namespace

COLORREF TextInk(int index) { return kInks[index % kTextRunColours]; }
COLORREF TextPaper(int index) { return kPapers[index % kTextRunColours]; }

int HeightAt300Dpi(int points) { return (points * 300 + 36) / 72; }

void DrawTextScene(HDC dc, const TextScene& scene, std::vector<std::string>* facts) {
  if (scene.setup) scene.setup(dc);
  for (int i = 0; i < scene.runCount; ++i) {
    const TextRun& run = scene.runs[i];
    HFONT font = CreateRunFont(run);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, TextInk(i));
    SetBkColor(dc, TextPaper(i));
    SetBkMode(dc, run.backgroundMode);
    SetTextAlign(dc, run.align);
    SetTextCharacterExtra(dc, run.extra);
    if ((run.align & TA_UPDATECP) && !run.continues) MoveToEx(dc, run.x, run.y, nullptr);

    const std::string key = std::string(scene.name) + "/" + std::to_string(i);
    if (facts) AppendFontFacts(dc, key, run.text, facts);
    const BOOL drawn = ExtTextOutW(dc, run.x, run.y, run.options, run.options ? &run.rect : nullptr, run.text,
                                   static_cast<UINT>(Length(run.text)), run.dx);
    if (facts) {
      POINT position = {0, 0};
      GetCurrentPositionEx(dc, &position);
      facts->push_back(key + " drawn: " + std::to_string(drawn) + " position=" + std::to_string(position.x) + "," +
                       std::to_string(position.y));
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
}

bool RenderTextScene(const TextScene& scene, std::vector<uint32_t>* pixels, std::vector<std::string>* facts) {
  return RenderSurface(
      scene.width, scene.height, [&](HDC dc) { DrawTextScene(dc, scene, facts); }, pixels);
}
