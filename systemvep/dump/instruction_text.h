// The text form of one instruction: the lines a text dump writes for it,
// and the lines the dump reader prints for a record of a binary dump. Both
// describe the instruction by an InstructionView, so each kind's labels
// and formats are written here once.
//
// Each text-dumped kind (VEP_TEXT_DUMPED in the kinds table) gives a block
// of lines ending in "\r\n" and then an empty line; the first line is the
// kind's name from the kinds table. Other kinds give nothing. Numbers are
// written as %d (signed decimal), %x (lower-case hexadecimal) and %.3lf
// (three decimals, of the value rounded to single precision first);
// strings as UTF-8 (utf8_text.h), in full.
#pragma once

#include <cstdint>

#include "dump/dump_buffer.h"
#include "windows.h"

// The strings of an instruction that the list holds and a binary dump
// leaves out.
struct ListStrings {
  const WCHAR* dataType;  // S_StartDoc, each zero-terminated; null is written (null)
  const WCHAR* docName;
  const WCHAR* output;
  const WCHAR* metafilePath;  // S_PlayEnhMetaFile: the saved .emf; null when it was not saved
};

// One instruction as byte runs laid out as in a binary dump's record
// (binary_record_layout.h): little-endian, at any alignment. Only the
// members the kind uses are read.
struct InstructionView {
  uint8_t kind;                // the code (low 6 bits looked at)
  const uint8_t* record;       // the kind's fixed record: DOCINFOW (20 bytes), POINT (8), PenRecord (64),
                               // LOGBRUSH (12), MetafileParams (64), or the text's position (8)
  int32_t count;               // points of the point kinds, characters of S_TextOutW (not negative)
  int32_t value;               // fill mode of S_SetPolyFillMode, ROP2 code of S_SetROP2
  const uint8_t* points;       // count x 8 bytes
  const uint8_t* font;         // S_TextOutW: the LOGFONTW (92 bytes)
  const uint8_t* chars;        // S_TextOutW: count x 2 bytes
  const uint8_t* spacing;      // S_TextOutW: count x 4 bytes, or null when the text has no spacing values
  const ListStrings* strings;  // null for a binary dump read back: each string line says so
};

// What a line shows in place of a string that a binary dump does not hold.
extern const char kNotInBinaryDump[];
// What the output line of a metafile shows when it could not be saved.
extern const char kMetafileNotSaved[];

// Appends the instruction's block of lines (nothing for a kind the text
// dump passes over).
void PutInstructionText(const InstructionView& view, DumpBuffer* out);
