// The records of a binary dump: one per instruction, a kind byte (the low
// 6 bits of the instruction's kind) followed by the payload its kind
// writes. All numbers little-endian; "as held" means the record's bytes as
// they lie in memory (pointer fields included, which mean nothing outside
// the writing process).
//
//   payload      kinds                       bytes after the kind byte
//   kDocInfo     S_StartDoc                  20: the DOCINFOW of the DocInfoCopy as held
//   kPoint       S_SetPixel                  8: the POINT of param
//   kPoints      S_Polyline, S_Polygon,      4: point count n; 8n: the points
//                S_PolygonFill, S_PolyBezier
//   kValue       S_SetPolyFillMode,          4: the value (data; for S_SetROP2 size)
//                S_SetROP2, S_SetFrameHwnd
//   kPen         S_SetPen                    64: the PenRecord copy
//   kBrush       S_SetBrush                  12: the LOGBRUSH copy
//   kMetafile    S_PlayEnhMetaFile           4: byte count s; 64: MetafileParams; s: the metafile's bytes
//   kClipChain   S_SetClipRgn                per element of the chain: 16, the QM_ClipRgn as held
//                                            (mode, next, count, points; next 0 in the last), then
//                                            8 x count bytes of points. Nothing for a null chain.
//   kText        S_TextOutW                  8: position; 4: character count k; 92: LOGFONTW;
//                                            2k: the characters; 4: spacing flag; 4k: the spacing
//                                            values when the flag is not 0
//   kNone        every other code            nothing
//
// Which kinds carry a payload is the VEP_BINARY_PAYLOAD bit of the kinds
// table; the static_assert below keeps the two in step.
#pragma once

#include <cstddef>
#include <cstdint>

#include "record/instruction_kinds.h"

enum class BinaryPayload : uint8_t {
  kNone,
  kDocInfo,
  kPoint,
  kPoints,
  kValue,
  kPen,
  kBrush,
  kMetafile,
  kClipChain,
  kText,
};

constexpr size_t kDocInfoRecordBytes = 20;
constexpr size_t kPointBytes = 8;
constexpr size_t kPenRecordBytes = 64;
constexpr size_t kBrushRecordBytes = 12;
constexpr size_t kMetafileParamsBytes = 64;
constexpr size_t kClipElementBytes = 16;
constexpr size_t kFontRecordBytes = 92;
// Offsets in a clip chain element.
constexpr size_t kClipElementNextOffset = 4;
constexpr size_t kClipElementCountOffset = 8;
constexpr size_t kClipElementPointsOffset = 12;

constexpr BinaryPayload BinaryPayloadOf(uint8_t code) {
  switch (code & kKindMask) {
    case S_StartDoc:
      return BinaryPayload::kDocInfo;
    case S_SetPixel:
      return BinaryPayload::kPoint;
    case S_Polyline:
    case S_Polygon:
    case S_PolygonFill:
    case S_PolyBezier:
      return BinaryPayload::kPoints;
    case S_SetPolyFillMode:
    case S_SetROP2:
    case S_SetFrameHwnd:
      return BinaryPayload::kValue;
    case S_SetPen:
      return BinaryPayload::kPen;
    case S_SetBrush:
      return BinaryPayload::kBrush;
    case S_PlayEnhMetaFile:
      return BinaryPayload::kMetafile;
    case S_SetClipRgn:
      return BinaryPayload::kClipChain;
    case S_TextOutW:
      return BinaryPayload::kText;
    default:
      return BinaryPayload::kNone;
  }
}

constexpr bool PayloadsFollowTheKindsTable() {
  for (int code = 0; code < kKindCodes; ++code) {
    const bool listed = (DescribeKind(static_cast<uint8_t>(code)).readers & VEP_BINARY_PAYLOAD) != 0;
    if (listed != (BinaryPayloadOf(static_cast<uint8_t>(code)) != BinaryPayload::kNone)) return false;
  }
  return true;
}
static_assert(PayloadsFollowTheKindsTable(), "a kind's binary payload disagrees with the kinds table");
