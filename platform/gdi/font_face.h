// Font files opened with FreeType: one FontFace per face of a file, opened
// once and kept for the life of the process (there are only as many as the
// system has faces), with the table values GDI's metrics are made from.
//
// Callers hold the text lock (gdi/text_lock.h).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdint.h>

#include <string>

namespace gdi {

struct FontFace {
  FT_Face face = nullptr;
  // From the head, hhea and OS/2 tables, in font units.
  int unitsPerEm = 2048;
  int winAscent = 0;   // OS/2 usWinAscent (hhea ascender without OS/2)
  int winDescent = 0;  // OS/2 usWinDescent, positive
  int hheaAscender = 0;
  int hheaDescender = 0;  // negative below the baseline
  int lineGap = 0;
  int avgCharWidth = 0;  // OS/2 xAvgCharWidth
  int bboxWidth = 0;     // head xMax - xMin
  int weightClass = 400;
  bool fixedPitch = false;
  bool symbol = false;         // a symbol cmap, as symbol fonts have
  uint32_t codePages = 1;      // OS/2 ulCodePageRange1 (bit 0: Latin 1)
  uint8_t pitchFamily = 0x20;  // FF_ROMAN, FF_SWISS, FF_MODERN, ... from the face's classification
  char16_t firstChar = 0x20;
  char16_t lastChar = 0xFF;
  int strikeoutSize = 0;  // OS/2 yStrikeoutSize and yStrikeoutPosition
  int strikeoutPosition = 0;
  int underlineSize = 0;  // post underlineThickness and underlinePosition
  int underlinePosition = 0;
};

// The face `index` of `file`, opened on first use; null when FreeType cannot
// open it or it has no outlines.
FontFace* OpenFace(const std::string& file, int index);

// The library the faces belong to (for rendering outlines).
FT_Library FontLibrary();

}  // namespace gdi
