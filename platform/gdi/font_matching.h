// Choosing the face a logical font is drawn with, through the system's font
// configuration. A named face resolves to itself or to the face the
// configuration declares metric-compatible with it (Arial to Liberation
// Sans, ...); an empty or unknown name to the default face of the family
// lfPitchAndFamily asks for (a sans unless it asks for a roman or a fixed
// pitch face). Weight and italic pick the face's bold and italic members
// where the family has them, and say what must be synthesised otherwise.
//
// Callers hold the text lock (gdi/text_lock.h): the configuration is not
// safe to use from two threads at once.
#pragma once

#include <stdint.h>

#include <string>

#include "windows.h"

namespace gdi {

struct FaceChoice {
  std::string file;           // the face's font file
  int index = 0;              // the face within the file
  std::u16string family;      // the family the face belongs to
  std::u16string answerName;  // what GetTextFaceW answers for it
  bool embolden = false;      // bold asked for, the face is not bold
  bool oblique = false;       // italic asked for, the face is upright
};

// The face for `log`; false when the system offers no face at all (an
// empty configuration or no font files), in which case text draws nothing.
bool MatchFace(const LOGFONTW& log, FaceChoice& out);

// A face of the system that has a glyph for `codepoint`, preferring the
// weight and slant given; false when none has it.
bool MatchFaceWithCharacter(char32_t codepoint, bool bold, bool italic, FaceChoice& out);

}  // namespace gdi
