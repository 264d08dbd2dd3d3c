// The instruction set, defined once. Every kind appears in the table below
// with its code, its name (also its label in the text dump), the node
// bytes its recorder takes from nodeArena (0: no device function records
// it), the node fields it uses and who reads it. The enum and the
// per-code descriptors follow from the table; the player's dispatch and
// the dump labels are to be built from it too.
#pragma once

#include "windows.h"

// Node fields a kind uses, beyond next and kind.
#define VEP_FIELDS_NONE 0
#define VEP_FIELD_PARAM 1
#define VEP_FIELD_DATA 2
#define VEP_FIELD_SIZE 4

// Readers of a kind.
#define VEP_PLAYED 1          // the player draws it
#define VEP_TEXT_DUMPED 2     // the text dump writes it
#define VEP_BINARY_PAYLOAD 4  // the binary dump writes its payload
#define VEP_CLOSE_RELEASES 8  // Close releases its separate block

#define VEP_PDS (VEP_FIELD_PARAM | VEP_FIELD_DATA | VEP_FIELD_SIZE)
#define VEP_PD (VEP_FIELD_PARAM | VEP_FIELD_DATA)
#define VEP_PS (VEP_FIELD_PARAM | VEP_FIELD_SIZE)

// X(code, name, node bytes, fields, readers)
#define VEP_INSTRUCTION_KINDS(X)                                                                 \
  X(0, S_StartDoc, 36, VEP_FIELD_DATA, VEP_PLAYED | VEP_TEXT_DUMPED | VEP_BINARY_PAYLOAD)        \
  X(1, S_EndDoc, 36, VEP_FIELDS_NONE, VEP_PLAYED | VEP_TEXT_DUMPED)                              \
  X(2, S_StartPage, 36, VEP_FIELDS_NONE, VEP_PLAYED)                                             \
  X(3, S_EndPage, 36, VEP_FIELDS_NONE, VEP_PLAYED)                                               \
  X(4, S_SetPixel, 0, VEP_FIELD_PARAM, VEP_PLAYED | VEP_TEXT_DUMPED | VEP_BINARY_PAYLOAD)        \
  X(5, S_Polyline, 36, VEP_PS, VEP_PLAYED | VEP_TEXT_DUMPED | VEP_BINARY_PAYLOAD)                \
  X(6, S_Polygon, 36, VEP_PS, VEP_PLAYED | VEP_TEXT_DUMPED | VEP_BINARY_PAYLOAD)                 \
  X(7, S_PolygonFill, 0, VEP_PS, VEP_TEXT_DUMPED | VEP_BINARY_PAYLOAD)                           \
  X(8, S_PolyBezier, 36, VEP_PS, VEP_PLAYED | VEP_TEXT_DUMPED | VEP_BINARY_PAYLOAD)              \
  X(9, S_SetPolyFillMode, 32, VEP_FIELD_DATA, VEP_PLAYED | VEP_TEXT_DUMPED | VEP_BINARY_PAYLOAD) \
  X(10, S_StrokenAndFillPath, 24, VEP_FIELDS_NONE, VEP_PLAYED | VEP_TEXT_DUMPED)                 \
  X(11, S_BeginPath, 24, VEP_FIELDS_NONE, VEP_PLAYED | VEP_TEXT_DUMPED)                          \
  X(12, S_EndPath, 24, VEP_FIELDS_NONE, VEP_PLAYED | VEP_TEXT_DUMPED)                            \
  X(13, S_FillPath, 24, VEP_FIELDS_NONE, VEP_PLAYED | VEP_TEXT_DUMPED)                           \
  X(14, S_FillSolidRect, 0, VEP_FIELDS_NONE, VEP_TEXT_DUMPED)                                    \
  X(15, S_SetPen, 32, VEP_FIELD_DATA, VEP_PLAYED | VEP_TEXT_DUMPED | VEP_BINARY_PAYLOAD)         \
  X(16, S_SetBrush, 32, VEP_FIELD_DATA, VEP_PLAYED | VEP_TEXT_DUMPED | VEP_BINARY_PAYLOAD)       \
  X(17, S_PlayEnhMetaFile, 32, VEP_PDS, VEP_PLAYED | VEP_TEXT_DUMPED | VEP_BINARY_PAYLOAD)       \
  X(18, S_SetClipRgn, 32, VEP_FIELD_DATA, VEP_PLAYED | VEP_TEXT_DUMPED | VEP_BINARY_PAYLOAD)     \
  X(19, S_SetROP2, 36, VEP_FIELD_SIZE, VEP_PLAYED | VEP_TEXT_DUMPED | VEP_BINARY_PAYLOAD)        \
  X(20, S_Head, 36, VEP_FIELDS_NONE, 0)                                                          \
  X(21, S_StretchBlt, 16, VEP_PD, VEP_PLAYED | VEP_CLOSE_RELEASES)                               \
  X(22, S_StretchDIBits, 20, VEP_PDS, VEP_PLAYED | VEP_CLOSE_RELEASES)                           \
  X(23, S_TextOutW, 36, VEP_PDS, VEP_PLAYED | VEP_TEXT_DUMPED | VEP_BINARY_PAYLOAD)              \
  X(25, S_DrawDIB, 20, VEP_PDS, VEP_PLAYED | VEP_CLOSE_RELEASES)                                 \
  X(26, S_SetFrameHwnd, 0, VEP_FIELD_DATA, VEP_TEXT_DUMPED | VEP_BINARY_PAYLOAD)                 \
  X(27, S_DrawImage, 36, VEP_PDS, VEP_PLAYED | VEP_CLOSE_RELEASES)

enum InstructionKind : BYTE {
#define VEP_KIND_ENUM(code, name, bytes, fields, readers) name = code,
  VEP_INSTRUCTION_KINDS(VEP_KIND_ENUM)
#undef VEP_KIND_ENUM
};

// The kind byte holds the code in its low 6 bits; the two high bits are
// spare and never read.
constexpr BYTE kKindMask = 0x3F;
constexpr int kKindCodes = 64;

struct InstructionKindInfo {
  const char* name;  // null for a code no kind uses
  DWORD nodeBytes;   // 0 when no device function records the kind
  unsigned fields;   // VEP_FIELD_ bits
  unsigned readers;  // VEP_ readers bits
};

struct InstructionKindTable {
  InstructionKindInfo kinds[kKindCodes];
};

constexpr InstructionKindTable BuildInstructionKindTable() {
  InstructionKindTable table{};
#define VEP_KIND_ENTRY(code, name, bytes, fields, readers) table.kinds[code] = {#name, bytes, fields, readers};
  VEP_INSTRUCTION_KINDS(VEP_KIND_ENTRY)
#undef VEP_KIND_ENTRY
  return table;
}

inline constexpr InstructionKindTable kInstructionKinds = BuildInstructionKindTable();

// The descriptor of a code (only its low 6 bits are looked at). A code
// without a kind (24, 28 to 63) gives a descriptor with a null name.
constexpr const InstructionKindInfo& DescribeKind(BYTE code) { return kInstructionKinds.kinds[code & kKindMask]; }
