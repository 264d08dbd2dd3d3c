#include "gdi/font_face.h"

#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H

#include <map>
#include <memory>
#include <utility>

namespace gdi {

namespace {

struct Library {
  FT_Library library = nullptr;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces;

  Library() {
    if (FT_Init_FreeType(&library) != 0) {
      library = nullptr;
      return;
    }
    // The TrueType interpreter of the reference GDI's FreeType, whatever
    // this build's default is: hinting at a grey target leaves the
    // advances at the scaled and rounded widths, and the monochrome target
    // hints the outlines and their advances in x as well.
    FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
    FT_Property_Set(library, "truetype", "interpreter-version", &interpreter);
  }
};

// Made once and never destroyed: realised fonts hold sizes of these faces
// until the very end of the process, whatever the order static objects go
// away in.
Library& TheLibrary() {
  static Library* library = new Library;
  return *library;
}

// FF_ROMAN, FF_SWISS, FF_MODERN, FF_SCRIPT or FF_DECORATIVE from the PANOSE
// classification (family kind and serif style), fixed pitch being modern.
uint8_t PitchFamily(const TT_OS2* os2, bool fixedPitch) {
  if (fixedPitch) return 0x30;
  if (!os2) return 0x20;
  const uint8_t kind = os2->panose[0], serif = os2->panose[1];
  if (kind == 3) return 0x40;                   // hand written
  if (kind == 4 || kind == 5) return 0x50;      // decorative, pictorial
  if (serif >= 11 && serif <= 13) return 0x20;  // sans serif styles
  if (kind == 2 && serif >= 2) return 0x10;
  return (os2->sFamilyClass >> 8) == 8 ? 0x20 : 0x10;
}

void ReadTables(FontFace& f) {
  FT_Face face = f.face;
  f.unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const TT_HoriHeader* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  const TT_Postscript* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
  f.hheaAscender = hhea ? hhea->Ascender : face->ascender;
  f.hheaDescender = hhea ? hhea->Descender : face->descender;
  f.lineGap = hhea ? hhea->Line_Gap : 0;
  f.bboxWidth = static_cast<int>(face->bbox.xMax - face->bbox.xMin);
  f.fixedPitch = FT_IS_FIXED_WIDTH(face) || (post && post->isFixedPitch);
  if (os2 && os2->version != 0xFFFF && (os2->usWinAscent || os2->usWinDescent)) {
    f.winAscent = os2->usWinAscent;
    f.winDescent = os2->usWinDescent;
  } else {
    f.winAscent = f.hheaAscender;
    f.winDescent = -f.hheaDescender;
  }
  if (f.winAscent + f.winDescent <= 0) {
    f.winAscent = f.unitsPerEm * 4 / 5;
    f.winDescent = f.unitsPerEm / 5;
  }
  if (os2 && os2->version != 0xFFFF) {
    f.avgCharWidth = os2->xAvgCharWidth;
    f.weightClass = os2->usWeightClass;
    f.codePages = os2->version >= 1 ? os2->ulCodePageRange1 : 1;
    f.strikeoutSize = os2->yStrikeoutSize;
    f.strikeoutPosition = os2->yStrikeoutPosition;
  }
  if (f.avgCharWidth <= 0) f.avgCharWidth = f.unitsPerEm / 2;
  if (f.strikeoutSize <= 0) f.strikeoutSize = f.unitsPerEm / 20;
  if (f.strikeoutPosition <= 0) f.strikeoutPosition = f.unitsPerEm * 3 / 10;
  f.underlineSize = post && post->underlineThickness > 0 ? post->underlineThickness : f.unitsPerEm / 20;
  f.underlinePosition = post ? post->underlinePosition : -f.unitsPerEm / 10;
  f.pitchFamily = PitchFamily(os2, f.fixedPitch);

  for (int i = 0; i < face->num_charmaps; ++i)
    if (face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL) f.symbol = true;
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  FT_UInt index = 0;
  FT_ULong first = FT_Get_First_Char(face, &index), last = first;
  if (index != 0) {
    for (FT_ULong c = first; index != 0; c = FT_Get_Next_Char(face, c, &index)) last = c;
    // The first character GDI reports is the first one from the space on.
    if (first < 0x20) first = FT_Get_Next_Char(face, 0x1F, &index);
    f.firstChar = static_cast<char16_t>(first > 0xFFFF ? 0xFFFF : first);
    f.lastChar = static_cast<char16_t>(last > 0xFFFF ? 0xFFFF : last);
  }
}

}  // namespace

FT_Library FontLibrary() { return TheLibrary().library; }

FontFace* OpenFace(const std::string& file, int index) {
  Library& lib = TheLibrary();
  if (!lib.library) return nullptr;
  auto key = std::make_pair(file, index);
  if (auto it = lib.faces.find(key); it != lib.faces.end()) return it->second.get();
  std::unique_ptr<FontFace> f = std::make_unique<FontFace>();
  if (FT_New_Face(lib.library, file.c_str(), index, &f->face) != 0) f->face = nullptr;
  if (f->face && !FT_IS_SCALABLE(f->face)) {
    FT_Done_Face(f->face);
    f->face = nullptr;
  }
  if (f->face) ReadTables(*f);
  if (!f->face) f.reset();
  FontFace* result = f.get();
  lib.faces.emplace(std::move(key), std::move(f));  // a face that failed is remembered as null
  return result;
}

}  // namespace gdi
