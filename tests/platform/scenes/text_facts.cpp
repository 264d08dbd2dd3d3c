#include "text_facts.h"

#include <cstdio>
#include <fstream>

#include "text_scene.h"

namespace {

// Faces are ASCII in the cases; anything else is written as \uXXXX so that
// the file stays plain ASCII.
std::string Narrow(const WCHAR* text) {
  std::string out;
  for (; *text; ++text) {
    const unsigned unit = static_cast<unsigned>(*text);
    if (unit >= 0x20 && unit < 0x7F && unit != '"' && unit != '\\') {
      out += static_cast<char>(unit);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\u%04X", unit);
      out += escaped;
    }
  }
  return out;
}

std::string MetricsLine(const std::string& key, const TEXTMETRICW& m) {
  char line[512];
  std::snprintf(
      line, sizeof(line),
      "%s metrics: height=%ld ascent=%ld descent=%ld internalLeading=%ld externalLeading=%ld "
      "aveCharWidth=%ld maxCharWidth=%ld weight=%ld overhang=%ld digitizedAspect=%ldx%ld "
      "chars=%u..%u default=%u break=%u italic=%u underlined=%u struckOut=%u pitchAndFamily=0x%02X "
      "charSet=%u",
      key.c_str(), static_cast<long>(m.tmHeight), static_cast<long>(m.tmAscent), static_cast<long>(m.tmDescent),
      static_cast<long>(m.tmInternalLeading), static_cast<long>(m.tmExternalLeading),
      static_cast<long>(m.tmAveCharWidth), static_cast<long>(m.tmMaxCharWidth), static_cast<long>(m.tmWeight),
      static_cast<long>(m.tmOverhang), static_cast<long>(m.tmDigitizedAspectX), static_cast<long>(m.tmDigitizedAspectY),
      static_cast<unsigned>(m.tmFirstChar), static_cast<unsigned>(m.tmLastChar), static_cast<unsigned>(m.tmDefaultChar),
      static_cast<unsigned>(m.tmBreakChar), static_cast<unsigned>(m.tmItalic), static_cast<unsigned>(m.tmUnderlined),
      static_cast<unsigned>(m.tmStruckOut), static_cast<unsigned>(m.tmPitchAndFamily),
      static_cast<unsigned>(m.tmCharSet));
  return line;
}

std::string WidthsLine(const std::string& key, const char* what, const std::vector<INT>& widths) {
  std::string line = key + " " + what + ":";
  for (INT w : widths) line += " " + std::to_string(w);
  return line;
}

const char* StyleName(const TextMetricCase& c) {
  if (c.weight >= FW_BOLD) return c.italic ? "bold-italic" : "bold";
  return c.italic ? "italic" : "regular";
}

}  // namespace

void AppendFontFacts(HDC dc, const std::string& key, const WCHAR* text, std::vector<std::string>* lines) {
  WCHAR face[LF_FACESIZE + 1] = {};
  const int faceAnswer = GetTextFaceW(dc, LF_FACESIZE + 1, face);
  lines->push_back(key + " face: \"" + Narrow(face) + "\" " + std::to_string(faceAnswer));

  TEXTMETRICW metrics = {};
  const BOOL metricsAnswer = GetTextMetricsW(dc, &metrics);
  lines->push_back(MetricsLine(key, metrics) + " answer=" + std::to_string(metricsAnswer));

  int count = 0;
  while (text[count]) ++count;
  SIZE extent = {0, 0};
  const BOOL extentAnswer = GetTextExtentPoint32W(dc, text, count, &extent);
  lines->push_back(key + " extent: " + std::to_string(extent.cx) + " " + std::to_string(extent.cy) + " " +
                   std::to_string(extentAnswer));

  std::vector<INT> widths;
  for (int i = 0; i < count; ++i) {
    INT width = 0;
    const UINT c = static_cast<UINT>(text[i]);
    if (!GetCharWidth32W(dc, c, c, &width)) width = -1;
    widths.push_back(width);
  }
  lines->push_back(WidthsLine(key, "widths", widths));
}

std::vector<std::string> MeasureTextMetricCases() {
  std::vector<std::string> lines;
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return lines;
  for (const TextMetricCase& c : TextMetricCases()) {
    LOGFONTW log = {};
    log.lfHeight = -HeightAt300Dpi(c.points);
    log.lfWeight = c.weight;
    log.lfItalic = c.italic ? 1 : 0;
    log.lfCharSet = ANSI_CHARSET;
    log.lfQuality = NONANTIALIASED_QUALITY;
    for (int i = 0; i < LF_FACESIZE - 1 && c.face[i]; ++i) log.lfFaceName[i] = c.face[i];
    HFONT font = CreateFontIndirectW(&log);
    HGDIOBJ old = SelectObject(dc, font);
    const std::string key = "metric/" + Narrow(c.face) + "/" + std::to_string(c.points) + "pt/" + StyleName(c);
    AppendFontFacts(dc, key, TEXT("Hamburgefonstiv 0123"), &lines);
    std::vector<INT> ascii(0x7F - 0x20, -1);
    if (!GetCharWidth32W(dc, 0x20, 0x7E, ascii.data())) ascii.assign(ascii.size(), -1);
    lines.push_back(WidthsLine(key, "ascii", ascii));
    SelectObject(dc, old);
    DeleteObject(font);
  }
  DeleteDC(dc);
  return lines;
}

std::string TextFactKey(const std::string& line) {
  const size_t colon = line.find(": ");
  return colon == std::string::npos ? line : line.substr(0, colon);
}

bool ReadTextFacts(const std::string& path, std::vector<std::string>* lines, std::string* error) {
  lines->clear();
  std::ifstream file(path);
  if (!file) {
    *error = "cannot open " + path;
    return false;
  }
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    lines->push_back(line);
  }
  if (file.bad()) {
    *error = "cannot read " + path;
    return false;
  }
  return true;
}

bool WriteTextFacts(const std::string& path, const std::vector<std::string>& header,
                    const std::vector<std::string>& lines) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = true;
  for (const std::string& line : header) written = written && std::fprintf(file, "# %s\n", line.c_str()) > 0;
  for (const std::string& line : lines) written = written && std::fprintf(file, "%s\n", line.c_str()) > 0;
  return std::fclose(file) == 0 && written;
}
