// The calls with which bridge mode and the player draw one run of text, as
// the call trace writes them, and the text state of a DC they must leave as
// they found it.
#pragma once

#include <stdio.h>

#include <string>
#include <vector>

#include "gdi_trace.h"
#include "windows.h"

// A font for the text tests, and how the trace writes it.
inline LOGFONTW TestFont() {
  LOGFONTW font = {};
  font.lfHeight = -40;
  font.lfEscapement = 900;
  font.lfOrientation = 900;
  font.lfWeight = FW_BOLD;
  font.lfItalic = 1;
  const char16_t face[] = u"DejaVu Sans";
  for (size_t i = 0; i < sizeof(face) / sizeof(face[0]); ++i) font.lfFaceName[i] = face[i];
  return font;
}
inline const std::string kTestFont =
    "font{height=-40, width=0, escapement=900, weight=700, italic=1, face=\"DejaVu Sans\"}";

// The background mode, text alignment, text colour and font of a DC.
struct TextState {
  int bkMode;
  UINT align;
  COLORREF color;
  HGDIOBJ font;
  bool operator==(const TextState&) const = default;
};

inline TextState TextStateOf(HDC dc) {
  return {GetBkMode(dc), GetTextAlign(dc), GetTextColor(dc), GetCurrentObject(dc, OBJ_FONT)};
}

inline std::string Hex(unsigned value) {
  char text[16];
  snprintf(text, sizeof(text), "0x%08X", value);
  return text;
}

// The whole run: a transparent background, baseline and left alignment
// without the current position (24), the text colour, the font made and
// selected; then `drawing`; then the DC's font, text colour, alignment and
// background mode of `before` put back, in this order.
inline std::vector<std::string> TextCalls(COLORREF color, const std::string& font,
                                          const std::vector<std::string>& drawing, const TextState& before) {
  std::vector<std::string> calls = {"SetBkMode(mode=1)", "SetTextAlign(align=0x00000018)",
                                    "SetTextColor(color=" + Hex(color) + ")", "SelectObject(object=" + font + ")"};
  calls.insert(calls.end(), drawing.begin(), drawing.end());
  calls.push_back("SelectObject(object=" + gditrace::Describe(before.font) + ")");
  calls.push_back("SetTextColor(color=" + Hex(before.color) + ")");
  calls.push_back("SetTextAlign(align=" + Hex(before.align) + ")");
  calls.push_back("SetBkMode(mode=" + std::to_string(before.bkMode) + ")");
  return calls;
}

// The ExtTextOutW call of a run: no options, no rectangle, `dx` the
// advances as the trace writes them ("[10,-2,0]") or empty for none.
inline std::string ExtTextOutCall(int x, int y, const std::string& text, int count, const std::string& dx) {
  std::string call = "ExtTextOutW(x=" + std::to_string(x) + ", y=" + std::to_string(y) +
                     ", options=0x00000000, rect=NULL, text=\"" + text + "\", count=" + std::to_string(count);
  if (!dx.empty()) call += ", dx=" + dx;
  return call + ")";
}

// A DC's text state changed from its defaults, so that what is put back is
// seen to be the DC's own: opaque background, right and bottom alignment,
// a green text colour.
inline void SetOtherTextState(HDC dc) {
  SetBkMode(dc, OPAQUE);
  SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
  SetTextColor(dc, RGB(0, 160, 0));
}
