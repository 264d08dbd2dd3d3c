// The fixed parts of the enhanced metafile records the converter reads, as
// they lie in a metafile's bytes: little-endian 32-bit fields after the
// record's EMR (type, size). Variable parts (points, counts, strings, a DIB,
// region rectangles) follow at the offsets or counts the fixed part gives;
// the converter checks them against the record's size before reading.
// Records are read with memcpy, so these types need no alignment.
#pragma once

#include <cstdint>

#include "windows.h"

namespace metafile_input {

struct PointRecordLayout {  // one LONG pair: origins, extents, MoveToEx, LineTo
  EMR emr;
  int32_t x;
  int32_t y;
};

struct ValueRecordLayout {  // one 32-bit value: modes, colours, object indices
  EMR emr;
  uint32_t value;
};

struct BoxRecordLayout {  // Rectangle, Ellipse, IntersectClipRect, ExcludeClipRect
  EMR emr;
  RECTL box;
};

struct RoundRectRecordLayout {
  EMR emr;
  RECTL box;
  SIZEL corner;
};

struct ArcRecordLayout {  // Arc, ArcTo, Chord, Pie
  EMR emr;
  RECTL box;
  POINTL start;
  POINTL end;
};

struct ScaleRecordLayout {  // ScaleWindowExtEx, ScaleViewportExtEx
  EMR emr;
  int32_t xNum;
  int32_t xDenom;
  int32_t yNum;
  int32_t yDenom;
};

struct TransformRecordLayout {  // SetWorldTransform; ModifyWorldTransform adds the mode
  EMR emr;
  XFORM xform;
  uint32_t mode;
};

struct PolyRecordLayout {  // then `count` POINTL, or POINTS in the 16-bit forms
  EMR emr;
  RECTL bounds;
  uint32_t count;
};

struct PolyPolyRecordLayout {  // then `polygons` counts, then `points` points
  EMR emr;
  RECTL bounds;
  uint32_t polygons;
  uint32_t points;
};

struct CreatePenRecordLayout {
  EMR emr;
  uint32_t index;
  uint32_t style;
  POINTL width;  // x is the width
  COLORREF color;
};

struct CreateBrushRecordLayout {
  EMR emr;
  uint32_t index;
  uint32_t style;
  COLORREF color;
  uint32_t hatch;
};

struct ExtCreatePenRecordLayout {  // then numEntries style entries
  EMR emr;
  uint32_t index;
  uint32_t offBmi;
  uint32_t cbBmi;
  uint32_t offBits;
  uint32_t cbBits;
  uint32_t style;
  uint32_t width;
  uint32_t brushStyle;
  COLORREF color;
  uint32_t hatch;
  uint32_t numEntries;
};

struct CreateFontRecordLayout {  // the LOGFONTW may be followed by more of the extended record
  EMR emr;
  uint32_t index;
  LOGFONTW font;
};

struct ExtSelectClipRgnRecordLayout {  // then cbRgnData bytes of RGNDATA
  EMR emr;
  uint32_t cbRgnData;
  uint32_t mode;
};

struct StretchDIBitsRecordLayout {
  EMR emr;
  RECTL bounds;
  int32_t xDest;
  int32_t yDest;
  int32_t xSrc;
  int32_t ySrc;
  int32_t cxSrc;
  int32_t cySrc;
  uint32_t offBmiSrc;
  uint32_t cbBmiSrc;
  uint32_t offBitsSrc;
  uint32_t cbBitsSrc;
  uint32_t usage;
  uint32_t rop;
  int32_t cxDest;
  int32_t cyDest;
};

struct ExtTextOutRecordLayout {  // the string and the advances lie at offsets from the record's start
  EMR emr;
  RECTL bounds;
  uint32_t graphicsMode;
  float exScale;
  float eyScale;
  POINTL reference;
  uint32_t chars;
  uint32_t offString;
  uint32_t options;
  RECTL rect;
  uint32_t offDx;
};

static_assert(sizeof(PointRecordLayout) == 16 && sizeof(ValueRecordLayout) == 12);
static_assert(sizeof(BoxRecordLayout) == 24 && sizeof(RoundRectRecordLayout) == 32 && sizeof(ArcRecordLayout) == 40);
static_assert(sizeof(TransformRecordLayout) == 36 && sizeof(PolyRecordLayout) == 28);
static_assert(sizeof(PolyPolyRecordLayout) == 32 && sizeof(CreatePenRecordLayout) == 28);
static_assert(sizeof(CreateBrushRecordLayout) == 24 && sizeof(ExtCreatePenRecordLayout) == 52);
static_assert(sizeof(CreateFontRecordLayout) == 104 && sizeof(ExtSelectClipRgnRecordLayout) == 16);
static_assert(sizeof(StretchDIBitsRecordLayout) == 80 && sizeof(ExtTextOutRecordLayout) == 76);

}  // namespace metafile_input
