// The layouts of the enhanced metafile records a metafile DC writes: each
// record starts with its EMR (type, size in bytes), fields follow in order,
// all of them 4 bytes or arrays of such, little-endian, and a record ends
// padded to 4 bytes. Variable parts (points, counts, region data, a DIB)
// follow the fixed part given here; the sizes asserted are the fixed parts'.
#pragma once

#include "windows.h"

namespace gdi::emf {

// One signed or unsigned 32-bit value: EMR_SETMAPMODE, EMR_SETBKMODE,
// EMR_SETPOLYFILLMODE, EMR_SETROP2, EMR_SETSTRETCHBLTMODE, EMR_SETTEXTALIGN,
// EMR_SETTEXTCOLOR, EMR_SETBKCOLOR, EMR_SETARCDIRECTION, EMR_RESTOREDC
// (a negative level), EMR_SELECTOBJECT, EMR_DELETEOBJECT (an object
// index), EMR_SELECTCLIPPATH (a RGN_ mode).
struct ValueRecord {
  EMR emr;
  uint32_t value;
};

// A point or a size: EMR_SETWINDOWORGEX, EMR_SETVIEWPORTORGEX,
// EMR_SETWINDOWEXTEX, EMR_SETVIEWPORTEXTEX, EMR_SETBRUSHORGEX,
// EMR_MOVETOEX, EMR_LINETO, EMR_OFFSETCLIPRGN.
struct PairRecord {
  EMR emr;
  LONG first;
  LONG second;
};

// A rectangle: EMR_INTERSECTCLIPRECT, EMR_EXCLUDECLIPRECT, EMR_RECTANGLE,
// EMR_ELLIPSE (boxes in logical units, as the call gave them), and the
// bounds of EMR_FILLPATH, EMR_STROKEPATH, EMR_STROKEANDFILLPATH.
struct RectRecord {
  EMR emr;
  RECTL rect;
};

struct RoundRectRecord {
  EMR emr;
  RECTL box;
  SIZEL corner;
};

// EMR_ARC, EMR_ARCTO, EMR_PIE, EMR_CHORD.
struct ArcRecord {
  EMR emr;
  RECTL box;
  POINTL start;
  POINTL end;
};

struct SetPixelVRecord {
  EMR emr;
  POINTL pixel;
  COLORREF color;
};

struct MiterLimitRecord {
  EMR emr;
  FLOAT limit;
};

struct SetWorldTransformRecord {
  EMR emr;
  XFORM xform;
};

struct ModifyWorldTransformRecord {
  EMR emr;
  XFORM xform;
  DWORD mode;
};

struct CreatePenRecord {
  EMR emr;
  DWORD ihPen;
  LOGPEN pen;  // style, width (x; y unused), colour
};

struct LogBrush32 {
  UINT style;
  COLORREF color;
  DWORD hatch;
};

struct CreateBrushIndirectRecord {
  EMR emr;
  DWORD ihBrush;
  LogBrush32 brush;
};

// Then numEntries style entries, then the DIB of a pattern pen (a
// BITMAPINFO at offBmi and its bits at offBits, offsets from the record's
// start; all four 0 without one).
struct ExtCreatePenRecord {
  EMR emr;
  DWORD ihPen;
  DWORD offBmi;
  DWORD cbBmi;
  DWORD offBits;
  DWORD cbBits;
  DWORD penStyle;
  DWORD width;
  UINT brushStyle;
  COLORREF color;
  DWORD hatch;
  DWORD numEntries;
};

// EMR_CREATEMONOBRUSH and EMR_CREATEDIBPATTERNBRUSHPT: then the BITMAPINFO
// and the bits of the pattern's DIB.
struct DibBrushRecord {
  EMR emr;
  DWORD ihBrush;
  DWORD usage;  // DIB_RGB_COLORS
  DWORD offBmi;
  DWORD cbBmi;
  DWORD offBits;
  DWORD cbBits;
};

// The font as a LogFontExDv: the LOGFONTW, its full name, style and
// script (empty here), and a design vector of no axes.
inline constexpr DWORD kDesignVectorSignature = 0x08007664;
struct ExtCreateFontRecord {
  EMR emr;
  DWORD ihFont;
  LOGFONTW font;
  WCHAR fullName[64];
  WCHAR style[32];
  WCHAR script[32];
  DWORD designVectorSignature;
  DWORD numAxes;
};

// EMR_POLYLINE, EMR_POLYGON, ... and their 16-bit forms: then `count`
// points, POINTL or (the 16-bit forms) POINTS.
struct PolyRecord {
  EMR emr;
  RECTL bounds;  // logical units, right and bottom included
  DWORD count;
};

// EMR_POLYPOLYLINE, EMR_POLYPOLYGON and their 16-bit forms: then `groups`
// point counts of 32 bits, then the `count` points.
struct PolyPolyRecord {
  EMR emr;
  RECTL bounds;
  DWORD groups;
  DWORD count;
};

// Then rgnDataSize bytes of RGNDATA (device units; none for RGN_COPY of no
// region).
struct ExtSelectClipRgnRecord {
  EMR emr;
  DWORD rgnDataSize;
  DWORD mode;
};

// Without a source bitmap (PatBlt, FillRect, a ROP3 that reads no source)
// the BITMAPINFO and bits fields are 0; with one, see the bitmap records.
struct BitBltRecord {
  EMR emr;
  RECTL bounds;  // the destination, logical units, right and bottom included
  LONG xDest;
  LONG yDest;
  LONG cxDest;
  LONG cyDest;
  DWORD rop;
  LONG xSrc;
  LONG ySrc;
  XFORM xformSrc;
  COLORREF bkColorSrc;
  DWORD usageSrc;
  DWORD offBmiSrc;
  DWORD cbBmiSrc;
  DWORD offBitsSrc;
  DWORD cbBitsSrc;
};

// ---- Bitmap records ------------------------------------------------------------
// Each carries its source DIB inside the record: a BITMAPINFO of cbBmiSrc
// bytes at offBmiSrc and cbBitsSrc bytes of rows at offBitsSrc, offsets
// from the record's start (EMR_BITBLT and EMR_STRETCHBLT without a source:
// all four 0). EMR_BITBLT's layout is BitBltRecord above.
struct StretchBltRecord {
  EMR emr;
  RECTL bounds;
  LONG xDest;
  LONG yDest;
  LONG cxDest;
  LONG cyDest;
  DWORD rop;
  LONG xSrc;
  LONG ySrc;
  XFORM xformSrc;  // the source DC's logical units to the DIB's pixels
  COLORREF bkColorSrc;
  DWORD usageSrc;
  DWORD offBmiSrc;
  DWORD cbBmiSrc;
  DWORD offBitsSrc;
  DWORD cbBitsSrc;
  LONG cxSrc;
  LONG cySrc;
};

struct StretchDIBitsRecord {
  EMR emr;
  RECTL bounds;
  LONG xDest;
  LONG yDest;
  LONG xSrc;
  LONG ySrc;
  LONG cxSrc;
  LONG cySrc;
  DWORD offBmiSrc;
  DWORD cbBmiSrc;
  DWORD offBitsSrc;
  DWORD cbBitsSrc;
  DWORD usageSrc;
  DWORD rop;
  LONG cxDest;
  LONG cyDest;
};

// EMR_ALPHABLEND has StretchBltRecord's layout, its rop field holding the
// BLENDFUNCTION's four bytes in their order.

// EMR_MASKBLT: EMR_BITBLT's fields (rop holding the ROP4), then the mask
// as a second DIB, its pixel (xMask, yMask) under the destination's
// corner; a call without a mask has all four mask DIB fields 0.
struct MaskBltRecord {
  EMR emr;
  RECTL bounds;
  LONG xDest;
  LONG yDest;
  LONG cxDest;
  LONG cyDest;
  DWORD rop;
  LONG xSrc;
  LONG ySrc;
  XFORM xformSrc;
  COLORREF bkColorSrc;
  DWORD usageSrc;
  DWORD offBmiSrc;
  DWORD cbBmiSrc;
  DWORD offBitsSrc;
  DWORD cbBitsSrc;
  LONG xMask;
  LONG yMask;
  DWORD usageMask;
  DWORD offBmiMask;
  DWORD cbBmiMask;
  DWORD offBitsMask;
  DWORD cbBitsMask;
};

struct SetDIBitsToDeviceRecord {
  EMR emr;
  RECTL bounds;
  LONG xDest;
  LONG yDest;
  LONG xSrc;
  LONG ySrc;
  LONG cxSrc;
  LONG cySrc;
  DWORD offBmiSrc;
  DWORD cbBmiSrc;
  DWORD offBitsSrc;
  DWORD cbBitsSrc;
  DWORD usageSrc;
  DWORD iStartScan;
  DWORD cScans;
};

// EMR_CREATEPALETTE: then numEntries PALETTEENTRY words. EMR_SELECTPALETTE
// is a ValueRecord (the index, or ENHMETA_STOCK_OBJECT | DEFAULT_PALETTE),
// EMR_RESIZEPALETTE a PairRecord (index, entries), EMR_REALIZEPALETTE bare.
struct CreatePaletteRecord {
  EMR emr;
  DWORD ihPal;
  WORD version;  // 0x300
  WORD numEntries;
};

// Then numEntries PALETTEENTRY words, from entry `start` on.
struct SetPaletteEntriesRecord {
  EMR emr;
  DWORD ihPal;
  DWORD start;
  DWORD numEntries;
};

static_assert(sizeof(CreatePaletteRecord) == 16 && sizeof(SetPaletteEntriesRecord) == 20);
static_assert(sizeof(StretchBltRecord) == 108 && offsetof(StretchBltRecord, cxSrc) == 100);
static_assert(sizeof(StretchDIBitsRecord) == 80 && offsetof(StretchDIBitsRecord, usageSrc) == 64);
static_assert(sizeof(SetDIBitsToDeviceRecord) == 76 && offsetof(SetDIBitsToDeviceRecord, cScans) == 72);

// Without palette entries: offPalEntries 16, sizeLast the record's size.
struct EofRecord {
  EMR emr;
  DWORD nPalEntries;
  DWORD offPalEntries;
  DWORD sizeLast;
};

// ---- Text ----------------------------------------------------------------------
// One string of a text record: the reference point and the options' rectangle
// in logical units, and where the string (nChars UTF-16 units, or bytes in
// the A forms) and its advances (nChars 32-bit logical advances, or pairs of
// x and y advances with ETO_PDY) lie, as offsets from the record's start. An
// offDx of 0 gives no advances.
struct EmrText {
  POINTL reference;
  DWORD nChars;
  DWORD offString;
  DWORD options;
  RECTL rect;
  DWORD offDx;
};

// EMR_EXTTEXTOUTW and EMR_EXTTEXTOUTA: one string. exScale and eyScale are
// the 0.01 mm per logical unit of the page transform in GM_COMPATIBLE, 0 in
// GM_ADVANCED.
struct ExtTextOutRecord {
  EMR emr;
  RECTL bounds;  // the device pixels the text reaches, right and bottom included
  DWORD graphicsMode;
  FLOAT exScale;
  FLOAT eyScale;
  EmrText text;
};

// EMR_POLYTEXTOUTW and EMR_POLYTEXTOUTA: then `strings` EmrText.
struct PolyTextOutRecord {
  EMR emr;
  RECTL bounds;
  DWORD graphicsMode;
  FLOAT exScale;
  FLOAT eyScale;
  DWORD strings;
};

// EMR_SMALLTEXTOUT: then the options' rectangle (a RECTL, left out with
// ETO_NO_RECT) and the string: `chars` bytes, each a UTF-16 unit's low byte
// whose high byte is 0, with kSmallChars, else `chars` UTF-16 units.
inline constexpr DWORD kSmallChars = 0x0200;
struct SmallTextOutRecord {
  EMR emr;
  LONG x;
  LONG y;
  DWORD chars;
  DWORD options;
  DWORD graphicsMode;
  FLOAT exScale;
  FLOAT eyScale;
};

static_assert(sizeof(EmrText) == 40 && offsetof(EmrText, rect) == 20 && offsetof(EmrText, offDx) == 36);
static_assert(sizeof(ExtTextOutRecord) == 76 && offsetof(ExtTextOutRecord, text) == 36);
static_assert(sizeof(PolyTextOutRecord) == 40 && sizeof(SmallTextOutRecord) == 36);

// ---- Region drawing: EMR_FILLRGN, EMR_FRAMERGN, EMR_INVERTRGN, EMR_PAINTRGN --
// Each is followed by regionDataSize bytes of RGNDATA, the region in
// logical units as the call was given it; bounds are device pixels.
struct FillRgnRecord {
  EMR emr;
  RECTL bounds;
  DWORD regionDataSize;
  DWORD ihBrush;
};

struct FrameRgnRecord {
  EMR emr;
  RECTL bounds;
  DWORD regionDataSize;
  DWORD ihBrush;
  SIZEL stroke;  // the frame's width and height, logical units
};

// EMR_INVERTRGN and EMR_PAINTRGN.
struct RegionRecord {
  EMR emr;
  RECTL bounds;
  DWORD regionDataSize;
};

static_assert(sizeof(FillRgnRecord) == 32 && sizeof(FrameRgnRecord) == 40 && sizeof(RegionRecord) == 28);

// ---- Scaling, the meta region, layout and colour management -----------------
// EMR_SCALEWINDOWEXTEX and EMR_SCALEVIEWPORTEXTEX.
struct ScaleExtentRecord {
  EMR emr;
  LONG xNum;
  LONG xDenom;
  LONG yNum;
  LONG yDenom;
};

// EMR_SETCOLORADJUSTMENT: then a COLORADJUSTMENT of 24 bytes (caSize first).
inline constexpr DWORD kColorAdjustmentBytes = 24;

static_assert(sizeof(ScaleExtentRecord) == 24);

// ---- More drawing: EMR_ANGLEARC ------------------------------------------------
struct AngleArcRecord {
  EMR emr;
  POINTL center;
  DWORD radius;
  FLOAT startAngle;
  FLOAT sweepAngle;
};

struct ExtFloodFillRecord {
  EMR emr;
  POINTL start;
  COLORREF color;
  DWORD mode;  // FLOODFILLBORDER or FLOODFILLSURFACE
};

static_assert(sizeof(AngleArcRecord) == 28 && sizeof(ExtFloodFillRecord) == 24);

static_assert(sizeof(ValueRecord) == 12 && sizeof(PairRecord) == 16 && sizeof(RectRecord) == 24);
static_assert(sizeof(RoundRectRecord) == 32 && sizeof(ArcRecord) == 40 && sizeof(SetPixelVRecord) == 20);
static_assert(sizeof(MiterLimitRecord) == 12 && sizeof(SetWorldTransformRecord) == 32);
static_assert(sizeof(ModifyWorldTransformRecord) == 36);
static_assert(sizeof(CreatePenRecord) == 28 && sizeof(CreateBrushIndirectRecord) == 24);
static_assert(sizeof(ExtCreatePenRecord) == 52 && offsetof(ExtCreatePenRecord, penStyle) == 28);
static_assert(sizeof(DibBrushRecord) == 32);
static_assert(sizeof(ExtCreateFontRecord) == 368 && offsetof(ExtCreateFontRecord, fullName) == 104 &&
              offsetof(ExtCreateFontRecord, designVectorSignature) == 360);
static_assert(sizeof(PolyRecord) == 28 && sizeof(PolyPolyRecord) == 32 && sizeof(ExtSelectClipRgnRecord) == 16);
static_assert(sizeof(BitBltRecord) == 100 && offsetof(BitBltRecord, xformSrc) == 52 &&
              offsetof(BitBltRecord, cbBitsSrc) == 96);
static_assert(sizeof(MaskBltRecord) == 128 && offsetof(MaskBltRecord, xMask) == 100 &&
              offsetof(MaskBltRecord, offBmiMask) == 112);
static_assert(sizeof(EofRecord) == 20);

}  // namespace gdi::emf
